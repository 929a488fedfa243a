// The cost of one frame on the software renderer at 1138 x 640: 60 card-sized images (a few of
// them turned, as cards in flight are) and 20 texts. Figures only; nothing is asserted.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/display.h"
#include "engine/files.h"
#include "support/harness.h"

using namespace engine;

namespace {
std::string writeCard() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 167, 230, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 30, 30, 255));
    SDL_Rect face{3, 3, 161, 224};
    SDL_FillRect(s, &face, SDL_MapRGBA(s->format, 250, 250, 245, 255));
    std::string path = *pathFor(Folder::Documents, "bench_card.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return "bench_card.png";
}

void buildTable(int turnedEvery) {
    display::setBackground(0.05, 0.35, 0.15);
    std::string card = writeCard();
    for (int i = 0; i < 60; ++i) {
        auto img = display::newImageRect(nullptr, card, 167, 230, Folder::Documents);
        img->x = 90 + (i % 12) * 85;
        img->y = 130 + (i / 12) * 95;
        if (turnedEvery > 0 && i % turnedEvery == 0) img->rotation = 12;
    }
    for (int i = 0; i < 20; ++i) {
        auto t = display::newText(nullptr, {.text = "BANKROLL " + std::to_string(1000 + i * 25),
                                            .x = 120 + (i % 5) * 220, .y = 40 + (i / 5) * 150, .fontSize = 28});
        t->setFillColor(1, 0.9, 0.3);
    }
}

void Frame(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    buildTable(int(state.range(0)));
    for (auto _ : state) display::render();
    state.SetLabel(state.range(0) ? "every " + std::to_string(state.range(0)) + "th card turned" : "no card turned");
}
}  // namespace

BENCHMARK(Frame)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
