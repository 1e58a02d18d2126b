// Whole runs on a real surface, read back pixel by pixel.
#include "drawing/canvas.h"
#include "simulation/run_start.h"
#include "simulation/run_state.h"
#include "simulation/run_stop.h"
#include "simulation/tick.h"
#include "support/fakes.h"
#include "support/picture.h"
#include "ui/picture_scene.h"

#include <QtTest>

using namespace zefira;
using fakes::CartValues;
using fakes::RecordingPanel;
using fakes::ScrollBars;

namespace {

using fakes::kCyan;

// Picture1 with its load settings, and a run drawn on it.
struct SceneRun {
    SceneRun(CartValues cart1, CartValues cart2, int finalTime)
        : canvas(fakes::makePicture()), scene(canvas), p(cart1, cart2, finalTime) {}
    void start() { startRun(s, p, scene, panel); }
    void ticks(int n)
    {
        for (int i = 0; i < n && panel.running(); ++i)
            tick(s, p, scene, panel);
    }
    void toEnd() { ticks(1000); }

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
    RecordingPanel panel;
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
        run.toEnd();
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
        run.toEnd();
        QVERIFY(run.pixelsOf(kRed, 0.14, 0.36) > 0);
        QVERIFY(run.bandIsEmpty(0.0, 0.14));
        QVERIFY(run.pixelsOf(kBlue, 0.9, 1.0) > 0);  // the moving cart's marks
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
        QVERIFY(!run.panel.timerEnabled);
        QVERIFY(run.panel.allScrollBars(true));
        QVERIFY(run.panel.startEnabled);
        QVERIFY(!run.panel.stopEnabled);
        QVERIFY(run.bandIsEmpty(0.0, 0.15));
        QVERIFY(run.bandIsEmpty(0.505, 0.65));
        QVERIFY(run.bandIsEmpty(0.9, 0.98));
        QCOMPARE(run.pixelsOf(kRed, 0.16, 0.36), cartPixels);
    }

    // The finished scene: the turning cart of the classroom example.
    void savePictureOfAFinishedRun()
    {
        SceneRun run(kTurningCart, CartValues{-1, 5, 10, 0}, 30);
        run.start();
        run.toEnd();
        const QString folder = qEnvironmentVariable("ZEFIRA_ARTIFACTS", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(run.canvas.image().save(folder + "/finished-run.png"));
    }
};

QTEST_MAIN(TestRunScene)
#include "tst_run_scene.moc"
