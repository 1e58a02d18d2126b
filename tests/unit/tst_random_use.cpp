// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random use of both windows, in process: clicks on every button but
// "Salir", scroll-bar drags and clicks, keys, typing and pasting, trips
// between the windows, resizes and ticks, each followed by the checks of the
// idle/running table. The tick is called directly; nothing waits on time.
//
//   ZEFIRA_RANDOM_SEED=N     the seed (default 20261222)
//   ZEFIRA_RANDOM_EVENTS=N   how many events (default 100000)
//
// A failure names the seed and the event; the same seed repeats it exactly.
#include "simulation/run_state.h"
#include "support/controls.h"
#include "support/settings.h"
#include "ui/forms/program_setup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <array>
#include <random>

using zefira::Form1;
using zefira::Form2;

namespace {

// The echo of a scroll value, worked out here on its own: positions as they
// stand, the others in tenths with one decimal unless whole.
QString expectedEcho(int bar, int value)
{
    // C++ keeps the sign of a remainder, so negative whole values take this branch too: HScroll3
    // at -20 gives "-2", at -5 it falls through to "-0.5". HScroll1 at 25 stays "25".
    if (bar <= 2 || value % 10 == 0)
        return QString::number(bar <= 2 ? value : value / 10);
    return QString::number(value / 10.0, 'f', 1);
}

// The echo box of HScroll n.
int echoBoxOf(int bar)
{
    // Text8 belongs to no bar: bars 8 and 9 skip over it, to boxes 9 and 10. It can be typed into,
    // but its text is not compared with anything.
    return bar == 8 ? 9 : bar == 9 ? 10 : bar;
}

const std::array<Qt::Key, 16> kKeys{Qt::Key_Right,  Qt::Key_Left,      Qt::Key_Up,    Qt::Key_Down,
                                    Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Home,  Qt::Key_End,
                                    Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Space, Qt::Key_Return,
                                    Qt::Key_Enter,  Qt::Key_Backspace, Qt::Key_A,     Qt::Key_5};

// Drives the two windows through step() and judges them through check(). The two go in pairs:
// check() remembers the bar values, the clock and the run state it last saw, so a skipped call
// would make the next comparison span two events.
class RandomUse {
public:
    explicit RandomUse(quint64 seed) : random_(seed) { title_.showCentred(); }

    // One event; returns what it did.
    QString step()
    {
        // Each band is the distance from the limit before it: 57 passes 30, 42 and 52 and lands
        // below 62, so a scroll bar is clicked. Actions that need the simulator fall back to a
        // button click or a key while it is hidden.
        const int pick = number(0, 99);
        if (pick < 30)
            return tick();
        if (pick < 42)
            return clickButton();
        if (pick < 52)
            return dragScrollBar();
        if (pick < 62)
            return clickScrollBar();
        if (pick < 82)
            return pressKey();
        if (pick < 92)
            return typeText();
        if (pick < 96)
            return resizeWindow();
        // Reached by 4 draws in 100 and taken by 3 in 100 of those, about 120 pastes in 100000
        // events; the rest become ticks.
        if (number(0, 99) < 3)
            return pasteMegabyte();
        return tick();
    }

    // Everything the windows must hold after any event, or what they break.
    QString check()
    {
        // Exactly one window may be visible, so equal flags mean both or neither. visibleWindow()
        // relies on this rule.
        const bool titleShown = title_.isVisible();
        const bool simulatorShown = form2() && form2()->isVisible();
        if (titleShown == simulatorShown)
            return QStringLiteral("%1 windows visible").arg(titleShown ? 2 : 0);
        if (!form2())
            return {};
        const bool running = timer()->isRunning();
        for (int n = 1; n <= 9; ++n) {
            QScrollBar* b = bar(n);
            if (b->isEnabled() == running)
                return QStringLiteral("HScroll%1 is %2 while %3")
                    .arg(n)
                    .arg(b->isEnabled() ? "enabled" : "disabled", running ? "running" : "idle");
            if (b->value() < b->minimum() || b->value() > b->maximum())
                return QStringLiteral("HScroll%1 holds %2").arg(n).arg(b->value());
            const int box = echoBoxOf(n);
            // A new value must have rewritten the echo, so the box loses its exemption and is
            // compared again just below. While the value stands still, typed text may stay in the
            // box.
            if (b->value() != lastValues_[n - 1]) {
                typedInto_[box - 1] = false;
                lastValues_[n - 1] = b->value();
            }
            // The message takes only the first 20 characters, since the box may hold a pasted
            // megabyte.
            if (!typedInto_[box - 1] && text(box)->text() != expectedEcho(n, b->value()))
                return QStringLiteral("Text%1 shows \"%2\" for HScroll%3 at %4")
                    .arg(box)
                    .arg(text(box)->text().left(20))
                    .arg(n)
                    .arg(b->value());
        }
        if (button("Command1")->isEnabled() == running || button("Command3")->isEnabled() != running)
            return QStringLiteral("the buttons do not match the %1 state").arg(running ? "running" : "idle");
        if (!button("Command2")->isEnabled())
            return QStringLiteral("\"Regresar\" is disabled");
        const zefira::RunState& s = form2()->runState();
        if (running) {
            // Written as a negated "less than" so that a NaN on either side fails as well.
            if (!(s.Minimo < s.Maximo))
                return QStringLiteral("running with Minimo %1 and Maximo %2").arg(s.Minimo).arg(s.Maximo);
            // Compared only within one run, because a new start sets the clock back. An equal
            // clock is fine: most events are not ticks.
            if (wasRunning_ && s.Tiempo < lastClock_)
                return QStringLiteral("the clock went back from %1 to %2").arg(lastClock_).arg(s.Tiempo);
        }
        // Counts changes from idle to running, so it must come before wasRunning_ is overwritten.
        // The next line counts one trip for each swap, two for there and back.
        runsBegun_ += running && !wasRunning_;
        trips_ += titleShown != titleWasShown_;
        titleWasShown_ = titleShown;
        wasRunning_ = running;
        lastClock_ = s.Tiempo;
        return {};
    }

    // Sends what is waiting in the event queue without entering an event loop, so no timer has to
    // be waited for.
    void deliverPostedEvents() { QCoreApplication::sendPostedEvents(); }
    // Whether the stream did what it is for: runs ticked and ended or were
    // stopped, and the windows were swapped.
    bool madeRunsAndTrips() const { return ticks_ > 0 && runsBegun_ > 0 && trips_ > 0; }
    QString summary() const
    {
        return QStringLiteral("%1 ticks, %2 runs begun, %3 trips between the windows")
            .arg(ticks_)
            .arg(runsBegun_)
            .arg(trips_);
    }

private:
    // Both ends are included, and low must not exceed high. All choices draw from the one
    // generator, so adding, removing or moving a draw changes every later event of a given seed.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // The list must not be empty: its size of 0 would ask number() for the range 0 to -1.
    template <typename T>
    T pickOne(const QList<T>& items)
    {
        return items.at(number(0, int(items.size()) - 1));
    }

    // Null while there is no simulator window. The helpers below that look up its controls
    // dereference it, so callers test it first.
    Form2* form2() const { return title_.simulator(); }
    QWidget* visibleWindow() { return title_.isVisible() ? static_cast<QWidget*>(&title_) : form2(); }
    QScrollBar* bar(int n) const { return controls::scrollBar(*form2(), n); }
    QLineEdit* text(int n) const { return controls::textBox(*form2(), n); }
    QPushButton* button(const char* name) const { return controls::button(*form2(), name); }
    zefira::IntervalTimer* timer() const { return controls::timer(*form2()); }

    QString tick()
    {
        // Calling the handler directly bypasses the timer, so its running state is asked here.
        // Visibility is not: a run behind the title window would be ticked too.
        if (!form2() || !timer()->isRunning())
            return QStringLiteral("no tick: idle");
        form2()->Timer1_Timer();
        ++ticks_;
        return QStringLiteral("tick");
    }

    // Every button of the visible window, enabled or not, but "Salir", which
    // ends the program (the ways-out tests cover it).
    QString clickButton()
    {
        QList<QPushButton*> buttons;
        // The window is compared as well as the name, because the simulator has a Command1 of its
        // own that must stay in the draw.
        for (QPushButton* b : visibleWindow()->findChildren<QPushButton*>())
            if (!(b->window() == &title_ && b->objectName() == QLatin1String("Command1")))
                buttons << b;
        QPushButton* b = pickOne(buttons);
        QTest::mouseClick(b, Qt::LeftButton);
        return QStringLiteral("click %1").arg(b->text());
    }

    QString dragScrollBar()
    {
        if (!form2() || !form2()->isVisible())
            return clickButton();
        const int n = number(1, 9);
        QScrollBar* b = bar(n);
        const int extreme = number(0, 9);
        // One drag in ten goes to each end of the range, which an even draw would seldom hit; the
        // other eight draw any value.
        const int value = extreme == 0   ? b->minimum()
                          : extreme == 1 ? b->maximum()
                                         : number(b->minimum(), b->maximum());
        // These setters work on a disabled bar too, so without the test a drag would change values
        // that a user cannot reach during a run. Holding the slider down makes the bar report the
        // move as a drag.
        if (b->isEnabled()) {
            b->setSliderDown(true);
            b->setSliderPosition(value);
            b->setSliderDown(false);
        }
        return QStringLiteral("drag HScroll%1 to %2").arg(n).arg(value);
    }

    QString clickScrollBar()
    {
        if (!form2() || !form2()->isVisible())
            return clickButton();
        const int n = number(1, 9);
        QScrollBar* b = bar(n);
        const QPoint at(number(0, b->width() - 1), number(0, b->height() - 1));
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
        return QStringLiteral("click HScroll%1 at %2,%3").arg(n).arg(at.x()).arg(at.y());
    }

    QString pressKey()
    {
        QWidget* window = visibleWindow();
        QList<QWidget*> focusable;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                focusable << w;
        // One time in three the focus jumps to a random widget; otherwise the key goes where
        // earlier events left it, so Tab and the arrows build on each other.
        if (number(0, 2) == 0)
            pickOne(focusable)->setFocus();
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        const Qt::Key key = kKeys.at(number(0, int(kKeys.size()) - 1));
        const bool pressesSalir = target->window() == &title_ && target->objectName() == QLatin1String("Command1")
                                  && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
        if (pressesSalir)
            return QStringLiteral("no key: it would press \"Salir\"");
        // Marked before the key is sent, and even for keys that write nothing, such as an arrow.
        // That only suspends the echo comparison until the bar's value changes.
        markTyped(target);
        QTest::keyClick(target, key);
        return QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), target->objectName());
    }

    QString typeText()
    {
        if (!form2() || !form2()->isVisible())
            return pressKey();
        const int n = number(1, 10);
        QString typed;
        for (int i = number(1, 8); i > 0; --i)
            typed += QChar(number(32, 126));
        markTyped(text(n));
        QTest::keyClicks(text(n), typed);
        return QStringLiteral("type into Text%1").arg(n);
    }

    QString pasteMegabyte()
    {
        if (!form2() || !form2()->isVisible())
            return pressKey();
        const int n = number(1, 10);
        // 1 << 20 is 1048576 characters. This replaces whatever the clipboard held.
        QGuiApplication::clipboard()->setText(QString(1 << 20, QChar('7')));
        text(n)->setFocus();
        markTyped(text(n));
        QTest::keySequence(text(n), QKeySequence::Paste);
        return QStringLiteral("paste 1 MB into Text%1").arg(n);
    }

    QString resizeWindow()
    {
        const QSize size(number(50, 2000), number(50, 1500));
        // Qt keeps the result within the window's minimum and maximum sizes, so the returned text
        // names the size asked for.
        visibleWindow()->resize(size);
        return QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
    }

    void markTyped(QWidget* w)
    {
        if (!form2())
            return;
        for (int n = 1; n <= 10; ++n)
            if (w == text(n))
                typedInto_[n - 1] = true;
    }

    std::mt19937_64 random_;
    Form1 title_;
    std::array<int, 9> lastValues_{};
    // Indexed by box number less one, unlike lastValues_, which goes by bar: typing into Text9
    // sets entry 8, which exempts HScroll8.
    std::array<bool, 10> typedInto_{};
    bool wasRunning_ = false;
    // Starts true to match the constructor, which shows the title window; otherwise the first
    // check would count a trip.
    bool titleWasShown_ = true;
    double lastClock_ = 0;
    int ticks_ = 0;
    int runsBegun_ = 0;
    int trips_ = 0;
};

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    // Runs before the test function, and so before RandomUse builds its first window.
    void initTestCase() { zefira::setUpProgram(); }
    void randomUseKeepsEveryRule()
    {
        const quint64 seed = settings::number("ZEFIRA_RANDOM_SEED", 20261222);
        const quint64 events = settings::number("ZEFIRA_RANDOM_EVENTS", 100000);
        RandomUse use(seed);
        for (quint64 event = 1; event <= events; ++event) {
            const QString action = use.step();
            const QString broken = use.check();
            // QFAIL leaves the function, so the stream ends at the first broken rule and the
            // message names the event that broke it.
            if (!broken.isEmpty())
                QFAIL(
                    qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(action, broken)));
            if (event % 1000 == 0)
                use.deliverPostedEvents();
        }
        qInfo("seed %llu: %llu events, every rule held; %s", seed, events, qPrintable(use.summary()));
        // A short stream (ZEFIRA_RANDOM_EVENTS) may not get that far.
        if (events >= 10000)
            QVERIFY2(use.madeRunsAndTrips(), qPrintable(use.summary()));
    }
};

QTEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
