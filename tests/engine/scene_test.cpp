// The scene manager: the four operations in order, effects, overlays, and moves between events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/timer.h"
#include "engine/transition.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

namespace {

// Runs the scene manager with logging scenes and compares the order of their operations, the state
// of their views and who hears the touches. The scenes append to ops, the one log they share; the
// fixture empties it before a test, and tests clear it again to drop their set-up steps. A test
// asks for a move or an overlay, lets the harness clock run through the effect, then reads ops and
// the manager's state. The two parameterised suites repeat one test for several effects.
std::vector<std::string> ops;

// A scene that logs its operations and fills the screen with a named, touchable backdrop.
class LoggingScene : public Scene {
public:
    explicit LoggingScene(std::string id) : id_(std::move(id)) {}
    void createScene(SceneEvent& e) override {
        ops.push_back(id_ + ".create" + paramsText(e.params));
        // The backdrop goes into the scene's own view, so it moves and fades with the view and
        // goes away with it.
        auto bg = display::newRect(e.view, display::contentCenterX(), display::contentCenterY(),
                                   display::contentWidth(), display::contentHeight());
        bg->name = id_ + ".bg";
        // The handler captures this, so the scene object has to live as long as its backdrop can
        // be touched. It returns true for all phases, so a touch stops here, but logs only began,
        // so one tap gives one entry.
        bg->onTouch = [this](const TouchEvent& t) {
            if (t.phase == TouchPhase::Began) ops.push_back(id_ + ".touched");
            return true;
        };
        // Leaves a timer and a transition running, as screens do, for exitScene to cancel.
        timer_ = timer::performWithDelay(100000, [] {});
        // The 100 seconds outlast the tests, so neither ends by itself. The transition fades the
        // backdrop and not the view, so checks of a view's alpha are not disturbed.
        move_ = transition::to(bg, {.alpha = 0.5, .time = 100000});
    }
    void enterScene(SceneEvent& e) override {
        ops.push_back(id_ + ".enter" + paramsText(e.params));
    }
    void exitScene(SceneEvent&) override {
        ops.push_back(id_ + ".exit");
        // Without these two cancels the counts of pending timers and active transitions would
        // still include the scene that was left.
        timer::cancel(timer_);
        transition::cancel(move_);
    }
    void destroyScene(SceneEvent&) override { ops.push_back(id_ + ".destroy"); }

private:
    // Gives "(7)" for n = 7 and nothing when n is not passed, so the log shows whether create and
    // enter got the parameters.
    static std::string paramsText(const Params& p) {
        return hasParam(p, "n") ? "(" + std::to_string(int(paramNumber(p, "n"))) + ")" : "";
    }
    std::string id_;
    Timer timer_;
    Transition move_;
};

// NOWHERE is never registered, and F only by the test that uses it.
constexpr SceneId A{"a"}, B{"b"}, C{"c"}, OVER{"over"}, OVER2{"over2"}, F{"f"}, NOWHERE{"nowhere"};

void registerLogging(SceneId id) {
    // The factory makes a fresh object whenever a scene is built. It captures id by value because
    // it is called after this function has returned.
    scene::registerScene(id, [id] { return std::make_unique<LoggingScene>(id.str()); });
}

// Gives each test a running engine with five logging scenes. The harness is a member, so it is
// ready before the constructor's body registers anything, and ops must be cleared because a global
// outlives the test.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        ops.clear();
        for (SceneId id : {A, B, C, OVER, OVER2}) registerLogging(id);
    }
    Harness h;
};

// Counts whole entries only: "b.create(7)" does not count as "b.create".
int count(const std::string& op) { return int(std::count(ops.begin(), ops.end(), op)); }

}  // namespace

// Joins the fixture, which brings the gtest Test base, with the interface that supplies GetParam
// to TEST_P.
class SceneEffect : public SceneFixture, public ::testing::WithParamInterface<Effect> {};

TEST_P(SceneEffect, EndsWithTheNewSceneCurrentAndTheOldOneExitedAndDestroyedOnce) {
    // Without an effect the move is finished when the call returns, so no time has to pass before
    // the check.
    scene::gotoScene(A);
    ASSERT_EQ(scene::currentScene(), A);
    ops.clear();

    scene::gotoScene(B, GetParam(), 400, {{"n", 7}});
    h.advance(200);
    // Effect::None has already finished the move by now, so there is no halfway state to look at.
    if (GetParam() != Effect::None) {
        EXPECT_TRUE(scene::isChanging());
        h.tap(display::contentCenterX(), display::contentCenterY());
        EXPECT_EQ(count("a.touched") + count("b.touched"), 0)
            << "touches are blocked during the effect";
    }
    // Brings the total past the 400 ms of the effect.
    h.advance(250);
    EXPECT_FALSE(scene::isChanging());
    EXPECT_EQ(scene::currentScene(), B);
    // The new scene is built before the old one exits, and the old one is destroyed only after the
    // new one has entered.
    EXPECT_EQ(ops, (std::vector<std::string>{"b.create(7)", "a.exit", "b.enter(7)", "a.destroy"}));
    EXPECT_EQ(scene::sceneView(A), nullptr);
    auto view = scene::sceneView(B);
    ASSERT_TRUE(view);
    // The effects slide, scale or fade the view; whatever they changed must be back to normal at
    // the end.
    EXPECT_DOUBLE_EQ(view->x, 0);
    EXPECT_DOUBLE_EQ(view->y, 0);
    EXPECT_DOUBLE_EQ(view->alpha, 1);
    EXPECT_DOUBLE_EQ(view->xScale, 1);
    EXPECT_EQ(timer::pendingCount(), 1u) << "only b's own timer is left";
    EXPECT_EQ(transition::activeCount(), 1u) << "only b's own transition is left";
    h.tap(display::contentCenterX(), display::contentCenterY());
    EXPECT_EQ(count("b.touched"), 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, SceneEffect,
                         ::testing::Values(Effect::SlideLeft, Effect::SlideRight, Effect::SlideDown,
                                           Effect::SlideUp, Effect::Fade, Effect::ZoomOutInFade,
                                           Effect::CrossFade, Effect::None),
                         [](const auto& info) {
                             // GoogleTest does not accept an empty test name, so an effect without
                             // a name gets "none".
                             std::string_view name = effectName(info.param);
                             return std::string(name.empty() ? "none" : name);
                         });

TEST_F(SceneFixture, SlideLeftMovesBothViewsAcrossTheWholeScreen) {
    scene::gotoScene(A);
    scene::gotoScene(B, Effect::SlideLeft, 400);
    // The distance is the screen's width and not the content's. Halfway through, a has gone half a
    // width to the left and b, which starts a full width to the right, has half a width left.
    double width = display::screenBounds().width();
    h.advance(200);
    EXPECT_NEAR(scene::sceneView(A)->x, -width / 2, 1e-6);
    EXPECT_NEAR(scene::sceneView(B)->x, width / 2, 1e-6);
}

// Separate from SceneEffect so that it can be run with its own, shorter list of effects.
class OverlayEffect : public SceneFixture, public ::testing::WithParamInterface<Effect> {};

TEST_P(OverlayEffect, ShowingAndHidingAnOverlayUseTheWholeTime) {
    // Alone on its layer, an overlay fades (or zooms) in over all of its 200 ms and out the same
    // way: halfway it is half there, not still waiting for its turn.
    scene::gotoScene(A);
    scene::showOverlay(OVER, {.effect = GetParam(), .time = 200});
    h.advance(100);
    EXPECT_NEAR(scene::sceneView(OVER)->alpha, 0.5, 0.05);
    // enterScene waits for the end of the effect, so it has not run at 100 of the 200 ms.
    EXPECT_EQ(count("over.enter"), 0);
    h.advance(100);
    EXPECT_EQ(count("over.enter"), 1);
    EXPECT_DOUBLE_EQ(scene::sceneView(OVER)->alpha, 1);

    scene::hideOverlay(GetParam(), 200);
    h.advance(100);
    // The view has to exist until the effect is over; the ASSERT also guards the dereference that
    // follows.
    ASSERT_TRUE(scene::sceneView(OVER));
    EXPECT_NEAR(scene::sceneView(OVER)->alpha, 0.5, 0.05);
    h.advance(100);
    EXPECT_EQ(count("over.destroy"), 1);
    EXPECT_EQ(scene::sceneView(OVER), nullptr);
    EXPECT_DOUBLE_EQ(scene::sceneView(A)->alpha, 1) << "the screen below never fades";
}

// Only effects that change alpha fit here, as the test measures half an alpha at half time.
INSTANTIATE_TEST_SUITE_P(Effects, OverlayEffect,
                         ::testing::Values(Effect::Fade, Effect::ZoomOutInFade),
                         [](const auto& info) { return std::string(effectName(info.param)); });

TEST_F(SceneFixture, AFadeBetweenTwoScenesTakesTheOldOneOutThenBringsTheNewOneIn) {
    scene::gotoScene(A);
    scene::gotoScene(B, Effect::Fade, 400);
    // Each scene gets half of the 400 ms. At 100 ms the old one is half gone and the new one,
    // though already built, is invisible; at 300 ms the old one is at 0 and the new one half in.
    h.advance(100);
    EXPECT_NEAR(scene::sceneView(A)->alpha, 0.5, 0.05);
    EXPECT_DOUBLE_EQ(scene::sceneView(B)->alpha, 0);
    h.advance(200);
    EXPECT_DOUBLE_EQ(scene::sceneView(A)->alpha, 0);
    EXPECT_NEAR(scene::sceneView(B)->alpha, 0.5, 0.05);
}

TEST_F(SceneFixture, AMoveAskedInsideAHandlerWaitsUntilTheHandlerHasReturned) {
    scene::gotoScene(A);
    auto bg = h.find("a.bg");
    ASSERT_TRUE(bg);
    // Replaces the handler that LoggingScene set, so "a.touched" does not appear in the log.
    bg->onTouch = [](const TouchEvent& t) {
        if (t.phase != TouchPhase::Began) return true;
        // With a time of 0 the whole move is over by the end of the tap, so the clock need not be
        // advanced.
        scene::gotoScene(B, Effect::Fade, 0);
        ops.push_back("handler returns");
        return true;
    };
    ops.clear();
    h.tap(display::contentCenterX(), display::contentCenterY());
    EXPECT_EQ(ops, (std::vector<std::string>{"handler returns", "b.create", "a.exit", "b.enter",
                                             "a.destroy"}));
}

TEST_F(SceneFixture, AMoveAskedDuringAMoveFollowsIt) {
    // While a slide to b runs, c is asked for and then a: the last request wins, after b entered.
    scene::gotoScene(A);
    scene::gotoScene(B, Effect::SlideUp, 300);
    h.advance(100);
    scene::gotoScene(C, Effect::Fade, 200);
    // Takes the place of the waiting request for c, which is therefore never built.
    scene::gotoScene(A, Effect::Fade, 200);
    h.advance(1000);
    EXPECT_EQ(scene::currentScene(), A);
    EXPECT_EQ(count("c.create"), 0);
    EXPECT_EQ(count("b.enter"), 1);
    EXPECT_EQ(count("b.destroy"), 1);
    // Scenes that are left are destroyed here, so coming back to a has to create it anew.
    EXPECT_EQ(count("a.create"), 2) << "a is built again for its second visit";
}

TEST_F(SceneFixture, AModalOverlayBlocksTouchesAndTapsBelowIt) {
    scene::gotoScene(A);
    int runtimeTaps = 0;
    // Would hear a tap that no object handles, so it shows whether the overlay lets one fall
    // through.
    input::addTapListener([&](const TapEvent&) { return ++runtimeTaps, true; });
    scene::showOverlay(OVER, {.effect = Effect::Fade, .time = 200});
    h.advance(200);
    ASSERT_EQ(scene::topOverlay(), OVER);
    // The overlay covers only a small panel; the rest of the screen is a's backdrop.
    auto panel = h.find("over.bg");
    // The panel shrinks about its centre: (50, 50) now lies outside it and the middle of the
    // screen inside.
    panel->width = 100;
    panel->height = 100;
    ops.clear();
    h.tap(50, 50);
    EXPECT_EQ(ops, std::vector<std::string>{}) << "nothing below the overlay hears the touch";
    EXPECT_EQ(runtimeTaps, 0);
    h.tap(display::contentCenterX(), display::contentCenterY());
    EXPECT_EQ(ops, std::vector<std::string>{"over.touched"});

    scene::hideOverlay(Effect::Fade, 200);
    h.advance(200);
    // An empty SceneId is the answer when no overlay is shown.
    EXPECT_EQ(scene::topOverlay(), SceneId{});
    EXPECT_EQ(count("over.exit"), 1);
    EXPECT_EQ(count("over.destroy"), 1);
    EXPECT_EQ(count("a.exit"), 0) << "the screen below stays";
    h.tap(50, 50);
    EXPECT_EQ(count("a.touched"), 1);
}

TEST_F(SceneFixture, GoingOnFromUnderAnOverlayClosesTheOverlayFirst) {
    scene::gotoScene(A);
    scene::showOverlay(OVER);
    ops.clear();
    scene::gotoScene(B);
    // The overlay goes through exit and destroy before b is even created, so no scene is built
    // under an open overlay.
    EXPECT_EQ(ops, (std::vector<std::string>{"over.exit", "over.destroy", "b.create", "a.exit",
                                             "b.enter", "a.destroy"}));
    EXPECT_EQ(scene::topOverlay(), SceneId{});
}

TEST_F(SceneFixture, GoingToTheCurrentSceneBuildsItAgain) {
    scene::gotoScene(A);
    ops.clear();
    scene::gotoScene(A, Effect::Fade, 200, {{"n", 2}});
    h.advance(200);
    // The order differs from a move between two scenes: the old copy exits and is destroyed first,
    // so two copies of one scene never exist together. The backdrop count below confirms it.
    EXPECT_EQ(ops, (std::vector<std::string>{"a.exit", "a.destroy", "a.create(2)", "a.enter(2)"}));
    EXPECT_EQ(scene::currentScene(), A);
    EXPECT_EQ(display::stage()->findAllByName("a.bg").size(), 1u);
}

TEST_F(SceneFixture, RemoveHiddenRemovesCachedScenesButNeverTheCurrentOne) {
    // Scenes that are left now stay cached, so after three moves a, b and c are all held, a and b
    // hidden.
    scene::setPurgeOnSceneChange(false);
    scene::gotoScene(A);
    scene::gotoScene(B);
    scene::gotoScene(C);
    EXPECT_EQ(scene::cachedScenes().size(), 3u);
    // A request to remove the current scene is ignored, so c.destroy is not logged.
    scene::removeScene(C);
    EXPECT_EQ(count("c.destroy"), 0);
    scene::removeHidden();
    EXPECT_EQ(scene::cachedScenes(), std::vector<SceneId>{C});
    EXPECT_EQ(count("a.destroy"), 1);
    EXPECT_EQ(count("b.destroy"), 1);
    // A cached scene visited again is not built again.
    scene::setPurgeOnSceneChange(false);
    scene::gotoScene(A);
    // c was kept by removeHidden while a was not, so only a needs building again and c's count
    // stays at 1.
    scene::gotoScene(C);
    EXPECT_EQ(count("c.create"), 1);
}

TEST_F(SceneFixture, FunctionScenesAndUnknownIds) {
    std::vector<std::string> seen;
    // Gives only two of the four operations; the two left out are simply not called.
    scene::registerScene(
        F, SceneFunctions{
               .createScene =
                   [&](SceneEvent& e) { seen.push_back("create " + paramString(e.params, "who")); },
               .enterScene = [&](SceneEvent&) { seen.push_back("enter"); },
           });
    // An unknown id is logged and changes nothing, so there is still no current scene.
    scene::gotoScene(NOWHERE);
    EXPECT_TRUE(h.logContains("no scene nowhere"));
    EXPECT_EQ(scene::currentScene(), SceneId{});
    // Parameters can mix types: text and a bool here, a number in the other tests.
    scene::gotoScene(F, Effect::None, 0, {{"who", "me"}, {"flag", true}});
    EXPECT_EQ(seen, (std::vector<std::string>{"create me", "enter"}));
}

TEST_F(SceneFixture, OverlaysStackAndTheLowerOnesKeepBlockingUntilTheyClose) {
    // A second overlay over the first: hiding the top one leaves the first shown and still
    // blocking the screen below; the count the app mirrors follows every change.
    std::vector<int> modal;
    scene::setOverlayListener([&](int n) { modal.push_back(n); });
    scene::gotoScene(A);
    scene::showOverlay(OVER);
    scene::showOverlay(OVER2);
    EXPECT_EQ(scene::overlays(), (std::vector<SceneId>{OVER, OVER2}));
    EXPECT_EQ(scene::topOverlay(), OVER2);
    // With the panels at 100 and 300 wide, the centre hits both, 120 to the right hits only the
    // lower one, and (20, 20) misses both.
    h.find("over2.bg")->width = 100;
    h.find("over2.bg")->height = 100;
    h.find("over.bg")->width = 300;
    h.find("over.bg")->height = 300;
    ops.clear();
    h.tap(display::contentCenterX(), display::contentCenterY());
    h.tap(display::contentCenterX() + 120, display::contentCenterY());
    h.tap(20, 20);
    EXPECT_EQ(ops, std::vector<std::string>{"over2.touched"}) << "only the top overlay hears";

    scene::hideOverlay();
    // Lets the hiding finish, so that the list of overlays and the touches are checked in their
    // final state.
    h.settle();
    EXPECT_EQ(scene::overlays(), std::vector<SceneId>{OVER});
    ops.clear();
    h.tap(20, 20);
    EXPECT_EQ(ops, std::vector<std::string>{}) << "the first overlay still blocks the screen";
    h.tap(display::contentCenterX() + 120, display::contentCenterY());
    EXPECT_EQ(ops, std::vector<std::string>{"over.touched"});

    scene::showOverlay(OVER2);
    // Showing an overlay twice is refused with a log line and does not reach the overlay listener.
    scene::showOverlay(OVER2);
    EXPECT_TRUE(h.logContains("over2 is shown already"));
    ops.clear();
    scene::gotoScene(B);
    // Overlays close from the top down before the move begins.
    EXPECT_EQ(ops,
              (std::vector<std::string>{"over2.exit", "over2.destroy", "over.exit", "over.destroy",
                                        "b.create", "a.exit", "b.enter", "a.destroy"}));
    // Two shows give 1, 2; the hide gives 1; the second show of over2 gives 2; closing both for
    // the move gives 1, 0.
    EXPECT_EQ(modal, (std::vector<int>{1, 2, 1, 2, 1, 0}));
}
