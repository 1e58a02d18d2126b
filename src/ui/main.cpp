// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"
#include "ui/touch_targets.h"

#include <QApplication>
#ifdef __EMSCRIPTEN__
#include "ui/page.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zefira"));
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zefira.Zefira"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Hiding one window to show the other must not end the program; only
    // "Salir" and the close buttons do.
    QApplication::setQuitOnLastWindowClosed(false);
    zefira::TouchTargets::install();
#ifdef __EMSCRIPTEN__
    zefira::followPage();
#endif

    zefira::Form1 form1;
    form1.showCentred();
    return app.exec();
}
