// The cost of one main-menu frame on the software renderer at 1138 x 640: the root level in
// place, its captions wobbling, the links' letters moving; each iteration steps the clock by one
// frame (timers, transitions) and draws it. Figures only; nothing is asserted.

#include <benchmark/benchmark.h>

#include "app/records.h"
#include "engine/display.h"
#include "engine/runtime.h"
#include "start/entry.h"
#include "support/harness.h"

using namespace engine;

namespace {
void MenuFrame(benchmark::State& state) {
    harness::Harness h({.profile = state.range(0) ? "android-phone" : "linux",
                        .width = 1138,
                        .height = 640,
                        .start = bj::startApp});
    bj::interfaceSettings[bj::INTERFACE_SKIP_INTRO] = 1;
    h.advance(6000);  // the level and both links in place
    for (auto _ : state) {
        h.advance(16);
        display::render();
    }
    state.SetLabel(state.range(0) ? "phone root, two links" : "desktop root");
}
}  // namespace

BENCHMARK(MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
