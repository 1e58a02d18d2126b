// SPDX-License-Identifier: GPL-3.0-or-later
// Runs driven tick by tick: the start of a run, the tick, the end of a run.
#include "simulation/kinematics.h"
#include "simulation/panel_state.h"
#include "simulation/run_start.h"
#include "simulation/run_state.h"
#include "simulation/run_stop.h"
#include "simulation/scene_description.h"
#include "simulation/simulator.h"
#include "simulation/tick.h"
#include "support/fakes.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace zefira;
using fakes::Call;
using fakes::CartValues;
using fakes::RecordingScene;
using fakes::ScrollBars;

Q_DECLARE_METATYPE(CartValues)

namespace {

constexpr double W = fakes::kW;
constexpr double H = fakes::kH;

// Cart 1 from 0 with v = 2.0 and a = -1.0: it turns at 2.0 when the clock is
// 2.0 and is back at 1.5 at 3.0.
const CartValues kTurningCart{0, 20, 0, -10};

struct Run {
    Run(CartValues cart1, CartValues cart2, int finalTime) : p(cart1, cart2, finalTime) {}

    void start()
    {
        startRun(s, p, scene, panel);
        recordTold();
    }
    // One tick; returns the calls it made.
    QList<Call> step()
    {
        scene.calls.clear();
        tick(s, scene, panel);
        recordTold();
        return scene.calls;
    }
    // Ticks until the run stops itself; returns how many ticks ran on.
    int runToEnd()
    {
        int ticks = 0;
        while (panel.Timer1.fires()) {
            const double before = s.Tiempo;
            step();
            ticks += s.Tiempo != before;
            if (ticks > 1000)
                break;
        }
        return ticks;
    }

    // To its end (ticks < 0), or stopped by "Detener Movimiento" after that
    // many ticks.
    void runOrStopAfter(int ticks)
    {
        if (ticks < 0) {
            runToEnd();
            return;
        }
        for (int n = 0; n < ticks; ++n)
            step();
        endRun(s, panel);
        recordTold();
    }

    // Every description told, in order: one told twice in a step shows
    // twice.
    void recordTold()
    {
        for (; toldSeen < panel.descriptionsTold; ++toldSeen)
            told << panel.sceneDescription;
    }

    ScrollBars p;
    RunState s;
    RecordingScene scene;
    PanelState panel;
    QStringList told;
    int toldSeen = 0;
};

QList<Call> colouredCarts(const QList<Call>& calls, Rgb colour)
{
    QList<Call> out;
    for (const Call& c : calls)
        if ((c.kind == Call::Derecho || c.kind == Call::Izquierdo) && fakes::sameColour(c.colour, colour))
            out << c;
    return out;
}

QStringList labelsOf(const RecordingScene& scene)
{
    QStringList labels;
    for (const Call& c : scene.of(Call::Print))
        labels << c.text;
    return labels;
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void startDrawsTheRulerAndLocksThePanel()
    {
        Run run(kTurningCart, CartValues{}, 30);
        run.panel.clockText = QStringLiteral("7.25");
        run.start();

        QVERIFY(run.panel.Timer1.Enabled);
        QCOMPARE(run.panel.Timer1.Interval, 100);
        QVERIFY(run.panel.locked);
        QCOMPARE(run.panel.clockText, QStringLiteral("7.25"));
        COMPARE_EXACTLY(run.s.Tiempo, 0.0);
        COMPARE_EXACTLY(run.s.TiempoAnterior, 0.0);

        // What is drawn, found by what it is; only the order that changes
        // the pixels is checked.
        const QList<Call>& calls = run.scene.calls;
        auto has = [&](Call::Kind kind, double x1, double y1, double x2, double y2) {
            return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
                return c.kind == kind && c.x1 == float(x1) && c.y1 == float(y1) && c.x2 == float(x2)
                       && c.y2 == float(y2);
            });
        };
        const QList<Call> boxes = run.scene.of(Call::Box);
        QCOMPARE(boxes.size(), 3);
        for (const Call& box : boxes)
            QVERIFY(fakes::sameColour(box.colour, kBackground));
        QVERIFY(has(Call::Box, 0.05 * W, 0.03 * H, 0.95 * W, 0.15 * H));
        QVERIFY(has(Call::Box, 0.05 * W, 0.9 * H, 0.95 * W, 0.98 * H));
        // The label strip, to the right edge.
        QVERIFY(has(Call::Box, 0.05 * W, 0.5 * H, W, 0.65 * H));

        // The first run erases the never-drawn carts at X = 0, facing left.
        QVERIFY(run.scene.of(Call::Derecho).isEmpty());
        const QList<Call> erased = run.scene.of(Call::Izquierdo);
        QCOMPARE(erased.size(), 2);
        QCOMPARE(erased[0].y1, 0.35 * H);
        QCOMPARE(erased[1].y1, 0.9 * H);
        for (const Call& cart : erased) {
            QCOMPARE(cart.x1, 0.0);
            QVERIFY(fakes::sameColour(cart.colour, kBackground));
        }

        // The track, six ticks, and six labels, each printed at the current
        // point that a zero-length line has just set, after the label
        // strip was cleared.
        QVERIFY(has(Call::Line, 0.1 * W, 0.5 * H, 0.9 * W, 0.5 * H));
        for (int i = 0; i <= 5; ++i) {
            const double x = ((0.8 * i) / 5) * W + 0.1 * W;
            QVERIFY2(has(Call::Line, x, 0.4 * H, x, 0.5 * H), qPrintable(QString::number(i)));
        }
        qsizetype lastBox = -1;
        QList<double> labelXs;
        for (qsizetype k = 0; k < calls.size(); ++k) {
            if (calls[k].kind == Call::Box)
                lastBox = k;
            if (calls[k].kind != Call::Print)
                continue;
            QVERIFY(k > lastBox);
            const Call& placing = calls[k - 1];
            QCOMPARE(placing.kind, Call::Line);
            QCOMPARE(placing.x2, placing.x1);
            QCOMPARE(placing.y1, double(float(0.55 * H)));
            QCOMPARE(placing.y2, placing.y1);
            labelXs << placing.x1;
        }
        QList<double> expectedXs;
        for (int i = 0; i <= 5; ++i)
            expectedXs << double(float(((0.8 * i) / 5) * W + 0.1 * W - 0.02 * W));
        QCOMPARE(labelXs, expectedXs);
    }

    void rulerLabels_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("labels");
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        const CartValues backwards{0, -5, 0, 0}; // reaches -1.5 at 3.0
        QTest::newRow("0 to 2") << kTurningCart << CartValues{} << QLocale::c()
                                << QStringList{"0.0", "0.4", "0.8", "1.2", "1.6", "2.0"};
        QTest::newRow("-1.5 to 2") << kTurningCart << backwards << QLocale::c()
                                   << QStringList{"-1.5", "-0.8", "-0.1", "0.6", "1.3", "2.0"};
        // -10 + 3 * 16.6 / 5 is -0.04: a zero without a minus sign.
        QTest::newRow("-10 to 6.6") << CartValues{-10, 0, 0, 0} << CartValues{6, 2, 0, 0} << QLocale::c()
                                    << QStringList{"-10.0", "-6.7", "-3.4", "0.0", "3.3", "6.6"};
        QTest::newRow("0 to 2, comma") << kTurningCart << CartValues{} << spanish
                                       << QStringList{"0,0", "0,4", "0,8", "1,2", "1,6", "2,0"};
        QTest::newRow("-1.5 to 2, comma")
            << kTurningCart << backwards << spanish << QStringList{"-1,5", "-0,8", "-0,1", "0,6", "1,3", "2,0"};
    }
    void rulerLabels()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, labels);
        QLocale::setDefault(locale);
        Run run(cart1, cart2, 30);
        run.start();
        QCOMPARE(labelsOf(run.scene), labels);
    }

    void emptyRangeStartsNoRun()
    {
        Run run(CartValues{}, CartValues{}, 0);
        run.s.XCarro1 = 1234;
        run.start();
        QVERIFY(!run.panel.Timer1.Enabled);
        QVERIFY(!run.panel.locked);
        QCOMPARE(run.scene.calls.size(), 3); // the three strips only
        QCOMPARE(run.scene.of(Call::Box).size(), 3);
        COMPARE_EXACTLY(run.s.Tiempo, 0.0);
        COMPARE_EXACTLY(run.s.XCarro1, 1234.0);
    }

    void ticksUntilTheFinalTime_data()
    {
        QTest::addColumn<int>("finalTime");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("lastClock");
        QTest::newRow("0: the first tick stops") << 0 << 0 << 0.0;
        QTest::newRow("0.2: one extra") << 2 << 9 << 0.22499999999999998;
        QTest::newRow("1.0") << 10 << 40 << 1.0000000000000004;
        QTest::newRow("1.2: one extra") << 12 << 49 << 1.2249999999999996;
        QTest::newRow("4.7: one extra") << 47 << 189 << 4.725;
        QTest::newRow("4.8") << 48 << 192 << 4.800000000000001;
        QTest::newRow("10") << 100 << 400 << 10.000000000000075;
    }
    void ticksUntilTheFinalTime()
    {
        QFETCH(int, finalTime);
        QFETCH(int, ticks);
        QFETCH(double, lastClock);
        Run run(CartValues{0, 10, 0, 0}, CartValues{}, finalTime);
        run.s.parameters = run.p;
        run.s.Maximo = 1; // a range, even when the final time is 0
        run.s.Minimo = 0;
        run.panel.Timer1.Enabled = true;
        run.panel.Timer1.Interval = 100;
        run.panel.clockText = QStringLiteral("left alone");
        QCOMPARE(run.runToEnd(), ticks);
        COMPARE_EXACTLY(run.s.Tiempo, lastClock);
        if (ticks == 0) {
            QCOMPARE(run.panel.clockText, QStringLiteral("left alone"));
            QVERIFY(run.scene.calls.isEmpty());
        }
        // The stop: timer off, panel unlocked, and the next tick stops again.
        QVERIFY(!run.panel.Timer1.Enabled);
        QVERIFY(!run.panel.locked);
        QVERIFY(run.step().isEmpty());
        COMPARE_EXACTLY(run.s.Tiempo, lastClock);
    }

    void clockText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("fortieth");
        QTest::newRow("point") << QLocale::c() << "0.03"
                               << "1.00";
        QTest::newRow("comma") << QLocale(QLocale::Spanish, QLocale::Spain) << "0,03"
                               << "1,00";
    }
    void clockText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, first);
        QFETCH(QString, fortieth);
        QLocale::setDefault(locale);
        Run run(kTurningCart, CartValues{}, 30);
        run.start();
        run.step();
        QCOMPARE(run.panel.clockText, first);
        for (int i = 2; i <= 40; ++i)
            run.step();
        QCOMPARE(run.panel.clockText, fortieth);
    }

    // Each tick erases both facings at the previous clock's place, then draws
    // at the new one, facing right only while the velocity is above 0.
    void cartMovesAndTurns()
    {
        Run run(kTurningCart, CartValues{}, 30);
        run.start();
        // The ruler runs from 0 to 2 over 0.1 W ... 0.9 W: x = 2t - t^2 / 2
        // lands at 0.1 W + 0.4 W x.
        const auto screenAt = [](double t) { return 0.1 * W + 0.4 * W * (2 * t - t * t / 2); };
        int lastRightTick = 0;
        int firstLeftTick = 0;
        for (int n = 1; n <= 121; ++n) {
            const double previous = run.s.Tiempo;
            const QList<Call> calls = colouredCarts(run.step(), kCart1Colour);
            const QList<Call> erases = colouredCarts(run.scene.calls, kBackground);
            QCOMPARE(calls.size(), 1);
            QCOMPARE(erases.size(), 4); // both facings of both carts
            QCOMPARE(erases[0].kind, Call::Derecho);
            QCOMPARE(erases[1].kind, Call::Izquierdo);
            QCOMPARE(erases[0].x1, screenAt(previous));
            QCOMPARE(erases[1].x1, erases[0].x1);
            QCOMPARE(calls[0].x1, screenAt(run.s.Tiempo));
            if (n == 1) // t = 0.025: x = 0.0496875
                QCOMPARE(calls[0].x1, 1253.293125);
            if (n == 80) // the clock a hair below 2.0, the turning point
                QCOMPARE(calls[0].x1, 9409.5);
            QCOMPARE(calls[0].y1, 0.35 * H);
            COMPARE_EXACTLY(run.s.XCarro1, calls[0].x1);
            const double u = 2.0 + (run.s.Tiempo - 0) * -1.0;
            COMPARE_EXACTLY(run.s.VelocidadCarro1, u);
            QCOMPARE(calls[0].kind, u > 0 ? Call::Derecho : Call::Izquierdo);
            if (calls[0].kind == Call::Derecho)
                lastRightTick = n;
            else if (!firstLeftTick)
                firstLeftTick = n;
        }
        // The running clock passes 2.0 between ticks 80 and 81.
        QCOMPARE(lastRightTick, 80);
        QCOMPARE(firstLeftTick, 81);
        // The 121st tick drew at 3.025; the next one ends the run.
        QVERIFY(run.panel.Timer1.fires());
        QVERIFY(run.step().isEmpty());
        QVERIFY(!run.panel.Timer1.fires());
    }

    void cartsWaitForTheirStartTime_data()
    {
        QTest::addColumn<int>("startTime");
        QTest::addColumn<int>("firstDrawn");
        QTest::addColumn<QList<int>>("markTicks");
        QTest::newRow("t0 = 0") << 0 << 1 << QList<int>{4, 8, 12, 16};
        QTest::newRow("t0 = 0.2") << 2 << 9 << QList<int>{12, 16};
        QTest::newRow("t0 = 0.3: the clock reaches it on tick 12") << 3 << 12 << QList<int>{12, 16};
    }
    void cartsWaitForTheirStartTime()
    {
        QFETCH(int, startTime);
        QFETCH(int, firstDrawn);
        QFETCH(QList<int>, markTicks);
        // Cart 2 waits; cart 1 stands still at 0 and gives the range.
        Run run(CartValues{0, 0, 0, 0}, CartValues{0, 20, startTime, 0}, 10);
        run.start();
        QList<int> marks;
        int first = 0;
        for (int n = 1; n <= 16; ++n) {
            const QList<Call> calls = run.step();
            const QList<Call> drawn = colouredCarts(calls, kCart2Colour);
            if (!first && !drawn.isEmpty())
                first = n;
            QCOMPARE(drawn.isEmpty(), n < firstDrawn);
            // Written on every tick, started or not.
            // x = 2 (t - t0), before t0 too; the ruler runs from 0 to where
            // cart 2 ends, 2 (1 - t0), over 0.1 W ... 0.9 W.
            const double t0 = startTime / 10.0;
            QCOMPARE(run.s.XCarro2, 0.1 * W + 0.8 * W * (2 * (run.s.Tiempo - t0)) / (2 * (1 - t0)));
            COMPARE_EXACTLY(run.s.VelocidadCarro2, 2.0);
            for (const Call& c : calls)
                if (c.kind == Call::Circle && fakes::sameColour(c.colour, kCart2Colour)) {
                    marks << n;
                    QCOMPARE(c.x1, double(float(drawn[0].x1)));
                    QCOMPARE(c.y1, double(float(0.93 * H)));
                    QCOMPARE(c.x2, 30.0);
                }
        }
        QCOMPARE(first, firstDrawn);
        QCOMPARE(marks, markTicks);
    }

    void cartStartingAfterTheFinalTimeIsNeverDrawn()
    {
        Run run(kTurningCart, CartValues{0, 10, 40, 0}, 30);
        run.start();
        double lastX = run.s.XCarro2;
        for (int n = 1; n <= 121; ++n) {
            QVERIFY(colouredCarts(run.step(), kCart2Colour).isEmpty());
            QVERIFY(run.s.XCarro2 != lastX);
            lastX = run.s.XCarro2;
        }
    }

    // A cart nearly at rest, -0.05 <= v <= 0.05, wipes its strip.
    void stripClearedNearRest_data()
    {
        QTest::addColumn<CartValues>("cart");
        QTest::addColumn<int>("tick");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("cleared");
        // 0.1 - 2.0 * 0.025, -2.0 * 0.025 and 0.1 - 0.2 * 0.25 in double.
        QTest::newRow("exactly 0.05") << CartValues{0, 1, 0, -20} << 1 << 0.05 << true;
        QTest::newRow("exactly -0.05") << CartValues{0, 0, 0, -20} << 1 << -0.05 << true;
        QTest::newRow("just above 0.05") << CartValues{0, 1, 0, -2} << 10 << std::nextafter(0.05, 1.0) << false;
        QTest::newRow("at rest") << CartValues{5, 0, 0, 0} << 1 << 0.0 << true;
        QTest::newRow("moving") << CartValues{5, 10, 0, 0} << 1 << 1.0 << false;
    }
    void stripClearedNearRest()
    {
        QFETCH(CartValues, cart);
        QFETCH(int, tick);
        QFETCH(double, velocity);
        QFETCH(bool, cleared);
        Run run(cart, CartValues{10, 0, 0, 0}, 100);
        run.start();
        QList<Call> calls;
        for (int n = 1; n <= tick; ++n)
            calls = run.step();
        COMPARE_EXACTLY(run.s.VelocidadCarro1, velocity);
        bool strip = false;
        for (const Call& c : calls)
            strip |= c.kind == Call::Box && c.y1 == float(0.03 * H) && c.y2 == float(0.13 * H)
                     && c.x1 == float(0.05 * W) && c.x2 == float(0.95 * W);
        QCOMPARE(strip, cleared);
        // Cart 2 stands still all along: its strip goes on every tick.
        bool strip2 = false;
        for (const Call& c : calls)
            strip2 |= c.kind == Call::Box && c.y1 == float(0.9 * H) && c.y2 == float(0.98 * H);
        QVERIFY(strip2);
    }

    // What Picture1 is said to show: once when a start is done, once when the
    // run ends, and only the carts that a tick of this run drew.
    void sceneDescriptions_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<int>("finalTime");
        QTest::addColumn<int>("ticksBeforeStop"); // -1: to its end
        QTest::addColumn<QStringList>("told");
        QTest::newRow("cart 2 starts after the end")
            << CartValues{-5, 10, 0, 0} << CartValues{5, 0, 20, 0} << 10 << -1
            << QStringList{"Simulación en curso. Regla de -5.0 a 5.0.",
                           "Regla de -5.0 a 5.0. Carro 1 (rojo) en -4.0, hacia la derecha."};
        QTest::newRow("stopped before the first tick")
            << kTurningCart << CartValues{} << 30 << 0
            << QStringList{"Simulación en curso. Regla de 0.0 a 2.0.",
                           "Regla de 0.0 a 2.0. Ningún carro sobre la pista."};
        QTest::newRow("cart 2 backing, stopped at 0.5")
            << CartValues{} << CartValues{10, -30, 0, 0} << 50 << 20
            << QStringList{"Simulación en curso. Regla de -5.0 a 10.0.",
                           "Regla de -5.0 a 10.0. Carro 1 (rojo) en 0.0, hacia la izquierda. "
                           "Carro 2 (azul) en 8.5, hacia la izquierda."};
        QTest::newRow("empty range") << CartValues{} << CartValues{} << 30 << -1
                                     << QStringList{
                                            "La simulación no comenzó: los carros no cubren ninguna distancia."};
    }
    void sceneDescriptions()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(int, finalTime);
        QFETCH(int, ticksBeforeStop);
        QFETCH(QStringList, told);
        Run run(cart1, cart2, finalTime);
        run.start();
        run.runOrStopAfter(ticksBeforeStop);
        QCOMPARE(run.told, told);
    }

    // After a run: where each cart turned and where the carts first met,
    // from the law of motion, within the part of the run that was animated.
    void turnsAndMeetingsAreTold_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<int>("finalTime");
        QTest::addColumn<int>("ticksBeforeStop"); // -1: to its end
        QTest::addColumn<QString>("finished");
        // Cart 1 meets cart 2 where 2t - t^2/2 = 1, at t = 2 - sqrt(2); it
        // turns at 2.0 at t = 2 and ends at x(3.025) = 1.4746875.
        QTest::newRow("a turn and a meeting")
            << kTurningCart << CartValues{1, 0, 0, 0} << 30 << -1
            << "Regla de 0.0 a 2.0. Carro 1 (rojo) en 1.5, hacia la izquierda. Carro 1 (rojo) dio la vuelta en 2.0 "
               "en t = 2.00. Carro 2 (azul) en 1.0, hacia la izquierda. Los carros coincidieron en 1.0 en t = 0.59.";
        QTest::newRow("stopped before the turn")
            << kTurningCart << CartValues{1, 0, 0, 0} << 30 << 40
            << "Regla de 0.0 a 2.0. Carro 1 (rojo) en 1.5, hacia la derecha. Carro 2 (azul) en 1.0, hacia la "
               "izquierda. Los carros coincidieron en 1.0 en t = 0.59.";
        // v = 1.0, a = -1.0: at rest at 1.0, which the 40th tick's clock,
        // 1.0000000000000004, has just passed.
        QTest::newRow("a turn at the last tick")
            << CartValues{0, 10, 0, -10} << CartValues{-1, 0, 0, 0} << 10 << -1
            << "Regla de -1.0 a 0.5. Carro 1 (rojo) en 0.5, hacia la izquierda. Carro 1 (rojo) dio la vuelta en 0.5 "
               "en t = 1.00. Carro 2 (azul) en -1.0, hacia la izquierda.";
        // v = -1.0, a = 1.0: back at 0 by the end, x(2.025) = 0.0253125.
        QTest::newRow("cart 2 turns from backing")
            << CartValues{3, 0, 0, 0} << CartValues{0, -10, 0, 10} << 20 << -1
            << "Regla de -0.5 a 3.0. Carro 1 (rojo) en 3.0, hacia la izquierda. Carro 2 (azul) en 0.0, hacia la "
               "derecha. Carro 2 (azul) dio la vuelta en -0.5 en t = 1.00.";
        QTest::newRow("setting off from rest is no turn")
            << CartValues{0, 0, 0, 10} << CartValues{-1, 0, 0, 0} << 10 << 40
            << "Regla de -1.0 a 0.5. Carro 1 (rojo) en 0.5, hacia la derecha. Carro 2 (azul) en -1.0, hacia la "
               "izquierda.";
        QTest::newRow("a cart at rest all along")
            << CartValues{3, 0, 0, 0} << CartValues{0, 10, 0, 0} << 20 << 40
            << "Regla de 0.0 a 3.0. Carro 1 (rojo) en 3.0, hacia la izquierda. Carro 2 (azul) en 1.0, hacia la "
               "derecha.";
        QTest::newRow("carts that start at the same place")
            << CartValues{2, 10, 0, 0} << CartValues{2, -10, 0, 0} << 10 << 40
            << "Regla de 1.0 a 3.0. Carro 1 (rojo) en 3.0, hacia la derecha. Carro 2 (azul) en 1.0, hacia la "
               "izquierda. Los carros coincidieron en 2.0 en t = 0.00.";
        QTest::newRow("identical motions")
            << CartValues{-2, 10, 0, 0} << CartValues{-2, 10, 0, 0} << 10 << -1
            << "Regla de -2.0 a -1.0. Carro 1 (rojo) en -1.0, hacia la derecha. Carro 2 (azul) en -1.0, hacia la "
               "derecha. Los carros estuvieron juntos desde -2.0 en t = 0.00.";
        // Cart 1 passes 1 at t = 1, before cart 2 starts there at t = 2.
        QTest::newRow("a meeting before a start time does not count")
            << CartValues{0, 10, 0, 0} << CartValues{1, 0, 20, 0} << 30 << -1
            << "Regla de 0.0 a 3.0. Carro 1 (rojo) en 3.0, hacia la derecha. Carro 2 (azul) en 1.0, hacia la "
               "izquierda.";
        QTest::newRow("cart 2 starts where cart 1 is")
            << CartValues{0, 10, 0, 0} << CartValues{2, 0, 20, 0} << 30 << -1
            << "Regla de 0.0 a 3.0. Carro 1 (rojo) en 3.0, hacia la derecha. Carro 2 (azul) en 2.0, hacia la "
               "izquierda. Los carros coincidieron en 2.0 en t = 2.00.";
        QTest::newRow("stopped before the meeting")
            << kTurningCart << CartValues{1, 0, 0, 0} << 30 << 20
            << "Regla de 0.0 a 2.0. Carro 1 (rojo) en 0.9, hacia la derecha. Carro 2 (azul) en 1.0, hacia la "
               "izquierda.";
    }
    void turnsAndMeetingsAreTold()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(int, finalTime);
        QFETCH(int, ticksBeforeStop);
        QFETCH(QString, finished);
        Run run(cart1, cart2, finalTime);
        run.start();
        run.runOrStopAfter(ticksBeforeStop);
        QCOMPARE(run.told.last(), finished);
    }

    void stopUnlocksAndKeepsTheRun()
    {
        Run run(kTurningCart, CartValues{}, 30);
        run.start();
        for (int n = 0; n < 10; ++n)
            run.step();
        const RunState before = run.s;
        const QString clock = run.panel.clockText;
        run.scene.calls.clear();
        stopRun(run.panel);
        QVERIFY(!run.panel.Timer1.Enabled);
        QVERIFY(!run.panel.locked);
        QVERIFY(run.scene.calls.isEmpty());
        QCOMPARE(run.panel.clockText, clock);
        COMPARE_EXACTLY(run.s.XCarro1, before.XCarro1);
        COMPARE_EXACTLY(run.s.Tiempo, before.Tiempo);

        // The next start erases the carts where the last tick drew them.
        run.start();
        const QList<Call> erases = colouredCarts(run.scene.calls, kBackground);
        QCOMPARE(erases.size(), 2);
        QCOMPARE(erases[0].kind, Call::Derecho); // it was moving right
        COMPARE_EXACTLY(erases[0].x1, before.XCarro1);
        QCOMPARE(erases[1].kind, Call::Izquierdo); // cart 2 at rest
        COMPARE_EXACTLY(erases[1].x1, before.XCarro2);
        COMPARE_EXACTLY(run.s.Tiempo, 0.0);
    }

    // The run's owner says what each step changed, which is all that the
    // window shows again.
    void simulatorSaysWhatChanged()
    {
        constexpr unsigned kRunning = Simulator::Running;
        constexpr unsigned kClock = Simulator::Clock;
        constexpr unsigned kDescription = Simulator::Description;
        Simulator simulator;
        RecordingScene scene;

        // An empty range: Timer1 takes its interval but stays off. The same
        // words are told again on the next such start.
        QCOMPARE(simulator.start(ScrollBars(), scene), kRunning | kDescription);
        QCOMPARE(simulator.start(ScrollBars(), scene), kDescription);
        QVERIFY(!simulator.running());

        ScrollBars p(kTurningCart, CartValues{}, 10);
        QCOMPARE(simulator.start(p, scene), kRunning | kDescription);
        QVERIFY(simulator.running());
        QVERIFY(simulator.panel().locked);
        // The run took the values: the window's bars are no longer read.
        p.set(CartValues{}, CartValues{}, 0);
        int ticks = 0;
        unsigned changed;
        while ((changed = simulator.tick(scene)) == kClock)
            ++ticks;
        QCOMPARE(ticks, 40);
        QCOMPARE(changed, kRunning | kDescription);
        QVERIFY(!simulator.running());
        QVERIFY(!simulator.panel().locked);
        QCOMPARE(simulator.panel().clockText, QStringLiteral("1.00"));
        // Cart 1 at 2 * 1 - 1 / 2 = 1.5, still going right; cart 2 never
        // left 0, where both were at the start.
        QCOMPARE(simulator.panel().sceneDescription,
                 QStringLiteral("Regla de 0.0 a 1.5. Carro 1 (rojo) en 1.5, hacia la derecha. Carro 2 (azul) en 0.0, "
                                "hacia la izquierda. Los carros coincidieron en 0.0 en t = 0.00."));
        // Idle, a stop changes nothing.
        QCOMPARE(simulator.stop(), 0u);

        // Stopped during a run, the run is told as it was left.
        QCOMPARE(simulator.start(ScrollBars(kTurningCart, CartValues{}, 30), scene), kRunning | kDescription);
        QCOMPARE(simulator.tick(scene), kClock);
        QCOMPARE(simulator.stop(), kRunning | kDescription);
        QVERIFY(!simulator.running());
        COMPARE_EXACTLY(simulator.state().Tiempo, 0.025);
    }
};

QTEST_APPLESS_MAIN(TestRun)
#include "tst_run.moc"
