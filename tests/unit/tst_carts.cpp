// SPDX-License-Identifier: GPL-3.0-or-later
// The two cart figures, drawn on a real surface and read back pixel by pixel.
#include "drawing/canvas.h"
#include "drawing/carts.h"
#include "support/picture.h"
#include "support/picture_size.h"

#include <QDir>
#include <QImageWriter>
#include <QTest>

using namespace zefira;

namespace {

using fakes::kCyan;
const QColor kRed(255, 0, 0);
constexpr double W = fakes::kW;
constexpr double H = fakes::kH;

using Figure = void (*)(Canvas&, double, double, std::int16_t, std::int16_t, std::int16_t);

void draw(Figure figure, Canvas& canvas, double x, double y, QColor c)
{
    figure(canvas, x, y, std::int16_t(c.red()), std::int16_t(c.green()), std::int16_t(c.blue()));
}

// Strokes 13 and 14 of the right-facing figure, straight from its drawing.
void rightFacingStrokes(Canvas& canvas, double x, double y, QColor c)
{
    canvas.line(float(x + 0.028 * W), float(y - 0.125 * H), float(x + 0.05 * W), float(y - 0.125 * H), c);
    canvas.line(float(x + 0.021 * W), float(y - 0.11 * H), float(x + 0.036 * W), float(y - 0.15 * H), c);
}

void leftFacingStrokes(Canvas& canvas, double x, double y, QColor c)
{
    canvas.line(float(x - 0.05 * W), float(y - 0.125 * H), float(x - 0.025 * W), float(y - 0.125 * H), c);
    canvas.line(float(x - 0.018 * W), float(y - 0.11 * H), float(x - 0.033 * W), float(y - 0.15 * H), c);
}

// Bounds of the pixels that are not cyan, in logical pixels, and whether
// any of them is another colour than `colour`.
struct Ink {
    QRectF bounds;
    int strayPixels = 0;
};

Ink inkOf(const QImage& image, QColor colour)
{
    Ink ink;
    QRect device;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == kCyan)
                continue;
            device |= QRect(x, y, 1, 1);
            ink.strayPixels += c != colour;
        }
    const qreal dpr = image.devicePixelRatio();
    ink.bounds = QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr);
    return ink;
}

} // namespace

Q_DECLARE_METATYPE(Figure)

class TestCarts : public QObject {
    Q_OBJECT
private slots:
    void anchors_data()
    {
        QTest::addColumn<Figure>("figure");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<qreal>("dpr");
        const Figure right = &Carro_Derecho;
        const Figure left = &Carro_Izquierdo;
        QTest::newRow("right, cart 1 at the left end") << right << 0.1 * W << 0.35 * H << qreal(1);
        QTest::newRow("left, cart 1 at the left end") << left << 0.1 * W << 0.35 * H << qreal(1);
        QTest::newRow("right, cart 2 at the right end") << right << 0.9 * W << 0.9 * H << qreal(1);
        QTest::newRow("left, cart 2 at the right end") << left << 0.9 * W << 0.9 * H << qreal(1);
        QTest::newRow("right, between pixels") << right << 4321.987 << 0.35 * H << qreal(1);
        QTest::newRow("left, between pixels, ratio 2") << left << 4321.987 << 0.9 * H << qreal(2);
        QTest::newRow("right, ratio 1.25") << right << 6000.5 << 0.35 * H << qreal(1.25);
    }

    // Drawn in red, then again in the background colour: nothing is left,
    // and the figure is one colour, outlines only, within its extent.
    void anchors()
    {
        QFETCH(Figure, figure);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(qreal, dpr);
        Canvas canvas = fakes::makePicture(dpr);
        const QImage pristine = canvas.image();

        draw(figure, canvas, x, y, kRed);
        const Ink ink = inkOf(canvas.image(), kRed);
        QCOMPARE(ink.strayPixels, 0);
        const double slack = 2; // the pen's width around the strokes
        QVERIFY(qAbs(ink.bounds.left() - (x - 0.08 * W) / 15) <= slack);
        QVERIFY(qAbs(ink.bounds.right() - (x + 0.08 * W) / 15) <= slack);
        QVERIFY(qAbs(ink.bounds.top() - (y - 0.2 * H) / 15) <= slack);
        QVERIFY(qAbs(ink.bounds.bottom() - (y - 0.055 * H + 0.01 * W) / 15) <= slack);
        // Above its row, and on the surface even at the track's ends.
        QVERIFY(ink.bounds.bottom() < y / 15);
        QVERIFY(ink.bounds.left() > 0 && ink.bounds.right() < 693);
        // Nothing is filled: the middle of the body and of the cabin stay cyan.
        const QPoint body(int((x) / 15 * dpr), int((y - 0.09 * H) / 15 * dpr));
        QCOMPARE(canvas.image().pixelColor(body), kCyan);

        draw(figure, canvas, x, y, kCyan);
        QCOMPARE(canvas.image(), pristine);
    }

    // The facings share strokes 1 to 12: erasing with the other facing leaves
    // exactly this facing's strokes 13 and 14 (as far as the other figure
    // does not cover them); erasing with both leaves nothing.
    void erasingWithTheOtherFacing_data()
    {
        QTest::addColumn<bool>("drawRight");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("right drawn, left erases") << true << qreal(1);
        QTest::newRow("left drawn, right erases") << false << qreal(1);
        QTest::newRow("right drawn, left erases, ratio 2") << true << qreal(2);
        QTest::newRow("left drawn, right erases, ratio 2") << false << qreal(2);
    }
    void erasingWithTheOtherFacing()
    {
        QFETCH(bool, drawRight);
        QFETCH(qreal, dpr);
        const double x = 5227.5;
        const double y = 0.35 * H;
        const Figure drawn = drawRight ? &Carro_Derecho : &Carro_Izquierdo;
        const Figure other = drawRight ? &Carro_Izquierdo : &Carro_Derecho;

        Canvas canvas = fakes::makePicture(dpr);
        draw(drawn, canvas, x, y, kRed);
        draw(other, canvas, x, y, kCyan);

        Canvas expected = fakes::makePicture(dpr);
        (drawRight ? rightFacingStrokes : leftFacingStrokes)(expected, x, y, kRed);
        draw(other, expected, x, y, kCyan);
        QCOMPARE(canvas.image(), expected.image());
        QVERIFY(inkOf(canvas.image(), kRed).bounds.width() > 0);

        Canvas both = fakes::makePicture(dpr);
        const QImage pristine = both.image();
        draw(drawn, both, x, y, kRed);
        draw(&Carro_Derecho, both, x, y, kCyan);
        draw(&Carro_Izquierdo, both, x, y, kCyan);
        QCOMPARE(both.image(), pristine);
    }

    void anchorNeverSetIsClippedAtTheLeftEdge()
    {
        Canvas canvas = fakes::makePicture(1);
        const QImage pristine = canvas.image();
        Carro_Izquierdo(canvas, 0, 0.35 * H, 255, 0, 0);
        const Ink ink = inkOf(canvas.image(), kRed);
        QCOMPARE(ink.bounds.left(), 0.0);
        QVERIFY(qAbs(ink.bounds.right() - 0.08 * W / 15) <= 2);
        Carro_Izquierdo(canvas, 0, 0.35 * H, 0, 255, 255);
        QCOMPARE(canvas.image(), pristine);
    }

    // A picture of both facings for a person to look at: red above, blue
    // below, each pair from 0.08 W behind the right-facing figure's point to
    // 0.08 W beyond the left-facing one's, and the file as drawn.
    void savePictureOfBothFacings()
    {
        Canvas canvas = fakes::makePicture(2);
        Carro_Derecho(canvas, 0.3 * W, 0.35 * H, 255, 0, 0);
        Carro_Izquierdo(canvas, 0.7 * W, 0.35 * H, 255, 0, 0);
        Carro_Derecho(canvas, 0.3 * W, 0.9 * H, 0, 0, 255);
        Carro_Izquierdo(canvas, 0.7 * W, 0.9 * H, 0, 0, 255);
        const QImage& image = canvas.image();
        const int half = image.height() / 2;
        const struct {
            QImage band;
            QColor colour;
        } pairs[] = {{image.copy(0, 0, image.width(), half), kRed},
                     {image.copy(0, half, image.width(), image.height() - half), QColor(0, 0, 255)}};
        for (const auto& [band, colour] : pairs) {
            const Ink ink = inkOf(band, colour);
            QCOMPARE(ink.strayPixels, 0);
            QVERIFY2(qAbs(ink.bounds.left() - 0.22 * W / 15) <= 2, qPrintable(QString::number(ink.bounds.left())));
            QVERIFY2(qAbs(ink.bounds.right() - 0.78 * W / 15) <= 2, qPrintable(QString::number(ink.bounds.right())));
        }
        if (!QImageWriter::supportedImageFormats().contains("png"))
            QSKIP("This Qt writes no PNG: the browser's, whose page keeps no file anyway");
        const QString folder = qEnvironmentVariable("ZEFIRA_ARTIFACTS", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + "/cart-figures.png"));
        QImage saved(folder + "/cart-figures.png");
        saved.setDevicePixelRatio(image.devicePixelRatio());
        QCOMPARE(saved.convertToFormat(image.format()), image);
    }
};

QTEST_MAIN(TestCarts)
#include "tst_carts.moc"
