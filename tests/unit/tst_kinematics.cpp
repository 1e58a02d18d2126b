// SPDX-License-Identifier: GPL-3.0-or-later
// The law of motion, the range of a run and the screen mapping.
#include "simulation/kinematics.h"
#include "support/fakes.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace zefira;
using fakes::CartValues;
using fakes::ScrollBars;

// Lets CartValues serve as a column of the data tables. The values are x0, v, t0 and a in that
// order; x0 is in whole units, the other three in tenths, so {0, 20, 0, -10} means v = 2.0 and a =
// -1.0.
Q_DECLARE_METATYPE(CartValues)

class TestKinematics : public QObject {
    Q_OBJECT
private slots:
    // The final time is in tenths as well, while the expected positions are in units. A cart given
    // as CartValues{} stands at 0 and so keeps 0 within the common range.
    void rangeOfARun_data()
    {
        QTest::addColumn<CartValues>("cart1");
        QTest::addColumn<CartValues>("cart2");
        QTest::addColumn<int>("finalTime");
        QTest::addColumn<double>("final1");
        QTest::addColumn<double>("final2");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("minimo");

        QTest::newRow("all zero: empty range") << CartValues{} << CartValues{} << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        // 5 + 1.5 * 2
        QTest::newRow("no acceleration") << CartValues{5, 15, 0, 0} << CartValues{} << 20 << 8.0 << 0.0 << 8.0 << 0.0;
        // Turns at its start time 1.0, at x0: 3 + (2/2) * 2^2 at the end.
        QTest::newRow("at rest, accelerating: turns at x0")
            << CartValues{3, 0, 10, 20} << CartValues{3, 0, 0, 0} << 30 << 7.0 << 3.0 << 7.0 << 3.0;
        // -10 + 2 + 2
        QTest::newRow("velocity and acceleration of one sign")
            << CartValues{-10, 10, 0, 10} << CartValues{-10, 0, 0, 0} << 20 << -6.0 << -10.0 << -6.0 << -10.0;
        // The turn would come at -v/a = 2.0, after the end at 1.0, so the end itself is the
        // maximum: 2 - 0.5 = 1.5.
        QTest::newRow("turns after the final time")
            << CartValues{0, 20, 0, -10} << CartValues{} << 10 << 1.5 << 0.0 << 1.5 << 0.0;
        // The same cart, now run to 3.0, ends at 6 - 4.5 = 1.5 again, but has been at 2.0 on the
        // way. The end points alone would miss that maximum.
        QTest::newRow("turns within the run at 2.0")
            << CartValues{0, 20, 0, -10} << CartValues{} << 30 << 1.5 << 0.0 << 2.0 << 0.0;
        // The start time is 2.0 and the end 1.0, so the formula runs with d = -1 and gives -1.0.
        // The cart is not held at x0 until it starts, and the minimum follows.
        QTest::newRow("starts after the final time")
            << CartValues{0, 10, 20, 0} << CartValues{} << 10 << -1.0 << 0.0 << 0.0 << -1.0;
        // Cart 2 from 10 at 0.5 with -3.0 and 2.0: turns at 10 - 9/4 = 7.75 when
        // the clock is 2.0, ends at 10 - 10.5 + 12.25 = 11.75 at 4.0.
        QTest::newRow("cart 2 turns within the run")
            << CartValues{} << CartValues{10, -30, 5, 20} << 40 << 0.0 << 11.75 << 11.75 << 0.0;
        // Cart 1 ends at -15 + 6 - 4.5 = -13.5 after turning at -13, which is the common maximum.
        // Cart 2 stands at -20 and gives the minimum.
        QTest::newRow("both carts, cart 2 sets the minimum")
            << CartValues{-15, 20, 0, -10} << CartValues{-20, 0, 0, 0} << 30 << -13.5 << -20.0 << -13.0 << -20.0;
    }
    void rangeOfARun()
    {
        QFETCH(CartValues, cart1);
        QFETCH(CartValues, cart2);
        QFETCH(int, finalTime);
        QFETCH(double, final1);
        QFETCH(double, final2);
        QFETCH(double, maximo);
        QFETCH(double, minimo);
        const ScrollBars p(cart1, cart2, finalTime);
        RunState s;
        computeRange(s, p);
        // The comparisons allow no tolerance, so a change in the order of the arithmetic can fail
        // here even where the formula stays right.
        COMPARE_EXACTLY(s.PosicionInicial1, cart1.x0);
        COMPARE_EXACTLY(s.PosicionInicial2, cart2.x0);
        COMPARE_EXACTLY(s.PosicionFinal1, final1);
        COMPARE_EXACTLY(s.PosicionFinal2, final2);
        COMPARE_EXACTLY(s.Maximo, maximo);
        COMPARE_EXACTLY(s.Minimo, minimo);
    }

    // A turn counts from the start time up to and including the final time, and needs an
    // acceleration. In rows that do not reverse, the position is not compared.
    void reversalWithinTheRun_data()
    {
        QTest::addColumn<CartValues>("cart");
        QTest::addColumn<int>("finalTime");
        QTest::addColumn<bool>("reverses");
        QTest::addColumn<double>("position");
        QTest::newRow("no acceleration") << CartValues{0, 20, 0, 0} << 100 << false << 0.0;
        QTest::newRow("same signs") << CartValues{0, 20, 0, 10} << 100 << false << 0.0;
        QTest::newRow("same signs, negative") << CartValues{0, -20, 0, -10} << 100 << false << 0.0;
        QTest::newRow("turns after the final time") << CartValues{0, 20, 0, -10} << 10 << false << 0.0;
        QTest::newRow("turns before the final time") << CartValues{0, 20, 0, -10} << 30 << true << 2.0;
        // The turn at 2.0 coincides with the final time, and the tie counts as a reversal.
        QTest::newRow("turns exactly at the final time") << CartValues{0, 20, 0, -10} << 20 << true << 2.0;
        // -v/a = 0.3 and T = 0.3 are the same quotient of whole numbers;
        // 4 - 0.09 / -2.
        QTest::newRow("tie at 0.3") << CartValues{4, 3, 0, -10} << 3 << true << 4.045;
        QTest::newRow("just short of 0.3") << CartValues{4, 3, 0, -10} << 2 << false << 4.045;
        // With v = 0 the turn falls on the start time, 4.0, which is also the final time. Both
        // limits are met, and the turning position is x0 itself.
        QTest::newRow("at rest, turns at its start time") << CartValues{7, 0, 40, -30} << 40 << true << 7.0;
        QTest::newRow("at rest, starts after the final time") << CartValues{7, 0, 50, -30} << 40 << false << 7.0;
        // -100 - (-100)^2 / (20 * 50) = -110
        QTest::newRow("the extreme values") << CartValues{-100, -100, 0, 50} << 100 << true << -110.0;
    }
    void reversalWithinTheRun()
    {
        QFETCH(CartValues, cart);
        QFETCH(int, finalTime);
        QFETCH(bool, reverses);
        QFETCH(double, position);
        const ScrollBars p(cart, CartValues{}, finalTime);
        QCOMPARE(reversesWithinRun(p, kCart1), reverses);
        // The position is asked for only when there is a turn: without acceleration the quotient
        // v/a does not exist.
        if (reverses)
            COMPARE_EXACTLY(reversalPosition(p, kCart1), position);
    }

    // One RunState serves two runs in a row. The turning position of the first stays in it, so the
    // range must be built from whether the present run reverses, not from the value found there.
    void reversalOfAnEarlierRunNoLongerCounts()
    {
        ScrollBars p(CartValues{0, 20, 0, -10}, CartValues{}, 30);
        RunState s;
        computeRange(s, p);
        COMPARE_EXACTLY(s.PosicionRetorno1, 2.0);
        COMPARE_EXACTLY(s.Maximo, 2.0);

        // The end at 1.0 now comes before the turn at 2.0. If the old turning position still
        // counted, the maximum would be 2.0 instead of 1.5.
        p.set(CartValues{0, 20, 0, -10}, CartValues{}, 10);
        computeRange(s, p);
        COMPARE_EXACTLY(s.PosicionRetorno1, 2.0); // left as it was
        COMPARE_EXACTLY(s.Maximo1, 1.5);
        COMPARE_EXACTLY(s.Maximo, 1.5);
        COMPARE_EXACTLY(s.Minimo, 0.0);
    }

    // The clock is given in units of time, not in tenths, and is measured against the cart's start
    // time: d = t - t0.
    void lawOfMotionAtAnyClock_data()
    {
        QTest::addColumn<CartValues>("cart");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("v");
        QTest::newRow("at the start") << CartValues{3, 20, 10, -10} << 1.0 << 3.0 << 2.0;
        // d = 2: 3 + 2*2 - 0.5*4
        QTest::newRow("two later") << CartValues{3, 20, 10, -10} << 3.0 << 5.0 << 0.0;
        // d = -1: before the start the formula still holds.
        QTest::newRow("before the start") << CartValues{3, 20, 10, -10} << 0.0 << 0.5 << 3.0;
        // A clock finer than a tenth must not be rounded: 4 * 0.025^2 / 2 = 0.00125, and the
        // velocity is 4 * 0.025 = 0.1.
        QTest::newRow("clock 0.025, from rest") << CartValues{0, 0, 0, 40} << 0.025 << 0.00125 << 0.1;
    }
    void lawOfMotionAtAnyClock()
    {
        QFETCH(CartValues, cart);
        QFETCH(double, t);
        QFETCH(double, x);
        QFETCH(double, v);
        // The cart under test is cart 2, with cart 1 all zero, so reading the wrong cart's values
        // would show.
        const ScrollBars p(CartValues{}, cart, 100);
        // Decimal fractions such as 0.1 have no exact double, hence a tolerance in the order of
        // the last digits.
        QVERIFY(qAbs(position(p, kCart2, t) - x) < 1e-15);
        QVERIFY(qAbs(velocity(p, kCart2, t) - v) < 1e-15);
    }

    // The minimum of the range maps to a tenth of the width, the maximum to nine tenths, and the
    // rest linearly between and beyond them.
    void screenMapping_data()
    {
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::newRow("0 to 2") << 0.0 << 2.0;
        QTest::newRow("-1.5 to 2") << -1.5 << 2.0;
        QTest::newRow("-110 to 100") << -110.0 << 100.0;
        // The range is just 0.1 wide at a distance of 99, so subtracting nearly equal numbers
        // magnifies rounding errors, which must still stay within the tolerance.
        QTest::newRow("narrow, far out") << 99.0 << 99.1;
    }
    void screenMapping()
    {
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        RunState s;
        s.Minimo = minimo;
        s.Maximo = maximo;
        const double W = fakes::kW;
        const double tolerance = 1e-9 * W;
        QVERIFY(qAbs(screenX(s, fakes::kW, minimo) - 0.1 * W) < tolerance);
        QVERIFY(qAbs(screenX(s, fakes::kW, maximo) - 0.9 * W) < tolerance);
        QVERIFY(qAbs(screenX(s, fakes::kW, (minimo + maximo) / 2) - 0.5 * W) < tolerance);
        // An eighth of the range past the maximum adds 0.8 W / 8 and lands at the full width W.
        // Positions outside the range are carried on, not held at its ends.
        const double beyond = maximo + (maximo - minimo) / 8;
        QVERIFY(screenX(s, fakes::kW, beyond) > 0.9 * W + tolerance);
        QVERIFY(screenX(s, fakes::kW, minimo - 1) < 0.1 * W);
        // One third of the way must lie left of two thirds: the screen position grows with the
        // position.
        QVERIFY(screenX(s, fakes::kW, minimo + (maximo - minimo) / 3)
                < screenX(s, fakes::kW, maximo - (maximo - minimo) / 3));
    }

    void screenMappingRoundsAsWritten()
    {
        // (0.3 * 8364) / 3.5 + (1045.5 * 2 - 9409.5 * -1.5) / 3.5, each step
        // in double, on a surface 10455 twips wide: 5346.98571428571..., the
        // double 0x1.4e2fc57c57c58p+12.
        RunState s;
        s.Minimo = -1.5;
        s.Maximo = 2.0;
        // The hexadecimal literal names one double to the last bit. A form that is equal on paper,
        // such as subtracting the minimum before scaling, may round differently and fail here.
        COMPARE_EXACTLY(screenX(s, 10455.0f, 0.3), 0x1.4e2fc57c57c58p+12);
    }

    void rows()
    {
        // 0.35 and 0.9 of a surface 3495 twips high.
        COMPARE_EXACTLY(rowY(kCart1, fakes::kH), 1223.25);
        // Screen y grows downwards, so the larger value puts cart 2 below cart 1.
        COMPARE_EXACTLY(rowY(kCart2, fakes::kH), 3145.5);
    }

    // Over a grid of parameters, every position that a cart passes through
    // between its start and the final time lies within its range, and the
    // range reaches no further than the motion does.
    void rangeHoldsTheWholeMotion()
    {
        const int positions[] = {-100, -7, 0, 45};
        const int velocities[] = {-100, -35, -1, 0, 20, 100};
        const int accelerations[] = {-50, -10, -3, 0, 7, 50};
        const int startTimes[] = {0, 15, 100};
        const int finalTimes[] = {0, 10, 37, 100};
        // One cart moving, the other standing at the same x0.
        auto check = [](int cartNumber, int x0, int v, int a, int t0, int tf) {
            const CartValues moving{x0, v, t0, a};
            // Standing at x0, the other cart adds no point that the moving one lacks, so the
            // common range must equal that of the single motion.
            const CartValues other{x0, 0, 0, 0};
            // The same values are tried in either place, so both carts' calculations are covered.
            const ScrollBars p = cartNumber == 1 ? ScrollBars(moving, other, tf) : ScrollBars(other, moving, tf);
            RunState s;
            computeRange(s, p);
            // x(t) = x0 + v d + a d^2 / 2, worked out here on its own.
            auto at = [&](double t) {
                const double d = t - t0 / 10.0;
                return x0 + (v / 10.0) * d + (a / 10.0) * d * d / 2;
            };
            // Starts from the position at the final time, so that the lowest and highest are real
            // positions before the samples widen them.
            double lowest = at(tf / 10.0);
            double highest = lowest;
            const int steps = 400;
            for (int i = 0; i <= steps; ++i) {
                // Divides the time from start to end evenly: for t0 = 15 and tf = 37, step 200 of
                // 400 is 1.5 + 2.2 / 2 = 2.6.
                const double t = t0 / 10.0 + (tf - t0) / 10.0 * i / steps;
                lowest = std::min(lowest, at(t));
                highest = std::max(highest, at(t));
            }
            // The samples can step over the exact turning point, so it is added when it lies
            // within the run. The tenths cancel in v / a: -20 / -10 is 2.0 units of time. Zero
            // acceleration has no turn and must not reach the division.
            if (a != 0) {
                const double turn = t0 / 10.0 - double(v) / a;
                if (turn >= t0 / 10.0 && turn <= tf / 10.0) {
                    lowest = std::min(lowest, at(turn));
                    highest = std::max(highest, at(turn));
                }
            }
            // The positions here are summed in their own order, so the last digits may differ from
            // those of computeRange.
            const double slack = 1e-9;
            const QString values
                = QStringLiteral("cart %1: %2 %3 %4 %5 %6").arg(cartNumber).arg(x0).arg(v).arg(a).arg(t0).arg(tf);
            QVERIFY2(lowest >= s.Minimo - slack && highest <= s.Maximo + slack, qPrintable(values));
            // Containment alone would let a range that is too wide pass; this also requires its
            // ends to be reached.
            QVERIFY2(qAbs(lowest - s.Minimo) < slack && qAbs(highest - s.Maximo) < slack,
                     qPrintable("extremes of " + values));
        };
        int checked = 0;
        for (int cartNumber = 1; cartNumber <= 2; ++cartNumber)
            for (int x0 : positions)
                for (int v : velocities)
                    for (int a : accelerations)
                        for (int t0 : startTimes)
                            for (int tf : finalTimes)
                                if (t0 <= tf) {
                                    // Runs that end before the moving cart starts are left out, as
                                    // the samples would go backwards in time. They have a row of
                                    // their own in rangeOfARun_data.
                                    check(cartNumber, x0, v, a, t0, tf);
                                    // A failed QVERIFY2 returns from the lambda alone, so the
                                    // loops must ask for the failure and stop themselves.
                                    if (QTest::currentTestFailed())
                                        return;
                                    ++checked;
                                }
        // Guards against a grid that checks next to nothing: 4 * 6 * 6 values with 7 pairs of
        // times and 2 carts make 2016 runs.
        QVERIFY(checked > 1000);
    }
};

// These tests are plain arithmetic, so no application object is made.
QTEST_APPLESS_MAIN(TestKinematics)
#include "tst_kinematics.moc"
