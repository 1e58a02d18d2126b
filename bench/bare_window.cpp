// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window of the program's size and caption: what start-up and
// memory are measured against (bench/startup.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bostel."));
    window.resize(725, 533);
    window.show();
    return app.exec();
}
