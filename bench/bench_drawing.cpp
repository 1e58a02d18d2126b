// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of a run on the real surface (a Canvas of Picture1's size, at
// pixel ratios 1 and 2): one tick of the typical run, the start of a run, and
// the floor, the same strokes drawn straight onto a QImage with one QPainter.
// Prints each tick against its floor, and the tick against its 100 ms.
//
//   build/bench/bench_drawing [--benchmark_min_time=2]
#include "strokes.h"
#include "typical_run.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

void tickOfATypicalRun(benchmark::State& state)
{
    bench::TypicalRun run(state.range(0));
    run.start();
    for (auto _ : state) {
        run.tick();
        if (!run.panel.Timer1.fires()) {
            state.PauseTiming();
            run.start();
            state.ResumeTiming();
        }
    }
}

void startOfARun(benchmark::State& state)
{
    bench::TypicalRun run(state.range(0));
    for (auto _ : state)
        run.start();
}

void floorOfATick(benchmark::State& state)
{
    const QList<QList<bench::Stroke>> ticks = bench::recordTicks();
    const qreal ratio = state.range(0);
    QImage image(bench::kInner * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0, 255, 255));
    qsizetype next = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        bench::beginTwips(painter);
        bench::drawStrokes(painter, ticks[next]);
        next = (next + 1) % ticks.size();
    }
}

// Medians of repetitions: one disturbed repetition does not move a ratio.
BENCHMARK(tickOfATypicalRun)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK(startOfARun)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK(floorOfATick)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();

// Google Benchmark 1.8 marks a run that failed or was skipped as skipped;
// before, a failed run as error_occurred.
template <typename R>
bool measured(const R& run)
{
    if constexpr (requires { run.skipped; })
        return !run.skipped;
    else
        return !run.error_occurred;
}

// Keeps each benchmark's median CPU time per iteration, in microseconds.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && measured(run))
                times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* ratio : {"1", "2"}) {
        const double tick = reporter.times["tickOfATypicalRun/" + std::string(ratio)];
        const double floor = reporter.times["floorOfATick/" + std::string(ratio)];
        if (tick > 0 && floor > 0)
            std::printf("pixel ratio %s: tick %.1f us, floor %.1f us, tick / floor %.2f (goal 1.30); "
                        "tick %.3f %% of its 100 ms (goal 0.1 %%)\n",
                        ratio, tick, floor, tick / floor, tick / 1000.0);
    }
    benchmark::Shutdown();
}
