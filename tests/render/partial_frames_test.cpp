// Frames that draw only the rectangles that changed must show what a frame drawn whole shows,
// pixel for pixel: every scene of the app, left running for a while (the menu's letters
// wobbling, buttons pulsing), each frame drawn by rectangles, then compared with the same frame
// drawn whole; at the content's own shape and with letterbox margins.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "engine/display.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "start/entry.h"
#include "support/harness.h"

using namespace engine;

namespace {
constexpr SceneId BLANK{"blankBetweenScenes"};

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Pixels screenPixels() {
    Renderer& r = renderer();
    return Pixels(r.readPixels({0, 0, r.outputWidth(), r.outputHeight()}), SDL_FreeSurface);
}

// The number of pixels that differ; the first one's place in where.
long differing(const SDL_Surface& a, const SDL_Surface& b, std::string& where) {
    long n = 0;
    for (int y = 0; y < a.h; ++y) {
        auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x)
            if (ra[x] != rb[x] && n++ == 0) where = std::to_string(x) + ", " + std::to_string(y);
    }
    return n;
}

// The pixels of the letterbox margins that are not black: nothing of the stage is drawn there,
// also not what waits parked beside the content area.
long litMargin(const SDL_Surface& s) {
    const SDL_Rect& c = renderer().contentRect();
    long n = 0;
    for (int y = 0; y < s.h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            // The pixels beside the content's edge may be partly content.
            bool margin = x < c.x - 1 || x > c.x + c.w || y < c.y - 1 || y > c.y + c.h;
            if (margin && (row[x] & 0xFFFFFF) != 0) ++n;
        }
    }
    return n;
}

// Frames of the running scene drawn by rectangles, each compared with the frame drawn whole.
// Answers how many of them were drawn by rectangles.
int compareFrames(harness::Harness& h, const std::string& label, int frames) {
    int partial = 0;
    for (int i = 0; i < frames; ++i) {
        h.advance(16);
        display::renderIfChanged();
        if (display::lastFrameShare() < 1) ++partial;
        Pixels byRects = screenPixels();
        display::render();
        Pixels whole = screenPixels();
        if (!byRects || !whole) {
            ADD_FAILURE() << "the screen cannot be read";
            return partial;
        }
        EXPECT_EQ(litMargin(*whole), 0) << label << ", frame " << i;
        std::string where;
        long n = differing(*byRects, *whole, where);
        if (n) {
            IMG_SavePNG(byRects.get(), ("captures/partial-" + label + "-rects.png").c_str());
            IMG_SavePNG(whole.get(), ("captures/partial-" + label + "-whole.png").c_str());
            ADD_FAILURE() << label << ", frame " << i << ": " << n
                          << " pixels differ from the frame drawn whole, the first at " << where;
            return partial;
        }
    }
    return partial;
}
}  // namespace

struct Screen {
    int width, height;
};

class PartialFrames : public ::testing::TestWithParam<Screen> {};

TEST_P(PartialFrames, EverySceneDrawnByRectanglesEqualsItDrawnWhole) {
    Screen screen = GetParam();
    harness::Harness h({.width = screen.width, .height = screen.height, .start = bj::startApp});
    scene::registerScene(BLANK, SceneFunctions{});
    ASSERT_TRUE(h.updateUntil(200, [] { return !scene::isChanging(); }));
    std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    // The first start's intro, then the main menu as it opens again: its levels flying in, then
    // its captions wobbling and its links' letters moving.
    compareFrames(h, size + "-intro", 40);
    bj::interfaceSettings[bj::INTERFACE_SKIP_INTRO] = 1;
    scene::gotoScene(bj::SCENE_MAIN_MENU);
    compareFrames(h, size + "-menu", 100);
    h.advance(4000);  // every level and link in place
    int partial = compareFrames(h, size + "-menu-wobbling", 40);
    EXPECT_GE(partial, 30) << "the wobbling menu is drawn by rectangles";
    // Every scene at the content's own shape; with margins the table, whose parked objects wait
    // beside the content area.
    for (SceneId id : scene::registeredScenes()) {
        if (id == BLANK || (screen.width != 1138 * screen.height / 640 && id != bj::SCENE_GAME))
            continue;
        SCOPED_TRACE(id.str());
        scene::gotoScene(BLANK);
        h.advance(100);
        display::render();
        scene::gotoScene(id);
        // The way in (fades, things sliding in place) and a while after.
        compareFrames(h, size + "-" + id.str(), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialFrames,
                         ::testing::Values(Screen{1138, 640}, Screen{900, 700}, Screen{1138, 400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
