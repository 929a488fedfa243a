// Frames are drawn only when something changed: a settled screen presents nothing more, and each
// kind of change (a property, an object added, removed or moved in the order, a text, a picture,
// a window exposure) presents exactly one frame again.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/display.h"
#include "engine/runtime.h"
#include "engine/transition.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

namespace {

// Counts presented frames around changes to a small settled scene of a picture, a rounded box and
// a text. SetUp builds the scene and lets it come to rest, each test then makes a change, and
// presentsOver moves the clock on and returns how far the frame counter rose. EachChange runs one
// such check for every entry in a table of changes, while the other tests cover rest, transitions
// and changes that do not show.
class Frames : public ::testing::Test {
public:
    void SetUp() override {
        // The harness comes first because the picture below is written to and loaded from its
        // documents folder.
        h = std::make_unique<Harness>(harness::HarnessOptions{.renderEveryFrame = true});
        display::setBackground(0.05, 0.35, 0.15);
        card =
            display::newImage(nullptr, harness::writePicture("card.png", 60, 80, {250, 250, 245}),
                              200, 200, Folder::Documents);
        box = display::newRoundedRect(nullptr, 500, 300, 120, 50, 10);
        label = display::newText(nullptr, {.text = "BANKROLL 1000", .x = 600, .y = 100});
        // Lets the new scene be drawn now, so its own first frame is not counted in a test.
        h->advance(100);
    }
    // Frames presented while the clock moves on by ms.
    std::int64_t presentsOver(TimeMs ms) {
        std::int64_t before = display::framesPresented();
        h->advance(ms);
        return display::framesPresented() - before;
    }
    // Declared before the object handles and so destroyed after them: the handles are released
    // while the harness still exists.
    std::unique_ptr<Harness> h;
    ImagePtr card;
    RoundedRectPtr box;
    TextPtr label;
};

TEST_F(Frames, ASettledScreenPresentsNothingMore) {
    std::int64_t framesBefore = runtime::frameCount();
    EXPECT_EQ(presentsOver(1000), 0);
    // Sixty frames in 1000 ms: the loop keeps its pace and only the presenting is skipped.
    EXPECT_EQ(runtime::frameCount() - framesBefore, 60) << "the frames still run";
    // Setting what already shows is no change.
    box->x = 500;
    label->setText("BANKROLL 1000");
    card->setFillColor(1, 1, 1);
    EXPECT_EQ(presentsOver(100), 0);
    // An explicit render or a capture always draws.
    std::int64_t before = display::framesPresented();
    display::render();
    EXPECT_FALSE(h->capture("settled.png").empty());
    // One frame for the render call and one for the capture, although nothing on the stage
    // changed.
    EXPECT_EQ(display::framesPresented() - before, 2);
}

struct Change {
    const char* what;
    // Takes the fixture itself, so that a change can reach its public objects; the table is built
    // before any fixture exists.
    std::function<void(Frames&)> make;
};

class EachChange : public Frames, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, PresentsOneFrameAgain) {
    GetParam().make(*this);
    // About six frames run in 100 ms, but only the first has something new to show.
    EXPECT_EQ(presentsOver(100), 1);
    EXPECT_EQ(presentsOver(500), 0) << "and then rests";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EachChange,
    ::testing::Values(
        Change{"a position", [](Frames& f) { f.box->x += 1; }},
        Change{"a scale", [](Frames& f) { f.card->xScale = 0.5; }},
        Change{"a turn", [](Frames& f) { f.card->rotation = 12; }},
        Change{"transparency", [](Frames& f) { f.label->alpha = 0.5; }},
        Change{"hiding", [](Frames& f) { f.box->isVisible = false; }},
        Change{"a fill colour", [](Frames& f) { f.box->setFillColor(0.8, 0.1, 0.1); }},
        Change{"one colour component", [](Frames& f) { f.box->stroke.a = 0.5; }},
        Change{"an outline", [](Frames& f) { f.box->strokeWidth = 2; }},
        Change{"a corner", [](Frames& f) { f.box->cornerRadius = 20; }},
        Change{"a text", [](Frames& f) { f.label->setText("BANKROLL 1025"); }},
        Change{"a text's colour", [](Frames& f) { f.label->setFillColor(1, 0.9, 0.3); }},
        Change{"an object added", [](Frames& f) { display::newCircle(nullptr, 100, 500, 20); }},
        Change{"an object removed", [](Frames& f) { f.card->removeSelf(); }},
        Change{"the drawing order", [](Frames& f) { f.card->toFront(); }},
        Change{"an object moved into a group",
               [](Frames& f) { display::newGroup(nullptr)->insert(f.box); }},
        Change{"the background", [](Frames& f) { display::setBackground(0, 0, 0); }},
        Change{"a window exposure",
               [](Frames&) {
                   SDL_Event e{};
                   e.type = SDL_WINDOWEVENT;
                   e.window.event = SDL_WINDOWEVENT_EXPOSED;
                   // SDL copies the event into its queue, so the local one may go out of scope
                   // before a frame picks it up. No object changes here; the exposure alone must
                   // cause the frame.
                   SDL_PushEvent(&e);
               }}),
    [](const auto& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names: "a text's colour"
        // becomes "a_text_s_colour".
        for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST_F(Frames, ARunningTransitionPresentsEveryFrameThenRests) {
    transition::to(card, {.x = 400, .time = 500});
    // 500 ms hold 30 frames at 60 a second; 29 leaves room for one at the edge.
    EXPECT_GE(presentsOver(500), 29);
    EXPECT_EQ(card->x, 400);
    EXPECT_EQ(presentsOver(500), 0);
    // A transition still waiting out its delay moves nothing yet.
    transition::to(card, {.x = 300, .time = 100, .delay = 300});
    // 250 ms is still inside the delay of 300. The next 250 reach 500 and so take in the whole
    // movement from 300 to 400, about six frames.
    EXPECT_EQ(presentsOver(250), 0);
    EXPECT_GE(presentsOver(250), 5);
}

TEST_F(Frames, AChangeOffTheDrawnListPresentsNothing) {
    // Hidden objects and objects outside the stage do not show.
    box->isVisible = false;
    // Hiding the box is itself a visible change, so its one frame is drawn here, before counting
    // starts.
    h->advance(100);
    // Made directly and never inserted into a group, so it has no place on the stage.
    auto loose = std::make_shared<Rect>();
    EXPECT_EQ(presentsOver(0), 0);
    box->x = 50;
    box->setFillColor(1, 0, 0);
    loose->x = 10;
    EXPECT_EQ(presentsOver(100), 0);
}

}  // namespace
