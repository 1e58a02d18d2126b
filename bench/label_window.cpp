// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's start-up floor: one window of the program's size with one
// label, in the face the program brings, on the same Qt. Its page is the
// program's own page with this module instead (bench/web_measure.mjs).
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int face = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Vera.ttf"));
    QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(face).value(0)));
    QLabel window(QStringLiteral("Zefira"));
    window.setWindowTitle(QStringLiteral("Zefira"));
    window.resize(725, 533);
    window.show();
    return app.exec();
}
