// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows: the switch between them, the parameter panel, the way out.
#include "support/background.h"
#include "support/controls.h"
#include "support/layout_table.h"
#include "ui/access/focus_edges.h"
#include "ui/forms/picture_box.h"
#include "ui/forms/program_setup.h"

#include <QLabel>
#include <QTest>

using zefira::Form1;
using zefira::Form2;

using namespace controls;

namespace {

// Collects the nine bars in number order, so index 0 is HScroll1. The widgets belong to the form:
// use the list only while the form lives.
QList<QScrollBar*> scrollBars(const Form2& form)
{
    QList<QScrollBar*> bars;
    // Nine bars face ten text boxes, because the clock Text8 has no bar. From there the numbers
    // shift by one: bar 8 echoes in box 9 and bar 9 in box 10.
    for (int n = 1; n <= 9; ++n)
        bars << scrollBar(form, n);
    return bars;
}
// Text1 ... Text10, the clock Text8 among them.
QList<QLineEdit*> echoBoxes(const Form2& form)
{
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 10; ++n)
        boxes << textBox(form, n);
    return boxes;
}
// Finds the picture by its type and its object name together, so a change of either in the form
// has to be followed here.
zefira::PictureBox* pictureBox(const Form2& form)
{
    return child<zefira::PictureBox>(form, QStringLiteral("Picture1"));
}
// Runs the event loop until something ends it; a guard ends it with 99 if
// nothing does within five seconds.
int runEventLoop()
{
    // A local timer, so it is gone when the function returns and a late timeout cannot end a later
    // event loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // Started before exec(), which blocks until the loop ends; the timeout is delivered inside
    // that loop.
    guard.start(5000);
    // Hands back the exit code: 0 for an ordinary quit, 99 when the guard had to step in. Callers
    // compare it with 0, so a program that fails to end shows up as a failed check, not as a hang.
    return QCoreApplication::exec();
}

} // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the test of the same name. A test that needs windows builds its own Form1 on the stack and
// reaches the simulator through it, so no window state passes from one test or row to the next.
class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zefira::setUpProgram(); }
    // Runs after each test and each data row, also after a failed one. scrollBarEchoesItsValue()
    // makes a Spanish locale the default; left in place, it would turn the decimal points that
    // later tests expect into commas.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The browser has no system face: the ruler's numbers are drawn in the
    // face the page brings for them, Qt's own default there, not in one of
    // the windows' faces that the font matcher would fall back to.
    void surfaceDrawsInItsOwnFace()
    {
#ifndef __EMSCRIPTEN__
        // QSKIP returns from the test, so on the desktop nothing below it runs, though it still
        // has to compile.
        QSKIP("the desktop draws the surface in the system's face");
#endif
        Form1 title;
        title.showCentred();
        zefira::Form2& simulator = controls::openSimulator(title);
        const QFont surface = child<zefira::PictureBox>(simulator, "Picture1")->canvas().font();
        // QFontInfo tells the face that was really matched. The QFont's own family() would give
        // back just the name asked for, even where a fallback draws the text.
        QCOMPARE(QFontInfo(surface).family(), QStringLiteral("Bitstream Vera Sans"));
    }

    void titleWindowShowsFirst()
    {
        Form1 title;
        title.showCentred();
        QCOMPARE(title.windowTitle(), QStringLiteral("Bostel."));
        QCOMPARE(title.size(), QSize(725, 533));
        QCOMPARE(child<QLabel>(title, "Label2")->text(), QStringLiteral("\"Zefira\""));
        QCOMPARE(child<QLabel>(title, "Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(button(title, "Command1")->text(), QStringLiteral("Salir"));
        QCOMPARE(button(title, "Command2")->text(), QStringLiteral("Continuar"));
        QCOMPARE(title.focusWidget(), button(title, "Command1"));
        QCOMPARE(button(title, "Command1")->nextInFocusChain(), button(title, "Command2"));
        QVERIFY(button(title, "Command1")->font().bold() && button(title, "Command1")->font().italic());
        QVERIFY(!title.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!title.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The simulator is made when it is first opened, not together with the title window.
        QVERIFY(title.simulator() == nullptr);
        // The logo is drawn: its middle is the artwork's teal, not the window.
        const QImage logo = child<QLabel>(title, "Image1")->grab().toImage();
        // Sampled an eighth of the way across and halfway down. The place is worked out from the
        // grabbed image's own size, so it holds at any device pixel ratio.
        const QColor middle = logo.pixelColor(logo.width() / 8, logo.height() / 2);
        // Bounds on the channels instead of one exact colour leave room for scaling and smoothing
        // of the artwork; a failure prints the colour that was found.
        QVERIFY2(middle.green() > 150 && middle.blue() > 150 && middle.red() < 100, qPrintable(middle.name()));
    }

    void continuarShowsTheSimulatorIdle()
    {
        Form1 title;
        title.showCentred();
        Form2& form = openSimulator(title);
        QVERIFY(!title.isVisible());
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Bostel."));
        QCOMPARE(form.size(), QSize(725, 533));
        QCOMPARE(pictureBox(form)->geometry(), QRect(16, 280, 697, 233));
        // All ten boxes are checked, so the clock has to start at 0 as well.
        for (QLineEdit* text : echoBoxes(form))
            QCOMPARE(text->text(), QStringLiteral("0"));
        for (QScrollBar* bar : scrollBars(form)) {
            QVERIFY(bar->isEnabled());
            QCOMPARE(bar->value(), 0);
        }
        QVERIFY(button(form, "Command1")->isEnabled());
        QVERIFY(button(form, "Command2")->isEnabled());
        QVERIFY(!button(form, "Command3")->isEnabled());
        // Enabled and yet not running: with an interval of 0 the timer stays idle until a start
        // gives it a longer one.
        QVERIFY(timer(form)->isEnabled());
        QCOMPARE(timer(form)->interval(), 0);
        QVERIFY(!timer(form)->isRunning());
        QCOMPARE(form.focusWidget(), scrollBar(form, 1));
        QCOMPARE(pictureBox(form)->canvas().DrawWidth(), 2);
        QCOMPARE(pictureBox(form)->canvas().font().pointSizeF(), 15.0);
        const QImage& picture = pictureBox(form)->canvas().image();
        // Two opposite corners are read, so a fill that stops short of the right or bottom edge is
        // noticed.
        QCOMPARE(picture.pixelColor(0, 0), fakes::kCyan);
        QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), fakes::kCyan);
    }

    // Each bar as a user finds it: its caption, where it and its echo box
    // sit (the layout table's places), and what the echo shows after a step,
    // a large step and at each end.
    void scrollBarsHaveTheirRanges_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("echoBox");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("barAt");
        QTest::addColumn<QRect>("echoAt");
        QTest::addColumn<QStringList>("echoes"); // Right from 0, Page Down from 0, Home, End
        // Position bars echo their value as it is. The other bars count in tenths: a Page Down of
        // 2 on a velocity bar reads 0.2, and its lower end of -100 reads -10.
        const QStringList position{"1", "5", "-100", "100"};
        const QStringList velocity{"0.1", "0.2", "-10", "10"};
        const QStringList time{"0.1", "0.2", "0", "10"};
        const QStringList acceleration{"0.1", "0.2", "-5", "5"};
        // Takes the expected rectangles from the layout table by column and place, so a row here
        // names a spot in the panel and holds no coordinates. The captions go through fromUtf8
        // because some have accented letters.
        const auto row = [](const char* name, int bar, int echoBox, const char* caption, const char* column,
                            const char* place, const QStringList& echoes) {
            QTest::newRow(name) << bar << echoBox << QString::fromUtf8(caption) << fakes::scrollBarAt(column, place)
                                << fakes::echoBoxAt(column, place) << echoes;
        };
        row("HScroll1", 1, 1, "Posición Inicial 1", "left", "position", position);
        row("HScroll2", 2, 2, "Posición Inicial 2", "right", "position", position);
        row("HScroll3", 3, 3, "Velocidad 1", "left", "velocity", velocity);
        row("HScroll4", 4, 4, "Velocidad 2", "right", "velocity", velocity);
        row("HScroll5", 5, 5, "Tiempo Inicial 1", "left", "start", time);
        row("HScroll6", 6, 6, "Tiempo Inicial 2", "right", "start", time);
        row("HScroll7", 7, 7, "Tiempo Final", "left", "final", time);
        row("HScroll8", 8, 9, "Aceleración 1", "left", "acceleration", acceleration);
        row("HScroll9", 9, 10, "Aceleración 2", "right", "acceleration", acceleration);
    }
    void scrollBarsHaveTheirRanges()
    {
        QFETCH(int, bar);
        QFETCH(int, echoBox);
        QFETCH(QString, caption);
        QFETCH(QRect, barAt);
        QFETCH(QRect, echoAt);
        QFETCH(QStringList, echoes);
        Form1 title;
        Form2& form = openSimulator(title);
        QScrollBar* s = scrollBar(form, bar);
        QLineEdit* echo = textBox(form, echoBox);
        QCOMPARE(s->accessibleName(), caption);
        QCOMPARE(s->geometry(), barAt);
        QCOMPARE(echo->geometry(), echoAt);
        QTest::keyClick(s, Qt::Key_Right);
        QCOMPARE(echo->text(), echoes[0]);
        // Takes the step back to 0, so that Page Down is measured from 0. A position bar goes 1,
        // 0, 5; without this line it would echo 6.
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_PageDown);
        QCOMPARE(echo->text(), echoes[1]);
        QTest::keyClick(s, Qt::Key_Home);
        QCOMPARE(echo->text(), echoes[2]);
        QTest::keyClick(s, Qt::Key_End);
        QCOMPARE(echo->text(), echoes[3]);
    }

    void scrollBarEchoesItsValue_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("echoBox");
        QTest::addColumn<int>("value");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("echo");
        // The C locale writes a decimal point and the Spanish one a comma. Whole results such as 3
        // or -37 have no separator and must read the same in both.
        const QLocale c = QLocale::c();
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        QTest::newRow("position -37") << 1 << 1 << -37 << c << "-37";
        QTest::newRow("position -100") << 1 << 1 << -100 << c << "-100";
        QTest::newRow("position 100") << 2 << 2 << 100 << c << "100";
        QTest::newRow("velocity -100") << 3 << 3 << -100 << c << "-10";
        QTest::newRow("velocity -1") << 3 << 3 << -1 << c << "-0.1";
        QTest::newRow("velocity 7") << 4 << 4 << 7 << c << "0.7";
        QTest::newRow("start time 100") << 5 << 5 << 100 << c << "10";
        QTest::newRow("start time 25") << 6 << 6 << 25 << c << "2.5";
        QTest::newRow("final time 30") << 7 << 7 << 30 << c << "3";
        QTest::newRow("acceleration 50") << 8 << 9 << 50 << c << "5";
        QTest::newRow("acceleration -25") << 9 << 10 << -25 << c << "-2.5";
        QTest::newRow("comma: velocity 7") << 3 << 3 << 7 << spanish << "0,7";
        QTest::newRow("comma: acceleration -25") << 9 << 10 << -25 << spanish << "-2,5";
        QTest::newRow("comma: final time 30") << 7 << 7 << 30 << spanish << "3";
        QTest::newRow("comma: position -37") << 1 << 1 << -37 << spanish << "-37";
    }
    void scrollBarEchoesItsValue()
    {
        QFETCH(int, bar);
        QFETCH(int, echoBox);
        QFETCH(int, value);
        QFETCH(QLocale, locale);
        QFETCH(QString, echo);
        // Set before the windows are built, so that they live under this locale from the start.
        QLocale::setDefault(locale);
        Form1 title;
        Form2& form = openSimulator(title);
        // Typed text stands in the box first, to show that a change of the bar replaces whatever
        // is there. The rows use values other than 0, since a bar set to the value it already has
        // reports no change.
        textBox(form, echoBox)->setText(QStringLiteral("typed"));
        scrollBar(form, bar)->setValue(value);
        QCOMPARE(textBox(form, echoBox)->text(), echo);
        // The remaining nine boxes, the clock among them, must still show 0: a bar wired to a
        // wrong or a second box fails here.
        for (int other = 1; other <= 10; ++other)
            if (other != echoBox)
                QCOMPARE(textBox(form, other)->text(), QStringLiteral("0"));
    }

    // Plays a drag without a mouse: the thumb goes down, moves to 30 and is let go. Qt holds a
    // bar's value back during a drag when its tracking is off and takes over the thumb's position
    // at the release, where 30 tenths then read 3.
    void echoWaitsForTheReleasedThumb()
    {
        Form1 title;
        Form2& form = openSimulator(title);
        QScrollBar* bar = scrollBar(form, 3);
        bar->setSliderDown(true);
        bar->setSliderPosition(30);
        QCOMPARE(textBox(form, 3)->text(), QStringLiteral("0"));
        bar->setSliderDown(false);
        QCOMPARE(textBox(form, 3)->text(), QStringLiteral("3"));
    }

    // Tab goes through the panel as the old window did (the layout table's
    // Tab order): the top row, the picture and "Iniciar Movimiento", the bars
    // down the left and right, "Regresar", the echo boxes, "Detener
    // Movimiento", the accelerations' echo boxes and last their bars. Each
    // control is told by what it is and its name, as a screen reader says it.
    void tabOrderFollowsThePanel()
    {
        Form1 title;
        Form2& form = openSimulator(title);
        const QStringList expected = fakes::tabOrder();
        auto told = [](QWidget* w) {
            if (auto* b = qobject_cast<QPushButton*>(w))
                return "push button: " + b->text();
            // Whatever is neither a button, a bar nor a text box is told as an image. An
            // unexpected widget in the order therefore appears under that word with its accessible
            // name.
            const char* kind = qobject_cast<QScrollBar*>(w)  ? "scroll bar: "
                               : qobject_cast<QLineEdit*>(w) ? "text: "
                                                             : "image: ";
            return kind + w->accessibleName();
        };
        QStringList chain;
        QWidget* first = scrollBar(form, 1);
        QWidget* w = first;
        // The focus chain is a ring, so the walk ends when it is back at the first bar. The bound
        // on the size ends it too if it never gets back: it stops one entry beyond the expected
        // count, which is enough to make the comparison fail.
        do {
            // The ring also holds widgets that Tab passes over, such as labels. The test is on the
            // policy alone, not on whether the widget is enabled, so the disabled "Detener
            // Movimiento" still counts in the idle panel.
            if (w->focusPolicy() & Qt::TabFocus)
                chain << told(w);
            w = w->nextInFocusChain();
        } while (w != first && chain.size() <= expected.size());
        QCOMPARE(chain, expected);
    }

    void detenerWhileIdleChangesNothing()
    {
        Form1 title;
        Form2& form = openSimulator(title);
        // A copy, not a reference: a reference would follow the canvas, and the comparison at the
        // end would set the picture against itself.
        const QImage before = pictureBox(form)->canvas().image();
        // click() does nothing on a disabled button, so it has to be enabled before the stop can
        // be tried without a run.
        button(form, "Command3")->setEnabled(true); // as during a run
        button(form, "Command3")->click();
        QVERIFY(!button(form, "Command3")->isEnabled());
        QVERIFY(button(form, "Command1")->isEnabled());
        QVERIFY(!timer(form)->isRunning());
        QCOMPARE(pictureBox(form)->canvas().image(), before);
    }

    void regresarKeepsTheSimulatorAsItWas()
    {
        Form1 title;
        title.showCentred();
        Form2& form = openSimulator(title);
        scrollBar(form, 1)->setValue(12);
        scrollBar(form, 3)->setValue(20);
        scrollBar(form, 7)->setValue(10);
        button(form, "Command1")->click(); // a run begins
        QVERIFY(timer(form)->isRunning());
        textBox(form, 2)->setText(QStringLiteral("typed"));
        // The red box and the typed text are traces that neither a start nor an echo would
        // produce. If coming back built or loaded the form anew, they would be lost.
        pictureBox(form)->canvas().box(0, 0, 1500, 1500, Qt::red);
        // Copied while the run is on. No event loop turns between this line and the click on
        // "Regresar", so no tick can draw in between.
        const QImage picture = pictureBox(form)->canvas().image();

        button(form, "Command2")->click();
        QVERIFY(!form.isVisible());
        QVERIFY(title.isVisible());
        QVERIFY(!timer(form)->isRunning());
        QVERIFY(button(form, "Command1")->isEnabled());
        QVERIFY(!button(form, "Command3")->isEnabled());
        for (QScrollBar* bar : scrollBars(form))
            QVERIFY(bar->isEnabled());

        Form2& again = openSimulator(title);
        // Compares addresses: it has to be the same form, not a second one with equal contents.
        QCOMPARE(&again, &form);
        QVERIFY(form.isVisible());
        QVERIFY(!title.isVisible());
        // Load does not run again: the typed text and the echoes stay.
        QCOMPARE(textBox(form, 2)->text(), QStringLiteral("typed"));
        QCOMPARE(textBox(form, 1)->text(), QStringLiteral("12"));
        QCOMPARE(scrollBar(form, 3)->value(), 20);
        QCOMPARE(pictureBox(form)->canvas().image(), picture);
    }

    // Timer1 runs exactly while it is enabled with an interval above 0.
    void timerRunsOnlyWhenEnabledWithAnInterval_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running");
        QTest::newRow("as created: enabled, interval 0") << true << 0 << false;
        QTest::newRow("enabled, 100 ms") << true << 100 << true;
        QTest::newRow("disabled, 100 ms") << false << 100 << false;
        QTest::newRow("disabled, interval 0") << false << 0 << false;
    }
    void timerRunsOnlyWhenEnabledWithAnInterval()
    {
        QFETCH(bool, enabled);
        QFETCH(int, interval);
        QFETCH(bool, running);
        zefira::IntervalTimer timer;
        timer.set({enabled, interval});
        QCOMPARE(timer.isRunning(), running);
        // Switching it off and on again brings back the same interval.
        timer.setEnabled(false);
        QVERIFY(!timer.isRunning());
        timer.setEnabled(true);
        // Expects a run from the interval alone, not from the row's "running". The row "disabled,
        // 100 ms" is idle at first and runs here, because the interval was kept while the timer
        // was off; with an interval of 0 it stays idle even now.
        QCOMPARE(timer.isRunning(), interval > 0);
    }

    void everyWayOutEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("close the title window") << "close title";
        QTest::newRow("close the title window after a return") << "close title after return";
        QTest::newRow("close the simulator") << "close simulator";
        QTest::newRow("close the simulator during a run") << "close during run";
    }
    void everyWayOutEndsTheProgram()
    {
#ifdef __EMSCRIPTEN__
        QSKIP("In the browser the event loop never returns and the program's end ends the test: the page's test "
              "checks every way out");
#endif
        QFETCH(QString, way);
        Form1 title;
        title.showCentred();
        // Stays null for the two ways that never open the simulator, so later uses must go by the
        // way or check the pointer.
        Form2* form = nullptr;
        if (way != "Salir" && way != "close title") {
            form = &openSimulator(title);
            scrollBar(*form, 1)->setValue(5);
            // Bar 7 counts in tenths, so 100 is a final time of 10: long enough for the run to be
            // still on when the window closes.
            scrollBar(*form, 7)->setValue(100);
            button(*form, "Command1")->click();
        }
        if (way == "close title after return")
            button(*form, "Command2")->click();
        // Queued, not done at once: a request to quit made before exec() has no effect, and the
        // loop would then run until the guard ends it. The captures by reference hold because
        // these locals outlive runEventLoop().
        QTimer::singleShot(0, [&] {
            if (way == "Salir")
                button(title, "Command1")->click();
            else if (way.startsWith("close title"))
                title.close();
            else
                form->close();
        });
        QCOMPARE(runEventLoop(), 0);
        // The timer is read after the window was closed, so closing may hide the simulator but
        // must not delete it while the title window lives.
        if (form && way != "close title after return")
            QVERIFY(!timer(*form)->isRunning());
    }

    // Where Tab leaves a window for the page around it, in the browser: its
    // last control in the tab order, and Shift+Tab its first, passing over
    // what a run disables.
    void tabLeavesFromTheEdgesOfTheOrder_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("idle") << false << "HScroll1"
                              << "HScroll9";
        // A run disables the bars, which hold both ends of the idle order. The picture then comes
        // first, and the echo box of the last acceleration comes last.
        QTest::newRow("running") << true << "Picture1"
                                 << "Text10";
    }
    void tabLeavesFromTheEdgesOfTheOrder()
    {
        QFETCH(bool, running);
        QFETCH(QString, first);
        QFETCH(QString, last);
        Form1 title;
        title.showCentred();
        // The second argument picks the edge: true is the last control, where Tab leaves, and
        // false the first, where Shift+Tab leaves. A new title window has its focus on the first
        // button, so just the false edge holds.
        QVERIFY(zefira::focusAtEdge(title, false) && !zefira::focusAtEdge(title, true));
        Form2& form = openSimulator(title);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (running) {
            scrollBar(form, 1)->setValue(5);
            scrollBar(form, 7)->setValue(100);
            button(form, "Command1")->click();
        }
        // Asked for after the run has begun, since this list leaves out what is disabled at the
        // moment of the call.
        const QList<QWidget*> order = zefira::tabOrder(form);
        QCOMPARE(order.first()->objectName(), first);
        QCOMPARE(order.last()->objectName(), last);
        zefira::focusEdge(form, true);
        QCOMPARE(form.focusWidget()->objectName(), last);
        QVERIFY(zefira::focusAtEdge(form, true));
        // Both edges are asked about after each move: an answer of true for both would let Tab
        // leave the window from the wrong end.
        QVERIFY(!zefira::focusAtEdge(form, false));
        zefira::focusEdge(form, false);
        QCOMPARE(form.focusWidget()->objectName(), first);
        QVERIFY(zefira::focusAtEdge(form, false));
    }
};

// Supplies a main() that creates the QApplication before any test builds a window. The moc output
// is included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
