// QUICK GAME on the main menu to the table's first frame, through the real scenes on the software
// renderer at 1138 x 640, every frame drawn. The manual clock stands in for the real one: each
// loop step is one frame, and a step that takes longer than a frame moves the clock by what it
// took, so the time counted is what a player waits from the menu's move to the table shown and
// entered (the menu's fade included). Also the table idle between rounds: the CPU one frame of
// it costs, 60 frames a second. Figures only; nothing is asserted.
//
//   bench_quick_game [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/records.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;

namespace {

using Wall = std::chrono::steady_clock;
constexpr TimeMs FRAME_MS = 16;

// One frame step; the ms the clock moved (a frame, or what the step took when longer).
double step(harness::Harness& h, TimeMs& debt) {
    const auto start = Wall::now();
    h.advance(FRAME_MS + debt);
    const double ms = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
    const double moved = double(FRAME_MS + debt);
    debt = ms > moved ? TimeMs(ms - moved + 0.5) : 0;
    return std::max(ms, moved);
}

double cpuMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    harness::Harness h({.width = 1138, .height = 640, .start = startApp, .renderEveryFrame = true});
    h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; });
    info[INFO_ENTER_CASINO] = 1;  // past the first visit's welcome
    info[INFO_BANKROLL] = 1000;
    interfaceSettings[INTERFACE_SKIP_INTRO] = 1;
    std::vector<double> waits;
    for (int run = 0; run < runs; ++run) {
        scene::gotoScene(SCENE_MAIN_MENU);
        h.advance(2500);
        h.tap("mainMenu.button1");  // Play
        h.advance(1500);
        h.tap("mainMenu.button1");  // Quick game
        // Until the menu asks for the move; the wait counts from the step that applies it.
        TimeMs debt = 0;
        double waited = 0;
        for (int i = 0; i < 200 && !scene::isChanging(); ++i) waited = step(h, debt);
        if (std::getenv("QG_STEPS")) std::printf("  the move's first step took %.1f ms\n", waited);
        while (scene::isChanging() && waited < 5000) {
            const double ms = step(h, debt);
            if (std::getenv("QG_STEPS") && ms > FRAME_MS + 1)
                std::printf("  step at %.0f ms took %.1f ms\n", waited, ms);
            waited += ms;
        }
        waits.push_back(waited);
        std::printf("run %d: move to the table's first frame %.1f ms\n", run + 1, waited);
        info[INFO_ENTER_CASINO] = 1;
    }
    std::sort(waits.begin(), waits.end());
    std::printf(
        "QUICK GAME to the table's first frame: median %.1f ms (goal: the fade's 300 ms "
        "plus under 30 ms)\n",
        waits[waits.size() / 2]);

    // The table between rounds: one round played and settled, then left alone.
    Game* game = Game::current();
    if (!game) return 1;
    h.advance(2000);
    h.tap("game.play");
    h.advance(1500);
    h.tap("game.chip.25");
    h.advance(600);
    h.tap("game.deal");
    auto decision = [&] {
        return game->tableView().buttonShown("stand") || game->tableView().buttonShown("deal");
    };
    h.updateUntil(600, decision);
    if (game->tableView().buttonShown("stand")) h.tap("game.stand");
    h.advance(6000);
    constexpr int FRAMES = 600;
    const double c0 = cpuMs();
    for (int i = 0; i < FRAMES; ++i) h.advance(FRAME_MS);
    const double perFrame = (cpuMs() - c0) / FRAMES;
    std::printf(
        "table between rounds: %.2f ms CPU a frame, %.1f %% of a core at 60 frames a "
        "second (goal: under 5 %%)\n",
        perFrame, perFrame * 60 / 10);
    return 0;
}
