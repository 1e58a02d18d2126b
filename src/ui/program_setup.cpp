// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_setup.h"

#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/fonts.h"
#include "ui/qt_texts.h"
#include "ui/touch_targets.h"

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
