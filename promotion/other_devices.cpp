// The page that tells on which other platforms the game runs: wobbling lines flying in and store
// badges popping up, nothing to tap but back.
#include <string>

#include "app/names.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/random.h"
#include "promotion/screens.h"

namespace bj {

using namespace engine;

namespace {

// y is a content position, and delay counts in milliseconds from the building of the page.
struct Line {
    const char* text;
    double y, scale;
    TimeMs delay;
};
constexpr Line LINES[] = {
    {"PLAY ON MOBILE DEVICES OR MAC DESKTOP", 150, 0.7, 500},
    {"SOON ON EVEN MORE PLATFORMS:", 500, 0.5, 4500},
    {"WINDOWS MOBILE - ANDROID TV - APPLE TV!", 560, 0.5, 5500},
};

// share is the badge's centre as a part of the content width, so the two columns move with the
// screen: 0.35 of 640 is 224.
struct Badge {
    const char* image;
    double width, height, share, y;
    TimeMs delay;
};
constexpr Badge BADGES[] = {
    {"images/icons/iOS_store.png", 174, 60, 0.35, 250, 2000},
    {"images/icons/BB_store.png", 174, 60, 0.65, 250, 3000},
    {"images/icons/GP_store.png", 174, 60, 0.35, 390, 4000},
    {"images/icons/Mac_store.png", 165, 40, 0.65, 390, 5000},
};
// A badge 60 high grows to 90; with rows at 250 and 390 that leaves 50 between them.
constexpr double BADGE_SCALE = 1.5;
constexpr double TITLE_MARGIN = 110;  // the back button and a little air

}  // namespace

OtherDevices::OtherDevices() : Screen({.title = VKTR + EVERYWHERE, .backdrop = Backdrop::Tiles}) {}

void OtherDevices::build() {
    double cx = display::contentCenterX();
    // The title keeps clear of the back button on narrow screens.
    if (titleText) {
        double room = display::actualContentWidth() - 2 * TITLE_MARGIN;
        // Multiplies the present scale instead of replacing it, since the measured width already
        // includes it. On a width of 640 the room is 420, so a title 600 wide is scaled by 0.7;
        // one that fits stays as it is.
        if (double w = titleText->contentBounds().width(); w > room)
            titleText->xScale *= room / w, titleText->yScale *= room / w;
    }
    int n = 0;
    for (const Line& line : LINES) {
        BitmapTextPtr text = newBitmapText(view(), FONT2, line.text, cx, line.y);
        // Counted before the null check, so a line's name follows its place in LINES even when an
        // earlier text could not be made.
        ++n;
        if (!text) continue;
        text->name = nameOf("line" + std::to_string(n));
        text->xScale = text->yScale = line.scale;
        // A random period for each line keeps the lines from wobbling in step.
        text->wobble(
            {.period = TimeMs(random(500, 700)), .scale = 0.05, .rotation = 1, .shift = 1});
        text->animateIn({.dx = -1200, .time = 500, .charDelay = 40, .delay = line.delay});
    }
    n = 0;
    for (const Badge& badge : BADGES) {
        ImagePtr image = display::newImageRect(view(), badge.image, badge.width, badge.height);
        image->name = nameOf("badge" + std::to_string(++n));
        image->x = display::contentWidth() * badge.share;
        image->y = badge.y;
        // Starts almost invisibly small and grows to BADGE_SCALE. The delays are a second apart,
        // so the two-second animations overlap and the last one ends at 7000 ms.
        image->xScale = image->yScale = 0.0001;
        animate(image, {.xScale = BADGE_SCALE,
                        .yScale = BADGE_SCALE,
                        .time = 2000,
                        .delay = badge.delay,
                        .easing = easing::outElastic});
    }
}

}  // namespace bj
