// The cost of one main-menu frame on the software renderer at 1138 x 640: the root level in
// place, its captions wobbling, the links' letters moving; each iteration steps the clock by one
// frame (timers, transitions) and draws it, as the loop does (only the rectangles that changed)
// and drawn whole. Figures only; nothing is asserted.

#include <benchmark/benchmark.h>

#include "app/records.h"
#include "engine/display.h"
#include "engine/runtime.h"
#include "start/entry.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Arguments: the device (0 desktop, 1 phone), how a frame is drawn (0 as the loop draws it,
// 1 whole).
void MenuFrame(benchmark::State& state) {
    harness::Harness h({.profile = state.range(0) ? "android-phone" : "linux",
                        .width = 1138,
                        .height = 640,
                        .start = bj::startApp});
    bj::interfaceSettings[bj::INTERFACE_SKIP_INTRO] = 1;
    h.advance(6000);  // the level and both links in place
    display::render();
    bool whole = state.range(1) != 0;
    double share = 0;
    for (auto _ : state) {
        h.advance(16);
        if (whole)
            display::render();
        else
            display::renderIfChanged();
        share += display::lastFrameShare();
    }
    state.counters["drawnShare"] = share / double(state.iterations());
    state.SetLabel(std::string(state.range(0) ? "phone root, two links" : "desktop root") +
                   (whole ? ", drawn whole" : ", as the loop draws it (goal: under 1.5 ms)"));
}
}  // namespace

BENCHMARK(MenuFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
