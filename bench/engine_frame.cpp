// The cost of one frame on the software renderer at 1138 x 640: 60 card-sized images (a few of
// them turned, as cards in flight are) and 20 texts; a screen of vector shapes (buttons and
// chips); and a table in the middle of a round on the app's felt, from the app's own pictures.
// Figures only; nothing is asserted. BJ_FRAME_CAPTURE=<folder> saves each case's frame there, to
// check that a faster renderer still draws the same pixels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/image_paths.h"
#include "common/blocks.h"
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

ImagePtr picture(const std::string& file, double x, double y, double w, double h) {
    auto img = display::newImageRect(nullptr, file, w, h);
    img->x = x, img->y = y;
    return img;
}

TextPtr label(const std::string& text, double x, double y, double size) {
    return display::newText(nullptr, {.text = text, .x = x, .y = y, .fontSize = size});
}

// The felt with its printed texts, the shoe, 8 cards (the hole card tipped up, one in flight),
// 20 chips (the bet, a side bet, a payout in flight), 6 hand-value badges and the action buttons.
void buildMidRound() {
    bj::createBackGround(bj::IMAGE_DESK);
    for (auto [file, y, w, h] : {std::tuple{"images/tables/logo.png", 230, 400, 110},
                                 {"images/tables/bj3.png", 310, 356, 62},
                                 {"images/tables/h17.png", 350, 390, 56},
                                 {"images/tables/insurance.png", 390, 288, 52}})
        picture(file, 569, y, w, h)->alpha = 0.25;
    picture("images/rest/shoe_pod.png", 1050, 110, 150, 225);
    picture(bj::BACKCARD, 1040, 100, 117, 161)->rotation = 180;
    picture("images/rest/shoe.png", 1050, 110, 150, 225);
    const char* cards[] = {"c1_14", "c3_10", "c2_5", "c4_6", "c1_9", "c2_8", "c3_8", "c4_12"};
    for (int i = 0; i < 8; ++i) {
        auto card = picture(bj::CARDS + cards[i] + ".png", 0, 0, 117, 161);
        if (i < 2)
            card->x = 480 + 40 * i, card->y = 120;  // the dealer's
        else if (i < 5)
            card->x = 380 + 40 * i, card->y = 430;  // hand 1
        else if (i < 7)
            card->x = 560 + 40 * i, card->y = 430;  // hand 2
        else
            card->x = 820, card->y = 260, card->rotation = 12;         // in flight
        if (i == 1) card->rotation = 3, card->x += 10, card->y += 14;  // the hole card, tipped up
    }
    const int values[] = {1, 5, 25, 100, 500};
    for (int i = 0; i < 20; ++i) {
        auto chip =
            picture("images/tokens/token" + std::to_string(values[i % 5]) + ".png", 0, 0, 122, 134);
        chip->anchorY = 1;
        if (i < 8)
            chip->x = 569, chip->y = 640 - 6 * i;  // the main bet
        else if (i < 12)
            chip->x = 369, chip->y = 640 - 6 * (i - 8);  // the side bet
        else
            chip->x = 300 + (i - 12) * 30, chip->y = 560, chip->rotation = -10;  // payout
    }
    for (int i = 0; i < 6; ++i) {
        double x = i < 2 ? 400 : i < 4 ? 340 : 620, y = i < 2 ? 110 : 400;
        y -= (i % 2) * 40;
        picture(bj::VAL_PIC, x, y, 60, 42);
        label(std::to_string(12 + i), x, y, 22)->setFillColor(0, 0, 0);
    }
    const char* captions[] = {"SPLIT", "Double", "HIT", "SURRENDER", "STAND"};
    for (int i = 0; i < 5; ++i) {
        double x = 860 + (i % 3) * 95 + (i >= 3 ? 95 : 0), y = 300 + (i / 3) * 95;
        picture(bj::ROUNDED_BUTTON, x, y, 90, 90)->setFillColor(0.2, 0.6, 0.2);
        label(captions[i], x, y, 15);
    }
    label("BANKROLL 1000", 120, 20, 24);
    label("BET 25", 120, 50, 24);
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

void MidRound(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    buildMidRound();
    for (auto _ : state) display::render();
    saveFrame("mid_round");
}
}  // namespace

BENCHMARK(Frame)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(MidRound)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
