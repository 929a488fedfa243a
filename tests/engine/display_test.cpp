// The display list: content scaling with letterbox margins, hit testing, lookup by name.

#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/input.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

// Checks how a content area is fitted to a screen and how touches and names find objects on the
// stage. The scaling cases go through a Harness with a given pixel size, or straight through
// computeContentMetrics when surface and screen differ. The other tests build a Harness first, put
// objects on its stage, then tap, query or reorder them and compare what was heard or found. Later
// steps in a test build on the state left by earlier ones, so their order matters.
struct ScreenCase {
    int pixelWidth, pixelHeight;
    double contentWidth, contentHeight;
};

class ContentScaling : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ContentScaling, ContentAreaFollowsTheScreenRatio) {
    const auto& c = GetParam();
    Harness h({.width = c.pixelWidth, .height = c.pixelHeight});
    EXPECT_EQ(display::contentWidth(), c.contentWidth);
    EXPECT_EQ(display::contentHeight(), c.contentHeight);
    const auto& m = display::metrics();
    // The content area fills the screen but for less than a pixel's worth of margin.
    EXPECT_GE(m.marginX(), 0);
    EXPECT_GE(m.marginY(), 0);
    // Margins are in content units, so multiplying by the scale gives pixels. For 1920 x 1080 the
    // scale is 1920 / 1138 = 1.6872, the full height is 1080 / 1.6872 = 640.125 units, and marginY
    // is 0.0625 units, about a tenth of a pixel.
    EXPECT_LT(m.marginX() * m.scale, 1.0);
    EXPECT_LT(m.marginY() * m.scale, 1.0);
    EXPECT_DOUBLE_EQ(m.viewableContentWidth, c.contentWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ContentScaling,
    ::testing::Values(ScreenCase{1920, 1080, 1138, 640},  // 16:9: 640 x 1.7778 rounded up
                      ScreenCase{1080, 1920, 1138, 640},  // the same screen held upright
                      ScreenCase{1024, 768, 960, 720},    // 4:3
                      ScreenCase{2048, 1536, 960, 720},
                      ScreenCase{960, 640, 960, 640},  // exactly 3:2
                      ScreenCase{1440, 960, 960, 640}, ScreenCase{1136, 640, 1136, 640},
                      ScreenCase{1280, 800, 1024, 640}),  // 16:10
    [](const auto& info) {
        // The size serves as the test's name, so two cases with the same pixel size would clash.
        return std::to_string(info.param.pixelWidth) + "x" + std::to_string(info.param.pixelHeight);
    });

TEST(ContentScaling, LetterboxMarginsWhereTheSurfaceDiffersFromTheScreen) {
    // A 16:9 screen's content shown in a square window: bands above and below, none at the sides.
    ContentMetrics m = computeContentMetrics(1920, 1080, 1000, 1000);
    EXPECT_EQ(m.contentWidth, 1138);
    EXPECT_EQ(m.contentHeight, 640);
    // The tighter side sets the scale: 1000 / 1138 is less than 1000 / 640, so the width fits
    // exactly.
    EXPECT_DOUBLE_EQ(m.scale, 1000.0 / 1138);
    EXPECT_NEAR(m.marginX(), 0, 1e-9);
    // The surface is 1000 / (1000 / 1138) = 1138 units high, and the 498 units beyond 640 are
    // split into two bands of 249.
    EXPECT_NEAR(m.marginY(), 249, 1e-9);
    // The origin stays at the content area's corner, so the surface's top edge lies at a negative
    // y.
    EXPECT_NEAR(m.screenOriginY, -249, 1e-9);
    EXPECT_NEAR(m.viewableContentHeight, 640, 1e-9);
    // A 4:3 content area in a wide window: bands left and right.
    m = computeContentMetrics(1024, 768, 1600, 900);
    EXPECT_EQ(m.contentWidth, 960);
    EXPECT_EQ(m.contentHeight, 720);
    // Here the height is tighter: 900 / 720 = 1.25. The surface is then 1280 units wide, which
    // leaves (1280 - 960) / 2 = 160 on each side.
    EXPECT_NEAR(m.marginX(), (1600 / 1.25 - 960) / 2, 1e-9);
    EXPECT_NEAR(m.marginY(), 0, 1e-9);
}

TEST(HitTest, TheTopmostVisibleObjectTakesTheTouch) {
    Harness h;
    std::vector<std::string> heard;
    auto make = [&](const std::string& name, double x, bool consumes) {
        auto r = display::newRect(nullptr, x, 300, 100, 100);
        r->name = name;
        // The name is captured by value because the parameter is gone by the time the handler
        // runs; heard outlives the taps and is captured by reference.
        r->onTouch = [&heard, name, consumes](const TouchEvent& e) {
            // Only the Began phase is recorded, so one tap gives at most one entry per object.
            if (e.phase == TouchPhase::Began) heard.push_back(name);
            return consumes;
        };
        return r;
    };
    // Rectangles are placed by their centre: bottom covers x 250 to 350 and top 270 to 370, so a
    // tap at 310 falls on both.
    auto bottom = make("bottom", 300, true);
    auto top = make("top", 320, true);

    h.tap(310, 300);
    EXPECT_EQ(heard, std::vector<std::string>{"top"});

    heard.clear();
    top->toBack();
    h.tap(310, 300);
    EXPECT_EQ(heard, std::vector<std::string>{"bottom"}) << "toBack puts it under";

    heard.clear();
    // Puts top back above bottom after toBack. Without this the next checks would hear bottom
    // merely because of the order.
    display::stage()->insert(display::stage()->numChildren(), top);
    top->isVisible = false;
    h.tap(310, 300);
    EXPECT_EQ(heard, std::vector<std::string>{"bottom"}) << "an invisible object is not hit";

    heard.clear();
    top->isVisible = true;
    top->alpha = 0;
    h.tap(310, 300);
    EXPECT_EQ(heard, std::vector<std::string>{"bottom"}) << "a transparent object is not hit";

    heard.clear();
    // Alpha is still 0 here, so the flag alone brings the object back into hit testing.
    top->isHitTestable = true;
    h.tap(310, 300);
    EXPECT_EQ(heard, std::vector<std::string>{"top"}) << "unless it is hit-testable";

    heard.clear();
    top->alpha = 1;
    top->onTouch = [&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) heard.push_back("top passes");
        return false;
    };
    h.tap(310, 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"top passes", "bottom"}))
        << "a touch not handled goes on down";
}

TEST(HitTest, GroupsHideTheirChildrenAndHearAfterThem) {
    Harness h;
    std::vector<std::string> heard;
    auto group = display::newGroup();
    group->x = 200;
    auto child = display::newRect(group, 0, 0, 50, 50);
    child->y = 200;
    child->onTouch = [&](const TouchEvent& e) {
        // The comma expression records the touch and yields false, so the child never consumes it
        // and the group gets its turn.
        return e.phase == TouchPhase::Began && (heard.push_back("child"), false);
    };
    group->onTouch = [&](const TouchEvent& e) {
        return e.phase == TouchPhase::Began && (heard.push_back("group"), true);
    };
    // The child's centre is the group's x of 200 plus its own 0, and its own y of 200. It covers
    // 175 to 225 both ways, so 210, 210 hits it.
    h.tap(210, 210);
    EXPECT_EQ(heard, (std::vector<std::string>{"child", "group"}));
    heard.clear();
    h.tap(300, 300);
    EXPECT_TRUE(heard.empty()) << "a group is hit only where its children are";
    group->isVisible = false;
    h.tap(210, 210);
    EXPECT_TRUE(heard.empty()) << "an invisible group hides its children";
}

TEST(HitTest, HonoursRotationScaleAndAnchors) {
    Harness h;
    auto r = display::newRect(nullptr, 400, 300, 200, 20);
    r->rotation = 90;  // now 20 wide and 200 high
    // Unturned, the rectangle covers x 300 to 500 and y 290 to 310, so this point would hit and
    // the next would miss. The turn swaps the two answers.
    EXPECT_FALSE(r->hits(480, 300));
    EXPECT_TRUE(r->hits(400, 380));
    r->rotation = 0;
    r->anchorX = 0;
    r->anchorY = 0;
    r->xScale = 2;
    // With the anchor at the top left corner and the width doubled, the rectangle covers x 400 to
    // 800 and y 300 to 320.
    EXPECT_TRUE(r->hits(790, 310));
    EXPECT_FALSE(r->hits(399, 310));
    Bounds b = r->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 400);
    EXPECT_DOUBLE_EQ(b.xMax, 800);
    auto c = display::newCircle(nullptr, 100, 100, 50);
    EXPECT_TRUE(c->hits(130, 130));
    // The point is 45 away on both axes, about 63.6 from the centre against a radius of 50; 130,
    // 130 is about 42.4 away.
    EXPECT_FALSE(c->hits(145, 145)) << "inside the bounding box, outside the circle";
    auto objects = display::objectsAt(100, 100);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], c);
}

TEST(Display, FindsObjectsByNameAtAnyDepthUntilRemoved) {
    Harness h;
    auto outer = display::newGroup();
    auto inner = display::newGroup(outer);
    auto text = display::newText(inner, {.text = "HIT", .fontSize = 30});
    text->name = "hitLabel";
    EXPECT_EQ(display::findByName("hitLabel"), text);
    EXPECT_TRUE(text->isOnStage());
    EXPECT_GT(text->width, 30);
    // Removing the outer group reaches the text two levels down. The shared pointer held here
    // keeps the text object alive, so it can still be asked about its state.
    outer->removeSelf();
    EXPECT_EQ(display::findByName("hitLabel"), nullptr);
    EXPECT_TRUE(text->isRemoved());
    EXPECT_FALSE(text->isOnStage());
}

TEST(Display, InsertAtAnIndexAndMoveBetweenGroups) {
    Harness h;
    auto g1 = display::newGroup();
    auto g2 = display::newGroup();
    auto a = display::newRect(g1, 0, 0, 1, 1);
    auto b = display::newRect(g1, 0, 0, 1, 1);
    auto c = display::newRect(g1, 0, 0, 1, 1);
    // Inserting a child its group already holds moves it instead of adding it twice: a, b, c
    // becomes c, a, b.
    g1->insert(0, c);
    EXPECT_EQ(g1->indexOf(*c), 0);
    EXPECT_EQ(g1->indexOf(*a), 1);
    a->toFront();
    EXPECT_EQ(g1->indexOf(*a), 2);
    // An object has one parent, so entering g2 takes b out of g1 and leaves c and a there.
    g2->insert(b);
    EXPECT_EQ(g1->numChildren(), 2u);
    EXPECT_EQ(b->parent(), g2.get());
    g1->insert(g1);  // a group never goes inside itself
    EXPECT_EQ(g1->numChildren(), 2u);
}
