// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/form1.h"
#include "ui/forms/program_setup.h"

#include <QApplication>
#ifdef __EMSCRIPTEN__
#include "ui/page/page.h"
#endif

// Sets the program up before its first window is built, then runs the event loop until something
// ends it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zefira::setUpProgram();
#ifdef __EMSCRIPTEN__
    zefira::followPage();
#endif

    zefira::Form1 form1;
    form1.showCentred();
    return app.exec();
}
