// A finished stroke of 100 points classified: thinning, coding and the 26 pattern distances
// (target under 50 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "table/gesture.h"

namespace {

using namespace bj;

void BM_recogniseStroke100(benchmark::State& state) {
    // A swing with a wobble: right 300 units, then back left, 100 points in all.
    std::vector<engine::Point> points;
    for (int i = 0; i < 100; ++i) {
        const double t = i < 50 ? i * 6.0 : (99 - i) * 6.0;
        points.push_back({100 + t, 300 + 8 * std::sin(i * 0.7) + (i < 50 ? 0 : 30)});
    }
    LibGesture g;
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i)
            g.Start(i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, points[i]);
        g.Start(engine::TouchPhase::Ended, points.back());
        benchmark::DoNotOptimize(g.GestureResult());
    }
}
BENCHMARK(BM_recogniseStroke100);

}  // namespace

BENCHMARK_MAIN();
