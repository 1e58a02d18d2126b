// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG artwork at build time: the icon theme's PNG sizes,
// the window icon and the title window's logo, so that the program itself
// never loads Qt SVG, and the Windows icon, one .ico file holding several
// sizes.
// Usage: render_icon SVG SIZE PNG, where SIZE is N (square) or WxH;
//        render_icon SVG SIZE ARGB32, the bare pixels as QImage keeps them
//        (premultiplied ARGB words, little-endian);
//        render_icon SVG N,N,... ICO, square sizes of at most 256.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

QImage render(QSvgRenderer& renderer, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretched to the whole image, as the logo is stretched to its frame.
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

template <typename T>
void append(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An icon directory whose images are PNGs, as Windows reads them since Vista.
bool writeIco(QSvgRenderer& renderer, const QList<int>& sizes, const QString& path)
{
    QList<QByteArray> pngs;
    for (int size : sizes) {
        if (size <= 0 || size > 256)
            return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!render(renderer, size, size).save(&buffer, "PNG"))
            return false;
        pngs << png;
    }
    QByteArray ico;
    append<quint16>(ico, 0); // reserved
    append<quint16>(ico, 1); // an icon, not a cursor
    append<quint16>(ico, quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const auto side = quint8(sizes[i] == 256 ? 0 : sizes[i]); // 0 stands for 256
        append<quint8>(ico, side);
        append<quint8>(ico, side);
        append<quint8>(ico, 0); // no palette
        append<quint8>(ico, 0);
        append<quint16>(ico, 1);  // colour planes
        append<quint16>(ico, 32); // bits per pixel
        append<quint32>(ico, quint32(pngs[i].size()));
        append<quint32>(ico, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico += png;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid())
        return 1;
    const QString size = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    if (output.endsWith(QLatin1String(".ico"))) {
        QList<int> sizes;
        for (const QString& n : size.split(','))
            sizes << n.toInt();
        return writeIco(renderer, sizes, output) ? 0 : 1;
    }
    const QStringList sides = size.split('x');
    const int width = sides.value(0).toInt();
    const int height = sides.size() > 1 ? sides.value(1).toInt() : width;
    if (width <= 0 || height <= 0)
        return 1;
    const QImage image = render(renderer, width, height);
    if (output.endsWith(QLatin1String(".argb32"))) {
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the program reads the words little-endian");
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile file(output);
        return file.open(QIODevice::WriteOnly)
                       && file.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes())
                              == pixels.sizeInBytes()
                   ? 0
                   : 1;
    }
    return image.save(output) ? 0 : 1;
}
