// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/program_setup.h"

#include "ui/access/announcer.h"
#include "ui/access/touch_targets.h"
#include "ui/forms/accessibility.h"
#include "ui/forms/fonts.h"
#include "ui/forms/qt_texts.h"

#include <QApplication>

namespace zefira {

void setUpProgram()
{
    QApplication::setApplicationName(QStringLiteral("zefira"));
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zefira.Zefira"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Hiding one window to show the other must not end the program; only
    // "Salir" and the close buttons do.
    QApplication::setQuitOnLastWindowClosed(false);
    TouchTargets::install();
    installSpanishQtTexts();
    installAccessibleInterfaces();
    installAnnouncer();
    installFontSubstitutes();
}

} // namespace zefira
