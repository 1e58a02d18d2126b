// Renders the program's SVG artwork to a PNG at build time: the icon theme's
// sizes, the window icon and the title window's logo, so that the program
// itself never loads Qt SVG.
// Usage: render_icon SVG SIZE PNG, where SIZE is N (square) or WxH.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList size = QString::fromLocal8Bit(argv[2]).split('x');
    const int width = size.value(0).toInt();
    const int height = size.size() > 1 ? size.value(1).toInt() : width;
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || width <= 0 || height <= 0)
        return 1;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretched to the whole image, as the logo is stretched to its frame.
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
