// The cost of one frame on the software renderer at 1138 x 640: 60 card-sized images (a few of
// them turned, as cards in flight are) and 20 texts; and a screen of vector shapes (buttons and
// chips). Figures only; nothing is asserted. BJ_FRAME_CAPTURE=<folder> saves each case's frame
// there, to check that a faster renderer still draws the same pixels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/display.h"
#include "engine/files.h"
#include "support/harness.h"

using namespace engine;

namespace {
std::string writeCard() {
    return harness::writePicture("bench_card.png", 167, 230, {250, 250, 245}, 3, {30, 30, 30});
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
                                            .x = 120.0 + (i % 5) * 220,
                                            .y = 40.0 + (i / 5) * 150,
                                            .fontSize = 28});
        t->setFillColor(1, 0.9, 0.3);
    }
}

// Outlined rounded buttons and chips with a see-through rim.
void buildShapes() {
    display::setBackground(0.05, 0.35, 0.15);
    for (int i = 0; i < 40; ++i) {
        auto button =
            display::newRoundedRect(nullptr, 60 + (i % 10) * 100, 60 + (i / 10) * 150, 90, 40, 12);
        button->setFillColor(0.2, 0.3, 0.8);
        button->strokeWidth = 2;
        button->setStrokeColor(1, 1, 1);
        auto chip = display::newCircle(nullptr, 60 + (i % 10) * 100, 120 + (i / 10) * 150, 20);
        chip->setFillColor(0.8, 0.1, 0.1);
        chip->strokeWidth = 3;
        chip->setStrokeColor(1, 1, 1, 0.8);
    }
}

void saveFrame(const std::string& name) {
    if (const char* dir = std::getenv("BJ_FRAME_CAPTURE"))
        display::captureScreen(std::string(dir) + "/" + name + ".png");
}

void Frame(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    buildTable(int(state.range(0)));
    for (auto _ : state) display::render();
    saveFrame("frame_" + std::to_string(state.range(0)));
    state.SetLabel(state.range(0) ? "every " + std::to_string(state.range(0)) + "th card turned"
                                  : "no card turned");
}

void Shapes(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    buildShapes();
    for (auto _ : state) display::render();
    saveFrame("shapes");
}
}  // namespace

BENCHMARK(Frame)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
