// The table on the software renderer at 1138 x 640, through the real scene:
// - TableFrame: one frame mid-round (the dealer's two cards, six in the player's hand, the
//   badges, the panels' texts, the decision buttons): the clock steps one frame and it is drawn;
// - EnterTable: from the main menu to the table's first frame (create, enter, draw).
// Figures only; nothing is asserted.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/records.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/round.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;

namespace {

void setUpVisit(harness::Harness& h) {
    h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; });
    info[INFO_ENTER_CASINO] = 1;  // past the first visit's welcome
    info[INFO_BANKROLL] = 1000;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
    tutorSettings[TUTOR_SHOW_HAND_VALUE] = 1;
    tutorSettings[TUTOR_CARDS_LEFT] = 1;
    tutorSettings[TUTOR_TRUE_COUNT] = 1;
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
}

void TableFrame(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640, .start = startApp});
    setUpVisit(h);
    scene::gotoScene(SCENE_GAME);
    h.updateUntil(200, [] { return Game::current() != nullptr; });
    h.advance(2000);
    Game* game = Game::current();
    h.tap("game.play");
    h.advance(1500);
    // Small cards for the player, a standing 17 for the dealer: six cards in one hand.
    using testkit::cardIdOf;
    testkit::stackShoe(game->round(),
                       {cardIdOf(2, 1), cardIdOf(10, 1), cardIdOf(2, 2), cardIdOf(7, 1),
                        cardIdOf(2, 3), cardIdOf(3, 1), cardIdOf(3, 2), cardIdOf(2, 4)},
                       game->round().state().topPileCardIndex);
    h.tap("game.chip.25");
    h.advance(600);
    h.tap("game.deal");
    auto decision = [&] { return game->tableView().buttonShown("stand"); };
    h.updateUntil(600, decision);
    for (int i = 0; i < 4 && game->tableView().buttonShown("hit"); ++i) {
        h.tap("game.hit");
        h.advance(100);
        h.updateUntil(600, decision);
    }
    const int cards =
        game->tableView().cardsOn(SIDE_DEALER, 1) + game->tableView().cardsOn(SIDE_PLAYER, 1);
    for (auto _ : state) {
        h.advance(16);
        display::render();
    }
    state.counters["cards"] = cards;
}

void EnterTable(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640, .start = startApp});
    setUpVisit(h);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene::gotoScene(SCENE_GAME);
        h.updateUntil(200, [] { return Game::current() != nullptr; });
        display::render();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        scene::gotoScene(SCENE_MAIN_MENU);
        h.advance(1500);
        info[INFO_ENTER_CASINO] = 1;
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(TableFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(EnterTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK_MAIN();
