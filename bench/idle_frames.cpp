// What a screen left alone costs, headless on the software renderer at 1138 x 640: the main menu
// (its captions and links wobbling for ever) and the table between rounds (a round played and
// settled). Each iteration is one second of frames as the loop draws them (the clock stepped a
// frame, then only what changed drawn); the CPU time of that second is the share of a core the
// screen takes. bench/idle_cpu.sh measures the whole process in a real X window. Figures only.

#include <benchmark/benchmark.h>

#include "app/records.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;

namespace {
constexpr int FRAMES_PER_SECOND = 60;

void runSeconds(benchmark::State& state, harness::Harness& h) {
    display::render();
    double share = 0;
    for (auto _ : state) {
        for (int i = 0; i < FRAMES_PER_SECOND; ++i) {
            h.advance(1000 / FRAMES_PER_SECOND);
            display::renderIfChanged();
            share += display::lastFrameShare();
        }
    }
    state.counters["drawnShare"] = share / double(state.iterations() * FRAMES_PER_SECOND);
}

void MainMenuIdle(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640, .start = startApp});
    interfaceSettings[INTERFACE_SKIP_INTRO] = 1;
    h.advance(6000);  // the level and both links in place
    runSeconds(state, h);
    state.SetLabel("CPU s per s = share of a core (goal in X: under 10 %)");
}

void TableBetweenRounds(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640, .start = startApp});
    h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; });
    info[INFO_ENTER_CASINO] = 1;  // past the first visit's welcome
    info[INFO_BANKROLL] = 1000;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    scene::gotoScene(SCENE_GAME);
    h.updateUntil(200, [] { return Game::current() != nullptr; });
    h.advance(2000);
    Game* game = Game::current();
    h.tap("game.play");
    h.advance(1500);
    h.tap("game.chip.25");
    h.advance(600);
    h.tap("game.deal");
    if (h.updateUntil(600, [&] { return game->tableView().buttonShown("stand"); }))
        h.tap("game.stand");
    h.advance(6000);  // the dealer's turn, the settling, the result shown
    runSeconds(state, h);
    state.SetLabel("CPU s per s = share of a core (goal in X: under 5 %)");
}
}  // namespace

BENCHMARK(MainMenuIdle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(TableBetweenRounds)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK_MAIN();
