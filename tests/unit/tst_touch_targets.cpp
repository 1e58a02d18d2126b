// SPDX-License-Identifier: GPL-3.0-or-later
// Taps beside the small controls: a finger's tap near a scroll bar's arrow
// works the arrow, as a click on it would; a mouse click there does nothing.
#include "support/controls.h"
#include "ui/access/touch_targets.h"
#include "ui/forms/program_setup.h"

#include <QTest>

using namespace controls;

namespace {

// The simulator window's places in logical pixels: Velocidad 1's scroll bar
// (HScroll3) at (144, 64), 73 x 17; Posición Inicial 1's (HScroll1) at
// (144, 24); each arrow is as wide as the bar is high.
constexpr int kBarLeft = 144;
constexpr int kBarRight = 144 + 73 - 1;
constexpr int kRow1Bottom = 24 + 17 - 1;
constexpr int kRow3Top = 64;
constexpr int kRow3Bottom = 64 + 17 - 1;

} // namespace

class TestTouchTargets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zefira::setUpProgram(); }
    void cleanup() { zefira::TouchTargets::install().setRadius(zefira::TouchTargets::kDefaultRadius); }

    void aTapBesideAControlWorksIt_data()
    {
        QTest::addColumn<QPoint>("tap");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("hscroll1");
        QTest::addColumn<int>("hscroll3");
        QTest::newRow("on the right arrow") << QPoint(kBarRight - 4, kRow3Top + 8) << 12.0 << 0 << 1;
        QTest::newRow("4 px above the right arrow") << QPoint(kBarRight - 4, kRow3Top - 4) << 12.0 << 0 << 1;
        QTest::newRow("4 px below the right arrow") << QPoint(kBarRight - 4, kRow3Bottom + 4) << 12.0 << 0 << 1;
        QTest::newRow("6 px left of the left arrow") << QPoint(kBarLeft - 6, kRow3Top + 8) << 12.0 << 0 << -1;
        QTest::newRow("below the bar above, nearer to it") << QPoint(kBarRight - 4, kRow1Bottom + 11) << 12.0 << 1 << 0;
        QTest::newRow("halfway between two bars")
            << QPoint(kBarRight - 4, (kRow1Bottom + kRow3Top) / 2) << 12.0 << 0 << 0;
        QTest::newRow("on the caption, far from the bar") << QPoint(60, kRow3Top + 8) << 12.0 << 0 << 0;
        QTest::newRow("13 px left, beyond the reach") << QPoint(kBarLeft - 13, kRow3Top + 8) << 12.0 << 0 << 0;
        QTest::newRow("13 px left, a wider reach") << QPoint(kBarLeft - 13, kRow3Top + 8) << 14.0 << 0 << -1;
    }
    void aTapBesideAControlWorksIt()
    {
        QFETCH(QPoint, tap);
        QFETCH(qreal, radius);
        QFETCH(int, hscroll1);
        QFETCH(int, hscroll3);
        zefira::TouchTargets::install().setRadius(radius);
        zefira::Form1 title;
        title.showCentred();
        zefira::Form2& form = openSimulator(title);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        static QPointingDevice* finger = QTest::createTouchDevice();
        QTest::touchEvent(&form, finger).press(0, tap, &form);
        QTest::touchEvent(&form, finger).release(0, tap, &form);
        QCOMPARE(scrollBar(form, 1)->value(), hscroll1);
        QCOMPARE(scrollBar(form, 3)->value(), hscroll3);
        // It takes the focus, and its echo follows, as after a click on the
        // arrow.
        if (hscroll1 != 0 || hscroll3 != 0)
            QCOMPARE(form.focusWidget(), scrollBar(form, hscroll1 != 0 ? 1 : 3));
        QCOMPARE(textBox(form, 3)->text(), hscroll3 == 0 ? QStringLiteral("0") : QString::number(hscroll3 / 10.0));
    }

    void aMouseClickBesideAControlDoesNothing()
    {
        zefira::Form1 title;
        title.showCentred();
        zefira::Form2& form = openSimulator(title);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(kBarRight - 4, kRow3Top - 4));
        QCOMPARE(scrollBar(form, 3)->value(), 0);
    }

    void aTapNearADisabledBarIsForNoOne()
    {
        zefira::Form1 title;
        title.showCentred();
        zefira::Form2& form = openSimulator(title);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Cart 2 at 5 until 1.0: a run with a ruler.
        scrollBar(form, 2)->setValue(5);
        scrollBar(form, 7)->setValue(10);
        button(form, "Command1")->click();
        QVERIFY(!scrollBar(form, 3)->isEnabled());
        static QPointingDevice* finger = QTest::createTouchDevice();
        const QPoint tap(kBarRight - 4, kRow3Top - 4);
        QTest::touchEvent(&form, finger).press(0, tap, &form);
        QTest::touchEvent(&form, finger).release(0, tap, &form);
        QCOMPARE(scrollBar(form, 3)->value(), 0);
    }
};

QTEST_MAIN(TestTouchTargets)
#include "tst_touch_targets.moc"
