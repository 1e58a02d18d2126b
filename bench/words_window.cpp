// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the program's size and caption with the title window's words,
// in its faces and sizes: what the program's peak memory at start is
// measured against (bench/startup.sh), the fonts' cost being the same.
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

void words(QWidget& window, const char* text, QRect place, double points)
{
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList substitutes{"Liberation Sans", "Arial", "DejaVu Sans", "sans-serif"};
    QFont::insertSubstitutions("Arial Unicode MS", substitutes);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bostel."));
    window.resize(725, 533);
    words(window, "Escuela de Ciencias\nDepartamento de Física\nCinemática", QRect(144, 128, 457, 113), 21.75);
    words(window, "\"Zefira\"", QRect(32, 272, 657, 89), 26.25);
    words(window, "Laboratorio virtual", QRect(208, 392, 321, 41), 18);
    words(window, "Salir", QRect(40, 456, 193, 57), 15.75);
    words(window, "Continuar", QRect(488, 456, 193, 57), 15.75);
    window.show();
    return app.exec();
}
