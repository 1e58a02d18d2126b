// SPDX-License-Identifier: GPL-3.0-or-later
// A long day in class: many runs to their end (ticks driven directly) and
// many trips between the windows. Afterwards the heap in use is no larger
// than before, within 256 kB (64 kB in the browser), and there are no more
// widgets or objects.
//
//   ZEFIRA_LONG_RUNS=N    runs to their end (default 10000)
//   ZEFIRA_LONG_TRIPS=N   trips "Regresar", "Continuar" (default 10000)
#include "support/controls.h"
#include "support/settings.h"
#include "ui/forms/program_setup.h"

#include <QApplication>
#include <QTest>
#include <malloc.h>

using zefira::Form1;
using zefira::Form2;

namespace {

// The heap in use: what the program holds, whatever the allocator keeps
// aside or the process has mapped. On the desktop Qt's caches (glyphs,
// pixmaps) still move by some tens of kilobytes over a long day.
#ifdef __EMSCRIPTEN__
constexpr qint64 kAllowedGrowth = 64 * 1024;
qint64 memoryInUse()
{
    return qint64(mallinfo().uordblks);
}
#else
constexpr qint64 kAllowedGrowth = 256 * 1024;
qint64 memoryInUse()
{
    return qint64(mallinfo2().uordblks);
}
#endif

int liveObjects()
{
    int n = int(qApp->findChildren<QObject*>().size());
    for (QWidget* w : QApplication::topLevelWidgets())
        n += 1 + int(w->findChildren<QObject*>().size());
    return n;
}

struct Classroom {
    Classroom()
    {
        title.showCentred();
        form = &controls::openSimulator(title);
        // Cart 1 turns at 2.0; cart 2 moves back from 3; the run ends at 0.5.
        const QList<QPair<const char*, int>> values{
            {"HScroll3", 20}, {"HScroll8", -10}, {"HScroll2", 3}, {"HScroll4", -15}, {"HScroll7", 5}};
        for (const auto& [bar, value] : values)
            controls::child<QScrollBar>(*form, QLatin1String(bar))->setValue(value);
    }
    void runsToTheEnd(int count)
    {
        QPushButton* start = controls::button(*form, "Command1");
        QPushButton* stop = controls::button(*form, "Command3");
        for (int i = 0; i < count; ++i) {
            start->click();
            while (stop->isEnabled()) {
                form->Timer1_Timer();
                // What the event loop delivers between two ticks: the repaint.
                QCoreApplication::processEvents();
            }
        }
    }
    void trips(int count)
    {
        QPushButton* back = controls::button(*form, "Command2");
        QPushButton* on = controls::button(title, "Command2");
        for (int i = 0; i < count; ++i) {
            // The window system's events of each showing and hiding, which
            // pile up in Qt's queue unless the event loop takes them.
            back->click();
            QCoreApplication::processEvents();
            on->click();
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Form1 title;
    Form2* form = nullptr;
};

} // namespace

class TestLongUse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zefira::setUpProgram(); }
    void manyRunsAndTripsHoldNoMore()
    {
        const auto runs = int(settings::number("ZEFIRA_LONG_RUNS", 10000));
        const auto trips = int(settings::number("ZEFIRA_LONG_TRIPS", 10000));
        Classroom room;
        // The first runs and trips fill the caches that stay: glyphs, styles.
        room.runsToTheEnd(100);
        room.trips(100);
        const qint64 before = memoryInUse();
        const int objectsBefore = liveObjects();
        const int widgetsBefore = int(QApplication::allWidgets().size());

        room.runsToTheEnd(runs);
        room.trips(trips);

        const qint64 after = memoryInUse();
        qInfo("%d runs, %d trips: memory %lld B before, %lld B after; %d objects, %d widgets", runs, trips, before,
              after, liveObjects(), int(QApplication::allWidgets().size()));
        QVERIFY(before > 0);
        QVERIFY2(after - before <= kAllowedGrowth, qPrintable(QStringLiteral("grew by %1 B").arg(after - before)));
        QCOMPARE(liveObjects(), objectsBefore);
        QCOMPARE(int(QApplication::allWidgets().size()), widgetsBefore);
        QVERIFY(room.form->isVisible() && !room.title.isVisible());
    }
};

QTEST_MAIN(TestLongUse)
#include "tst_long_use.moc"
