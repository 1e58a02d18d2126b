// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface: its operations read back from the image.
#include "drawing/canvas.h"
#include "support/picture.h"
#include "support/picture_size.h"

#include <QTest>

using zefira::Canvas;

namespace {

using fakes::kCyan;
// Pure red shares no channel value with the cyan ground, so a blended edge pixel equals neither
// colour and fails the exact comparisons below.
const QColor kRed(255, 0, 0);

// The bounding box, in device pixels, of the pixels that are not `except`.
QRect boundsOfOther(const QImage& image, QColor except)
{
    // A null rectangle united with another gives the other, so the first differing pixel sets the
    // bounds. If no pixel differs, the result stays equal to QRect(), which is what a blank
    // surface is tested for.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != except)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Qt Test runs the private slots as separate tests. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. The tests build their own pictures, so none
// depends on what another drew.
class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void reportsOuterSizeInTwips()
    {
        const Canvas canvas = fakes::makePicture();
        QCOMPARE(canvas.Width(), fakes::kW);
        QCOMPARE(canvas.Height(), fakes::kH);
        // A pixel is 15 twips. The height of 3495 twips is 233 pixels outside, while the image has
        // 229, so the image is smaller than the outer size.
        QCOMPARE(canvas.image().size(), QSize(693, 229));
        QCOMPARE(fakes::makePicture(2).image().size(), QSize(1386, 458));
        QCOMPARE(boundsOfOther(canvas.image(), kCyan), QRect());
    }

    // The box runs from the first point to the second, in whichever order the corners come, and
    // the current point ends at the second as given, not at a sorted corner.
    void filledBoxCoversItsCornersAndMovesTheCurrentPoint()
    {
        Canvas canvas = fakes::makePicture();
        // (10, 10) to (30, 20) logical pixels, given bottom-right first.
        canvas.box(450, 300, 150, 150, kRed);
        QCOMPARE(canvas.currentPoint(), QPointF(150, 150));
        const QRect bounds = boundsOfOther(canvas.image(), kCyan);
        // QRect::right() and bottom() name the last pixel inside, so they compare directly with 30
        // and 20. One pixel of play is left for how the edges round.
        QVERIFY2(qAbs(bounds.left() - 10) <= 1 && qAbs(bounds.top() - 10) <= 1,
                 qPrintable(QString("%1,%2").arg(bounds.left()).arg(bounds.top())));
        QVERIFY(qAbs(bounds.right() - 30) <= 1 && qAbs(bounds.bottom() - 20) <= 1);
        // Scanning the whole of the bounds shows that the box is filled and that its edge pixels
        // are full red, not blended.
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                QCOMPARE(canvas.image().pixelColor(x, y), kRed);
    }

    void zeroLengthLineOnlyMovesTheCurrentPoint()
    {
        Canvas canvas = fakes::makePicture();
        // Puts the current point somewhere else first, so that the move made by the zero-length
        // line can be seen.
        canvas.line(15, 15, 600, 300);
        QCOMPARE(canvas.currentPoint(), QPointF(600, 300));
        // QImage shares its data until one side is written to, so this copy keeps the pixels as
        // they are now while the canvas goes on drawing.
        const QImage before = canvas.image();
        // Both fractions are exact in float, so the expected doubles below are the same values.
        canvas.line(1234.5f, 777.25f, 1234.5f, 777.25f);
        QCOMPARE(canvas.currentPoint(), QPointF(1234.5, 777.25));
        QCOMPARE(canvas.image(), before);
    }

    void lineHasThePenWidthAtEveryPixelRatio_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("ratio 1") << qreal(1);
        QTest::newRow("ratio 2") << qreal(2);
    }
    void lineHasThePenWidthAtEveryPixelRatio()
    {
        QFETCH(qreal, dpr);
        Canvas canvas = fakes::makePicture(dpr);
        canvas.line(150, 750, 3000, 750, kRed); // y = 50 logical pixels
        int rows = 0;
        // The line runs from x = 10 to x = 200 logical pixels, so column 100 is well away from
        // both ends, whatever their shape.
        const int column = int(100 * dpr);
        // Counts full red alone: a stroke with blended edges would come out too thin. The pen is 2
        // logical pixels wide, which makes 2 rows at ratio 1 and 4 at ratio 2.
        for (int y = 0; y < canvas.image().height(); ++y)
            rows += canvas.image().pixelColor(column, y) == kRed;
        QCOMPARE(rows, int(2 * dpr));
        QCOMPARE(canvas.image().pixelColor(column, int(50 * dpr)), kRed);
    }

    void printPutsTheTextTopLeftAtTheCurrentPoint()
    {
        Canvas canvas = fakes::makePicture();
        canvas.box(1200, 600, 4500, 1500, kRed);
        // A zero-length line places the current point without leaving a mark that could be taken
        // for text.
        canvas.line(1500, 750, 1500, 750); // (100, 50) logical pixels
        canvas.print(QStringLiteral("-8,8"));
        const QImage& image = canvas.image();
        // Dark pixels are taken as text. The grey value of the red box is 255 * 11 / 32 = 87 and
        // that of the cyan ground 167, so both stay above the limit of 60.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 60)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() >= 100 && ink.left() <= 104, qPrintable(QString::number(ink.left())));
        // The ascent lies above the digits' tops, which are below the point.
        QVERIFY2(ink.top() >= 50 && ink.top() <= 58, qPrintable(QString::number(ink.top())));
        // The minus sign or the comma alone would be lower than this, so the digits must have been
        // drawn too.
        QVERIFY(ink.height() >= 10);
        // Around the glyphs the box stays red: no text background.
        QCOMPARE(image.pixelColor(101, 51), kRed);
        QCOMPARE(image.pixelColor(ink.right() + 2, ink.top()), kRed);
    }

    // Drawing a stroke again in the background colour must erase it without a trace. That holds
    // only if a stroke replaces the pixels it touches: a blended edge would keep a tint of red
    // after the second pass.
    void strokeRedrawnInTheBackgroundRestoresEveryPixel_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<bool>("circle");
        // For a line the rectangle's corners are the two end points. For a circle x and y are the
        // centre, the width is the radius and the height is not used.
        QTest::addColumn<QRectF>("geometry");
        QTest::newRow("diagonal") << qreal(1) << false << QRectF(QPointF(301.7, 122.2), QPointF(4410.3, 2999.9));
        QTest::newRow("diagonal, ratio 2")
            << qreal(2) << false << QRectF(QPointF(301.7, 122.2), QPointF(4410.3, 2999.9));
        QTest::newRow("steep, ratio 1.5") << qreal(1.5) << false << QRectF(QPointF(5000.1, 100), QPointF(5020.9, 3400));
        QTest::newRow("circle") << qreal(1) << true << QRectF(2222.2, 1111.1, 104.55, 0);
        QTest::newRow("circle, ratio 2") << qreal(2) << true << QRectF(2222.2, 1111.1, 104.55, 0);
        QTest::newRow("time mark, ratio 2") << qreal(2) << true << QRectF(7777.7, 174.75, 30, 0);
        // Starts left of and above the surface and ends below it, since 4000 twips exceed its
        // height of 3495.
        QTest::newRow("clipped at the edge") << qreal(1) << false << QRectF(QPointF(-500, -20), QPointF(900, 4000));
    }
    void strokeRedrawnInTheBackgroundRestoresEveryPixel()
    {
        QFETCH(qreal, dpr);
        QFETCH(bool, circle);
        QFETCH(QRectF, geometry);
        Canvas canvas = fakes::makePicture(dpr);
        const QImage pristine = canvas.image();
        auto draw = [&](QColor c) {
            if (circle)
                canvas.circle(float(geometry.x()), float(geometry.y()), float(geometry.width()), c);
            else
                canvas.line(float(geometry.left()), float(geometry.top()), float(geometry.right()),
                            float(geometry.bottom()), c);
        };
        draw(kRed);
        // Without this check a call that draws nothing would pass the test.
        QVERIFY(canvas.image() != pristine);
        draw(kCyan);
        QCOMPARE(canvas.image(), pristine);
    }

    void circleIsAnOutline()
    {
        Canvas canvas = fakes::makePicture();
        canvas.circle(1500, 1500, 300, kRed); // centre (100, 100), radius 20
        // A filled circle would colour its centre. The next two points lie on the outline, 20
        // pixels to the right of the centre and 20 above it.
        QCOMPARE(canvas.image().pixelColor(100, 100), kCyan);
        QCOMPARE(canvas.image().pixelColor(120, 100), kRed);
        QCOMPARE(canvas.image().pixelColor(100, 80), kRed);
        const QRect bounds = boundsOfOther(canvas.image(), kCyan);
        QVERIFY(qAbs(bounds.left() - 80) <= 1 && qAbs(bounds.right() - 120) <= 1);
    }

    // One painter for a batch of calls: the same pixels as a painter per
    // call, and the changes told once, at the batch's end.
    void batchDrawsTheSamePixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
    }
    void batchDrawsTheSamePixels()
    {
        QFETCH(qreal, ratio);
        // The calls depend on one another: print starts where the zero-length line left the
        // current point, and the last box paints cyan over part of the first. A batch that lost
        // the current point or changed the order would give another picture.
        auto draw = [](Canvas& c) {
            c.box(800, 100, 9000, 450, kRed);
            c.line(1000, 1700, 9000, 1700);
            c.circle(3000, 3200, 30, kRed);
            c.line(2000, 1900, 2000, 1900);
            c.print(QStringLiteral("-12.5"));
            c.line(1500, 1000, 2500, 600, QColor(0, 0, 255));
            c.box(800, 150, 9000, 300, kCyan);
        };
        Canvas separate = fakes::makePicture(ratio);
        draw(separate);
        Canvas batched = fakes::makePicture(ratio);
        QRegion told;
        int calls = 0;
        // Set after makePicture, so what is counted comes from the calls under test.
        batched.onChanged = [&](const QRect& r) {
            told += r;
            ++calls;
        };
        {
            // The inner block sets the batch's life. Nothing may be told while it lives; its end
            // at the closing brace brings the changes, so the checks must follow the block.
            const Canvas::Batch batch(batched);
            draw(batched);
            QCOMPARE(calls, 0);
        }
        QCOMPARE(batched.image(), separate.image());
        QVERIFY(calls > 0);
        // Every changed pixel lies in what was told, in logical pixels.
        const QImage& image = batched.image();
        // Device pixels are divided by the ratio and cut to whole logical ones: at 1.5, column 100
        // is 66.67 and must lie in told column 66.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kCyan)
                    QVERIFY2(told.contains(QPoint(int(x / ratio), int(y / ratio))),
                             qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
};

// Supplies the application object that drawing text with fonts needs.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
