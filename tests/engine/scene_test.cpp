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

std::vector<std::string> ops;

// A scene that logs its operations and fills the screen with a named, touchable backdrop.
class LoggingScene : public Scene {
public:
    explicit LoggingScene(std::string id) : id_(std::move(id)) {}
    void createScene(SceneEvent& e) override {
        ops.push_back(id_ + ".create" + paramsText(e.params));
        auto bg = display::newRect(e.view, display::contentCenterX(), display::contentCenterY(),
                                   display::contentWidth(), display::contentHeight());
        bg->name = id_ + ".bg";
        bg->onTouch = [this](const TouchEvent& t) {
            if (t.phase == TouchPhase::Began) ops.push_back(id_ + ".touched");
            return true;
        };
        // Leaves a timer and a transition running, as screens do, for exitScene to cancel.
        timer_ = timer::performWithDelay(100000, [] {});
        move_ = transition::to(bg, {.alpha = 0.5, .time = 100000});
    }
    void enterScene(SceneEvent& e) override {
        ops.push_back(id_ + ".enter" + paramsText(e.params));
    }
    void exitScene(SceneEvent&) override {
        ops.push_back(id_ + ".exit");
        timer::cancel(timer_);
        transition::cancel(move_);
    }
    void destroyScene(SceneEvent&) override { ops.push_back(id_ + ".destroy"); }

private:
    static std::string paramsText(const Params& p) {
        return hasParam(p, "n") ? "(" + std::to_string(int(paramNumber(p, "n"))) + ")" : "";
    }
    std::string id_;
    Timer timer_;
    Transition move_;
};

void registerLogging(const std::string& id) {
    scene::registerScene(id, [id] { return std::make_unique<LoggingScene>(id); });
}

struct SceneFixture : ::testing::Test {
    SceneFixture() {
        ops.clear();
        for (auto id : {"a", "b", "c", "over"}) registerLogging(id);
    }
    Harness h;
};

int count(const std::string& op) { return int(std::count(ops.begin(), ops.end(), op)); }

}  // namespace

class SceneEffect : public SceneFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneEffect, EndsWithTheNewSceneCurrentAndTheOldOneExitedAndDestroyedOnce) {
    scene::gotoScene("a");
    ASSERT_EQ(scene::currentSceneName(), "a");
    ops.clear();

    scene::gotoScene("b", GetParam(), 400, {{"n", 7}});
    h.advance(200);
    if (std::string(GetParam()) != "") {
        EXPECT_TRUE(scene::isChanging());
        h.tap(display::contentCenterX(), display::contentCenterY());
        EXPECT_EQ(count("a.touched") + count("b.touched"), 0)
            << "touches are blocked during the effect";
    }
    h.advance(250);
    EXPECT_FALSE(scene::isChanging());
    EXPECT_EQ(scene::currentSceneName(), "b");
    EXPECT_EQ(ops, (std::vector<std::string>{"b.create(7)", "a.exit", "b.enter(7)", "a.destroy"}));
    EXPECT_EQ(scene::sceneView("a"), nullptr);
    auto view = scene::sceneView("b");
    ASSERT_TRUE(view);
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
                         ::testing::Values("slideLeft", "slideRight", "slideDown", "slideUp",
                                           "fade", "zoomOutInFade", "crossFade", ""),
                         [](const auto& info) {
                             return std::string(*info.param ? info.param : "none");
                         });

TEST_F(SceneFixture, SlideLeftMovesBothViewsAcrossTheWholeScreen) {
    scene::gotoScene("a");
    scene::gotoScene("b", "slideLeft", 400);
    double width = display::screenBounds().width();
    h.advance(200);
    EXPECT_NEAR(scene::sceneView("a")->x, -width / 2, 1e-6);
    EXPECT_NEAR(scene::sceneView("b")->x, width / 2, 1e-6);
}

class OverlayEffect : public SceneFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(OverlayEffect, ShowingAndHidingAnOverlayUseTheWholeTime) {
    // Alone on its layer, an overlay fades (or zooms) in over all of its 200 ms and out the same
    // way: halfway it is half there, not still waiting for its turn.
    scene::gotoScene("a");
    scene::showOverlay("over", {.effect = GetParam(), .time = 200});
    h.advance(100);
    EXPECT_NEAR(scene::sceneView("over")->alpha, 0.5, 0.05);
    EXPECT_EQ(count("over.enter"), 0);
    h.advance(100);
    EXPECT_EQ(count("over.enter"), 1);
    EXPECT_DOUBLE_EQ(scene::sceneView("over")->alpha, 1);

    scene::hideOverlay(GetParam(), 200);
    h.advance(100);
    ASSERT_TRUE(scene::sceneView("over"));
    EXPECT_NEAR(scene::sceneView("over")->alpha, 0.5, 0.05);
    h.advance(100);
    EXPECT_EQ(count("over.destroy"), 1);
    EXPECT_EQ(scene::sceneView("over"), nullptr);
    EXPECT_DOUBLE_EQ(scene::sceneView("a")->alpha, 1) << "the screen below never fades";
}

INSTANTIATE_TEST_SUITE_P(Effects, OverlayEffect, ::testing::Values("fade", "zoomOutInFade"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SceneFixture, AFadeBetweenTwoScenesTakesTheOldOneOutThenBringsTheNewOneIn) {
    scene::gotoScene("a");
    scene::gotoScene("b", "fade", 400);
    h.advance(100);
    EXPECT_NEAR(scene::sceneView("a")->alpha, 0.5, 0.05);
    EXPECT_DOUBLE_EQ(scene::sceneView("b")->alpha, 0);
    h.advance(200);
    EXPECT_DOUBLE_EQ(scene::sceneView("a")->alpha, 0);
    EXPECT_NEAR(scene::sceneView("b")->alpha, 0.5, 0.05);
}

TEST_F(SceneFixture, AMoveAskedInsideAHandlerWaitsUntilTheHandlerHasReturned) {
    scene::gotoScene("a");
    auto bg = h.find("a.bg");
    ASSERT_TRUE(bg);
    bg->onTouch = [](const TouchEvent& t) {
        if (t.phase != TouchPhase::Began) return true;
        scene::gotoScene("b", "fade", 0);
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
    scene::gotoScene("a");
    scene::gotoScene("b", "slideUp", 300);
    h.advance(100);
    scene::gotoScene("c", "fade", 200);
    scene::gotoScene("a", "fade", 200);
    h.advance(1000);
    EXPECT_EQ(scene::currentSceneName(), "a");
    EXPECT_EQ(count("c.create"), 0);
    EXPECT_EQ(count("b.enter"), 1);
    EXPECT_EQ(count("b.destroy"), 1);
    EXPECT_EQ(count("a.create"), 2) << "a is built again for its second visit";
}

TEST_F(SceneFixture, AModalOverlayBlocksTouchesAndTapsBelowIt) {
    scene::gotoScene("a");
    int runtimeTaps = 0;
    input::addTapListener([&](const TapEvent&) { return ++runtimeTaps, true; });
    scene::showOverlay("over", {.effect = "fade", .time = 200});
    h.advance(200);
    ASSERT_EQ(scene::overlayName(), "over");
    // The overlay covers only a small panel; the rest of the screen is a's backdrop.
    auto panel = h.find("over.bg");
    panel->width = 100;
    panel->height = 100;
    ops.clear();
    h.tap(50, 50);
    EXPECT_EQ(ops, std::vector<std::string>{}) << "nothing below the overlay hears the touch";
    EXPECT_EQ(runtimeTaps, 0);
    h.tap(display::contentCenterX(), display::contentCenterY());
    EXPECT_EQ(ops, std::vector<std::string>{"over.touched"});

    scene::hideOverlay("fade", 200);
    h.advance(200);
    EXPECT_EQ(scene::overlayName(), "");
    EXPECT_EQ(count("over.exit"), 1);
    EXPECT_EQ(count("over.destroy"), 1);
    EXPECT_EQ(count("a.exit"), 0) << "the screen below stays";
    h.tap(50, 50);
    EXPECT_EQ(count("a.touched"), 1);
}

TEST_F(SceneFixture, GoingOnFromUnderAnOverlayClosesTheOverlayFirst) {
    scene::gotoScene("a");
    scene::showOverlay("over");
    ops.clear();
    scene::gotoScene("b");
    EXPECT_EQ(ops, (std::vector<std::string>{"over.exit", "over.destroy", "b.create", "a.exit",
                                             "b.enter", "a.destroy"}));
    EXPECT_EQ(scene::overlayName(), "");
}

TEST_F(SceneFixture, GoingToTheCurrentSceneBuildsItAgain) {
    scene::gotoScene("a");
    ops.clear();
    scene::gotoScene("a", "fade", 200, {{"n", 2}});
    h.advance(200);
    EXPECT_EQ(ops, (std::vector<std::string>{"a.exit", "a.destroy", "a.create(2)", "a.enter(2)"}));
    EXPECT_EQ(scene::currentSceneName(), "a");
    EXPECT_EQ(display::stage()->findAllByName("a.bg").size(), 1u);
}

TEST_F(SceneFixture, RemoveHiddenRemovesCachedScenesButNeverTheCurrentOne) {
    scene::setPurgeOnSceneChange(false);
    scene::gotoScene("a");
    scene::gotoScene("b");
    scene::gotoScene("c");
    EXPECT_EQ(scene::cachedSceneNames().size(), 3u);
    scene::removeScene("c");
    EXPECT_EQ(count("c.destroy"), 0);
    scene::removeHidden();
    EXPECT_EQ(scene::cachedSceneNames(), std::vector<std::string>{"c"});
    EXPECT_EQ(count("a.destroy"), 1);
    EXPECT_EQ(count("b.destroy"), 1);
    // A cached scene visited again is not built again.
    scene::setPurgeOnSceneChange(false);
    scene::gotoScene("a");
    scene::gotoScene("c");
    EXPECT_EQ(count("c.create"), 1);
}

TEST_F(SceneFixture, FunctionScenesAndUnknownIds) {
    std::vector<std::string> seen;
    scene::registerScene("f", SceneFunctions{
                                  .createScene =
                                      [&](SceneEvent& e) {
                                          seen.push_back("create " + paramString(e.params, "who"));
                                      },
                                  .enterScene = [&](SceneEvent&) { seen.push_back("enter"); },
                              });
    scene::gotoScene("nowhere");
    EXPECT_TRUE(h.logContains("no scene nowhere"));
    EXPECT_EQ(scene::currentSceneName(), "");
    scene::gotoScene("f", "", 0, {{"who", "me"}, {"flag", true}});
    EXPECT_EQ(seen, (std::vector<std::string>{"create me", "enter"}));
}
