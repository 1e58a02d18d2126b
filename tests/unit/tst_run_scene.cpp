// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs on a real surface, read back pixel by pixel.
#include "drawing/canvas.h"
#include "drawing/picture_scene.h"
#include "simulation/number_text.h"
#include "simulation/panel_state.h"
#include "simulation/run_start.h"
#include "simulation/run_state.h"
#include "simulation/run_stop.h"
#include "simulation/tick.h"
#include "support/fakes.h"
#include "support/picture.h"
#include "support/settings.h"

#include <QFontMetricsF>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <functional>

using namespace zefira;
using fakes::CartValues;
using fakes::ScrollBars;

Q_DECLARE_METATYPE(CartValues)

namespace {

using fakes::kCyan;

// Picture1 with its load settings, and a run drawn on it.
struct SceneRun {
    SceneRun(CartValues cart1, CartValues cart2, int finalTime, qreal devicePixelRatio = 1)
        : canvas(fakes::makePicture(devicePixelRatio)), scene(canvas), p(cart1, cart2, finalTime)
    {
    }
    void start() { startRun(s, p, scene, panel); }
    void ticks(int n)
    {
        for (int i = 0; i < n && panel.Timer1.fires(); ++i)
            tick(s, scene, panel);
    }
    // Whether the run ended within 1000 ticks (100 time units).
    [[nodiscard]] bool toEnd()
    {
        ticks(1000);
        return !panel.Timer1.fires();
    }

    // Whether every pixel of the band between the fractions of H is cyan.
    bool bandIsEmpty(double top, double bottom) const
    {
        const QImage& image = canvas.image();
        for (int y = int(top * fakes::kH / 15); y < int(bottom * fakes::kH / 15) && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kCyan)
                    return false;
        return true;
    }
    int pixelsOf(QColor colour, double top, double bottom) const
    {
        int count = 0;
        const QImage& image = canvas.image();
        for (int y = int(top * fakes::kH / 15); y < int(bottom * fakes::kH / 15) && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

    Canvas canvas;
    PictureScene scene;
    ScrollBars p;
    RunState s;
    PanelState panel;
};

const CartValues kTurningCart{0, 20, 0, -10};
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

class TestRunScene : public QObject {
    Q_OBJECT
private slots:
    // Cart 1 turns at 2.0; once its last figure is erased nothing of any
    // earlier facing is left on its row.
    void turnedCartLeavesNoTrace()
    {
        SceneRun run(kTurningCart, CartValues{}, 30);
        run.start();
        QVERIFY(run.toEnd());
        QVERIFY(run.s.VelocidadCarro1 < 0);
        QVERIFY(run.pixelsOf(kRed, 0.14, 0.36) > 0);
        run.scene.Carro_Izquierdo(run.s.XCarro1, 0.35 * fakes::kH, kBackground);
        QVERIFY(run.bandIsEmpty(0.14, 0.36));
        // Marks of the way back stay; the strip was wiped at the turn.
        QVERIFY(run.pixelsOf(kRed, 0.0, 0.14) > 0);
    }

    // After a stop, the next start leaves exactly what a start on a clean
    // surface leaves: no old cart, mark or label.
    void newStartReplacesTheOldScene()
    {
        SceneRun run(kTurningCart, CartValues{-3, 15, 5, 0}, 30);
        run.start();
        run.ticks(70);
        stopRun(run.panel);
        QVERIFY(run.pixelsOf(kRed, 0, 1) > 0 && run.pixelsOf(kBlue, 0, 1) > 0);

        const CartValues cart1{4, -10, 0, 5};
        const CartValues cart2{-6, 0, 0, 0};
        run.p.set(cart1, cart2, 50);
        run.start();

        SceneRun clean(cart1, cart2, 50);
        clean.start();
        QCOMPARE(run.canvas.image(), clean.canvas.image());
        QCOMPARE(run.pixelsOf(kRed, 0, 1) + run.pixelsOf(kBlue, 0, 1), 0);
    }

    void cartAtRestKeepsAnEmptyStrip()
    {
        SceneRun run(CartValues{5, 0, 0, 0}, CartValues{-5, 20, 0, 0}, 20);
        run.start();
        QVERIFY(run.toEnd());
        QVERIFY(run.pixelsOf(kRed, 0.14, 0.36) > 0);
        QVERIFY(run.bandIsEmpty(0.0, 0.14));
        QVERIFY(run.pixelsOf(kBlue, 0.9, 1.0) > 0); // the moving cart's marks
    }

    void emptyRangeLeavesTheOldCarts()
    {
        SceneRun run(kTurningCart, CartValues{}, 30);
        run.start();
        run.ticks(50);
        stopRun(run.panel);
        // Below its roof: the strip box of a start reaches down to 0.15 H,
        // where the roof stands.
        const int cartPixels = run.pixelsOf(kRed, 0.16, 0.36);
        QVERIFY(cartPixels > 0);

        run.p.set(CartValues{}, CartValues{}, 0);
        run.start();
        QVERIFY(!run.panel.Timer1.Enabled);
        QVERIFY(!run.panel.locked);
        QVERIFY(run.bandIsEmpty(0.0, 0.15));
        QVERIFY(run.bandIsEmpty(0.505, 0.65));
        QVERIFY(run.bandIsEmpty(0.9, 0.98));
        QCOMPARE(run.pixelsOf(kRed, 0.16, 0.36), cartPixels);
    }

    // A long last label ("110.6" reaches past 0.95 W) is wiped whole by the
    // next start: the label strip then holds exactly what a start on a clean
    // surface draws there.
    void nextStartClearsTheWholeLabelStrip_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<int>("finalTime");
        QTest::newRow("a run to 95.0") << CartValues{61, 0, 17, -43} << CartValues{95, -32, 0, 0} << 15;
        QTest::newRow("an empty range") << CartValues{} << CartValues{} << 0;
    }
    void nextStartClearsTheWholeLabelStrip()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(int, finalTime);
        SceneRun run(CartValues{-53, 87, 0, 39}, CartValues{98, 97, 0, 0}, 13);
        run.start();
        QCOMPARE(oneDecimalText(run.s.Maximo), QStringLiteral("110.6"));
        QVERIFY(run.toEnd());
        run.p.set(cart1, cart2, finalTime);
        run.start();

        SceneRun clean(cart1, cart2, finalTime);
        clean.start();
        // Below the track line, which an empty start leaves as it was.
        const int top = int(0.505 * fakes::kH / 15);
        const int bottom = int(0.65 * fakes::kH / 15);
        const QImage& image = run.canvas.image();
        QCOMPARE(image.copy(0, top, image.width(), bottom - top),
                 clean.canvas.image().copy(0, top, image.width(), bottom - top));
        // Right of the new last label's text (of the strip's left end when
        // nothing was drawn), up to the edge: only background.
        int lastLabelEnd = int(0.05 * fakes::kW / 15);
        if (clean.s.Maximo != clean.s.Minimo) {
            const QFontMetricsF metrics(run.canvas.font(), &image);
            lastLabelEnd
                = int(std::ceil(0.88 * fakes::kW / 15 + metrics.horizontalAdvance(oneDecimalText(clean.s.Maximo))));
        }
        for (int y = top; y < bottom; ++y)
            for (int x = lastLabelEnd; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), kCyan);
    }

    // The finished scene: the turning cart of the classroom example.
    // What the screen shows again after each start and tick, drawn in one
    // batch as the window draws them: every changed pixel, in a few
    // rectangles, not one per stroke. A tick tells one per cart erased and
    // drawn again, per time mark and per cleared strip, six at the most; a
    // start one per strip, per erased cart and for the ruler, six too.
    void repaintsAFewRectanglesThatHoldEveryChange_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<int>("finalTime");
        // Cart 1 turns and leaves marks; cart 2 at rest clears its strip.
        QTest::newRow("the typical run") << kTurningCart << CartValues{} << 30;
        QTest::newRow("both carts leave marks") << CartValues{-5, 10, 0, 0} << CartValues{5, -10, 0, 0} << 20;
        QTest::newRow("cart 2 starts at 1.0") << CartValues{0, 10, 0, 0} << CartValues{3, -10, 10, 0} << 20;
    }
    void repaintsAFewRectanglesThatHoldEveryChange()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(int, finalTime);
        // The second run of the window: the start erases the first one's carts.
        SceneRun run(kTurningCart, CartValues{}, 30);
        run.start();
        QVERIFY(run.toEnd());
        run.p.set(cart1, cart2, finalTime);
        QList<QRect> told;
        run.canvas.onChanged = [&](const QRect& r) { told << r; };
        // One start or tick in a batch; every pixel it changed lies in what
        // was told, at most six rectangles.
        auto check = [&](const std::function<void()>& draw) {
            const QImage before = run.canvas.image();
            told.clear();
            {
                const Canvas::Batch batch(run.canvas);
                draw();
            }
            QVERIFY2(told.size() <= 6, qPrintable(QString("%1 rectangles").arg(told.size())));
            QRegion region;
            for (const QRect& r : told)
                region += r;
            const QImage& after = run.canvas.image();
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y))
                        QVERIFY2(region.contains(QPoint(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
        };
        check([&] { run.start(); });
        while (run.panel.Timer1.fires() && !QTest::currentTestFailed())
            check([&] { tick(run.s, run.scene, run.panel); });
    }

    // A window moved to another screen, or a page that scales the program
    // anew: the picture is drawn again at the new ratio, pixel for pixel as
    // if it had been drawn there from the first run, and the next runs go on
    // from it. The record stays small however long the session.
    void drawnAgainAtAnotherRatioAsIfDrawnThere_data()
    {
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        QTest::addColumn<int>("changeAtRun");
        QTest::newRow("1 to 2, after the last run") << 1.0 << 2.0 << 40;
        QTest::newRow("2 to 1, in the middle of the session") << 2.0 << 1.0 << 17;
        QTest::newRow("1.5 to 3, after the first run") << 1.5 << 3.0 << 1;
        QTest::newRow("3 to 1.6, before any run") << 3.0 << 1.6 << 0;
    }
    void drawnAgainAtAnotherRatioAsIfDrawnThere()
    {
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        QFETCH(int, changeAtRun);
        SceneRun moved({}, {}, 0, from);
        SceneRun there({}, {}, 0, to);
        std::size_t mostRecorded = 0;
        // Forty runs of every kind (ZEFIRA_SCENE_RUNS), from one seed:
        // turning and resting carts, late starts, empty ranges, runs stopped
        // half-way and mid-run changes of ratio.
        const auto runs = int(settings::number("ZEFIRA_SCENE_RUNS", 40));
        QRandomGenerator random(20261224);
        const auto value = [&](int low, int high) { return int(random.bounded(low, high + 1)); };
        for (int n = 0; n < runs; ++n) {
            if (n == changeAtRun)
                moved.canvas.setDevicePixelRatio(to);
            const CartValues cart1{value(-100, 100), value(-40, 40), value(0, 20), value(-50, 50)};
            const CartValues cart2{n % 7 == 3 ? cart1.x0 : value(-100, 100), n % 5 == 2 ? 0 : value(-40, 40),
                                   value(0, 20), n % 5 == 2 ? 0 : value(-50, 50)};
            const int finalTime = value(0, 40);
            const int stopAfter = n % 4 == 1 ? value(1, 100) : 1000;
            for (SceneRun* run : {&moved, &there}) {
                run->p.set(cart1, cart2, finalTime);
                run->start();
                run->ticks(n == changeAtRun - 1 ? stopAfter / 2 : stopAfter);
            }
            if (n == changeAtRun - 1) {
                moved.canvas.setDevicePixelRatio(to);
                moved.ticks(stopAfter - stopAfter / 2);
                there.ticks(stopAfter - stopAfter / 2);
                ++n;
            }
            for (SceneRun* run : {&moved, &there})
                if (run->panel.Timer1.fires())
                    stopRun(run->panel);
            mostRecorded = std::max(mostRecorded, moved.canvas.recordedCalls());
        }
        if (changeAtRun >= runs)
            moved.canvas.setDevicePixelRatio(to);
        QCOMPARE(moved.canvas.image().devicePixelRatio(), to);
        QCOMPARE(moved.canvas.image(), there.canvas.image());
        // A run draws some 40 strokes a tick; what stays of a finished one is
        // its ruler, its marks and the last figures.
        QVERIFY2(mostRecorded < 3000, qPrintable(QString::number(mostRecorded)));
    }

    // A class makes the same run again and again (400 times, or
    // ZEFIRA_SAME_RUNS): what the picture is kept as does not grow with them,
    // from the second quarter of the runs to the last.
    void theRecordDoesNotGrowOverTheSameRunAgain()
    {
        SceneRun run(kTurningCart, CartValues{3, -15, 0, 0}, 5);
        const auto runs = int(settings::number("ZEFIRA_SAME_RUNS", 400));
        std::size_t most[2] = {0, 0};
        for (int n = 0; n < runs; ++n) {
            run.start();
            QVERIFY(run.toEnd());
            const bool last = n >= runs * 3 / 4;
            if (n >= runs / 4 && (n < runs / 2 || last))
                most[last] = std::max(most[last], run.canvas.recordedCalls());
        }
        QVERIFY2(most[1] <= most[0] + 100, qPrintable(QStringLiteral("%1, then %2").arg(most[0]).arg(most[1])));
    }

    void savePictureOfAFinishedRun()
    {
        SceneRun run(kTurningCart, CartValues{-1, 5, 10, 0}, 30);
        run.start();
        QVERIFY(run.toEnd());
        // What a person looks for: the ruler, and cart 1's marks and figure.
        QVERIFY(run.pixelsOf(QColor(0, 0, 0), 0, 1) > 0);
        QVERIFY(run.pixelsOf(kRed, 0, 1) > 0);
        if (!QImageWriter::supportedImageFormats().contains("png"))
            QSKIP("This Qt writes no PNG: the browser's, whose page keeps no file anyway");
        const QString folder = qEnvironmentVariable("ZEFIRA_ARTIFACTS", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        const QImage& image = run.canvas.image();
        QVERIFY(image.save(folder + "/finished-run.png"));
        QImage saved(folder + "/finished-run.png");
        saved.setDevicePixelRatio(image.devicePixelRatio());
        QCOMPARE(saved.convertToFormat(image.format()), image);
    }
};

QTEST_MAIN(TestRunScene)
#include "tst_run_scene.moc"
