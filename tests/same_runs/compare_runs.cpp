// SPDX-License-Identifier: GPL-3.0-or-later
// Holds another build's seeded runs against this one's, the Linux build's,
// bit for bit: every value the surface and the panel are told, at every
// step. The other build's record_runs runs through COMMAND (its
// platform's emulator); a difference is reported with the platform, the
// seed, the step and the first value that differs, both ways.
//   compare_runs PLATFORM RUNS COMMAND...
#include "same_runs/run_record.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// The lines of the other build that start with WORD, from wherever they
// stand in Qt Test's log lines.
QStringList linesOf(const QStringList& command, const QString& record, const QString& word, bool& ran)
{
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZEFIRA_RECORD"), record);
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(command.front(), command.mid(1) << QStringLiteral("-maxwarnings") << QStringLiteral("0"));
    other.waitForFinished(-1);
    ran = other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    if (!ran)
        std::fprintf(stderr, "%s ended with %s %d:\n%s\n", qPrintable(command.join(QLatin1Char(' '))),
                     other.exitStatus() == QProcess::NormalExit ? "status" : "signal", other.exitCode(),
                     other.readAllStandardOutput().right(4000).constData());
    QStringList lines;
    const QRegularExpression line(QStringLiteral("\\b") + word + QStringLiteral(" \\d.*$"));
    for (const QString& text : QString::fromUtf8(other.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text.trimmed());
        if (m.hasMatch())
            lines << m.captured();
    }
    return lines;
}

class Lines : public run_record::Sink {
public:
    explicit Lines(std::uint64_t seed) : seed_(seed) {}
    void value(const run_record::Place& at, const run_record::Value& v) override
    {
        lines << run_record::valueLine(seed_, at, v);
    }
    QStringList lines;

private:
    std::uint64_t seed_;
};

// "value SEED STEP NAME = PAYLOAD": the step in words, the name and the payload.
struct ValueLine {
    explicit ValueLine(const QString& line)
    {
        const QStringList words = line.section(QStringLiteral(" = "), 0, 0).split(u' ');
        const int step = words.value(2).toInt();
        when = step == 0 ? QStringLiteral("at the start") : QStringLiteral("at tick %1").arg(step);
        name = words.mid(3).join(QLatin1Char(' '));
        payload = line.section(QStringLiteral(" = "), 1);
    }
    QString when;
    QString name;
    QString payload;
};

// Where the run of SEED first differs, and in how many of its values.
void explain(const QString& platform, const QStringList& command, std::uint64_t seed)
{
    bool ran = false;
    const QStringList theirs = linesOf(command, QStringLiteral("values %1").arg(seed), QStringLiteral("value"), ran);
    Lines ours(seed);
    run_record::record(seed, ours);
    int differing = 0;
    qsizetype first = -1;
    for (qsizetype i = 0; i < std::max(ours.lines.size(), theirs.size()); ++i) {
        if (ours.lines.value(i) != theirs.value(i)) {
            ++differing;
            if (first < 0)
                first = i;
        }
    }
    if (first < 0) {
        std::printf("  the values of seed %llu, printed one by one, are the same: only the digests differ\n",
                    static_cast<unsigned long long>(seed));
        return;
    }
    const ValueLine ref(ours.lines.value(first));
    const ValueLine other(theirs.value(first));
    if (first >= theirs.size() || first >= ours.lines.size()) {
        std::printf("  seed %llu: %s has %lld values, Linux %lld\n", static_cast<unsigned long long>(seed),
                    qPrintable(platform), static_cast<long long>(theirs.size()),
                    static_cast<long long>(ours.lines.size()));
    } else {
        std::printf("  seed %llu, %s, the first value that differs is %s: Linux %s, %s %s\n",
                    static_cast<unsigned long long>(seed), qPrintable(ref.when), qPrintable(ref.name),
                    qPrintable(run_record::readable(ref.payload)), qPrintable(platform),
                    qPrintable(run_record::readable(other.payload)));
    }
    std::printf("  %d of the run's %lld values differ\n", differing, static_cast<long long>(ours.lines.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: compare_runs PLATFORM RUNS COMMAND...\n");
        return 2;
    }
    const QString platform = args[1];
    const std::uint64_t runs = args[2].toULongLong();
    const QStringList command = args.mid(3);

    bool ran = false;
    const QStringList theirs = linesOf(command, QStringLiteral("runs 1 %1").arg(runs), QStringLiteral("run"), ran);
    if (!ran)
        return 1;
    std::uint64_t values = 0;
    QList<std::uint64_t> differing;
    for (std::uint64_t seed = 1; seed <= runs; ++seed) {
        run_record::Digest d;
        run_record::record(seed, d);
        values += d.values;
        if (run_record::runLine(seed, d) != theirs.value(qsizetype(seed - 1)))
            differing << seed;
    }
    std::printf("%s against Linux: %llu runs compared, %llu values, %lld runs that differ\n", qPrintable(platform),
                static_cast<unsigned long long>(runs), static_cast<unsigned long long>(values),
                static_cast<long long>(differing.size()));
    if (differing.isEmpty())
        return 0;
    // The first few runs that differ, value by value.
    for (qsizetype i = 0; i < std::min<qsizetype>(differing.size(), 3); ++i)
        explain(platform, command, differing[i]);
    return 1;
}
