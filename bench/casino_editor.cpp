// Opening the custom casino editor: the 42 rule rows and the page built and the first frame drawn,
// headless on the manual clock. Figures only; nothing is asserted.

#include <benchmark/benchmark.h>

#include "app/records.h"
#include "app/scene_ids.h"
#include "engine/scene.h"
#include "start/entry.h"
#include "support/harness.h"

namespace {

constexpr engine::SceneId BLANK{"benchBlank"};

void openEditor(benchmark::State& state) {
    harness::Harness h({.start = bj::startApp, .renderEveryFrame = true});
    engine::scene::registerScene(BLANK, engine::SceneFunctions{});
    h.updateUntil(200, [] { return !engine::scene::isChanging(); });
    for (auto _ : state) {
        state.PauseTiming();
        engine::scene::gotoScene(BLANK);
        h.advance(50);
        bj::Global.editorMode = 2;
        bj::Global.chosenCasino = 7;
        state.ResumeTiming();
        engine::scene::gotoScene(bj::SCENE_CUSTOM_CASINO_EDITOR);
        h.advance(16);  // built, entered and drawn once
        benchmark::DoNotOptimize(engine::scene::currentScene());
    }
}
BENCHMARK(openEditor)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
