// SPDX-License-Identifier: GPL-3.0-or-later
// The seeded runs as this build computes them, printed for compare_runs,
// which holds them against the Linux build's. ZEFIRA_RECORD says what to
// print: "runs FIRST COUNT", a digest line a run, or "values SEED", every
// value of one run. Printed through Qt Test's log, which every platform's
// runner passes on (Wine's from a file, the page's from its console).
#include "same_runs/run_record.h"

#include <QTest>

namespace {

class Lines : public run_record::Sink {
public:
    explicit Lines(std::uint64_t seed) : seed_(seed) {}
    void value(const run_record::Place& at, const run_record::Value& v) override
    {
        qInfo().noquote() << run_record::valueLine(seed_, at, v);
    }

private:
    std::uint64_t seed_;
};

} // namespace

class RunRecord : public QObject {
    Q_OBJECT

private slots:
    void record();
};

void RunRecord::record()
{
    const QStringList what = qEnvironmentVariable("ZEFIRA_RECORD").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (what.isEmpty())
        QSKIP("prints the runs for compare_runs only, as ZEFIRA_RECORD says");
    if (what.size() == 3 && what[0] == QLatin1String("runs")) {
        const std::uint64_t first = what[1].toULongLong();
        const std::uint64_t count = what[2].toULongLong();
        for (std::uint64_t seed = first; seed < first + count; ++seed) {
            run_record::Digest d;
            run_record::record(seed, d);
            qInfo().noquote() << run_record::runLine(seed, d);
        }
    } else if (what.size() == 2 && what[0] == QLatin1String("values")) {
        Lines lines(what[1].toULongLong());
        run_record::record(what[1].toULongLong(), lines);
    } else {
        QFAIL(qPrintable(QStringLiteral("ZEFIRA_RECORD is neither \"runs FIRST COUNT\" nor \"values SEED\": ")
                         + what.join(QLatin1Char(' '))));
    }
}

QTEST_GUILESS_MAIN(RunRecord)
#include "record_runs.moc"
