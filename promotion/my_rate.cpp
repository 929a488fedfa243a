// The rate prompt: a full-screen picture asking the player to rate the game, over whatever is
// shown, until one of its two buttons is released.
#include "app/display.h"
#include "app/image_paths.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/sharing.h"
#include "engine/display.h"
#include "engine/input.h"
#include "promotion/promotion.h"
#include "store/stored_tables.h"

namespace bj {

using namespace engine;

namespace {

constexpr double TEXT_WIDTH = 400;
constexpr double BUTTON_FROM_EDGE = 100;
constexpr double BUTTON_WIDTH = 400, BUTTON_HEIGHT = 100;
constexpr double BUTTON_ALPHA = 0.7;
const engine::Color LABEL_GREY{0.9, 0.9, 0.9, 1};

// Places a button by its vertical centre y, in the middle of the content's width. A y of 100 with
// the height of 100 puts the top edge at 50.
void addButton(const GroupPtr& prompt, const std::string& part, const std::string& label,
               double size, double y, std::function<void()> onRelease) {
    GroupPtr button = createButtonG({.text = label,
                                     .width = BUTTON_WIDTH,
                                     .height = BUTTON_HEIGHT,
                                     .fontSize = size / 1.15,
                                     .image = FULL_ROUND_BUTTON,
                                     .alpha = BUTTON_ALPHA});
    prompt->insert(button);
    // The group's origin is the button's top-left corner.
    button->x = display::contentCenterX() - BUTTON_WIDTH / 2;
    button->y = y - BUTTON_HEIGHT / 2;
    button->name = MY_RATE + "." + part;
    // The caption is expected as child 1; if that child is no Text, the button keeps its own label
    // colour.
    if (auto caption = std::dynamic_pointer_cast<Text>(button->child(1))) {
        caption->fill = LABEL_GREY;
    }
    makePressable(button, std::move(onRelease));
}

}  // namespace

void showMyRate() {
    GroupPtr prompt = display::newGroup();
    prompt->name = MY_RATE;
    ScreenRect all = fullScreen();
    ImagePtr picture = display::newImageRect(prompt, MY_RATE_IMAGE, all.width, all.height);
    picture->x = all.x;
    picture->y = all.y;
    // The picture covers the whole screen and takes touches and taps, so only the two buttons made
    // after it react.
    picture->onTouch = [](const TouchEvent&) { return true; };
    picture->onTap = [](const TapEvent&) { return true; };
    TextPtr text = display::newText(prompt, {.text = MY_RATE_TEXT,
                                             .x = display::contentCenterX(),
                                             .y = display::contentCenterY(),
                                             .width = TEXT_WIDTH,
                                             .fontSize = 32,
                                             .align = TextAlign::Center});
    text->name = MY_RATE + ".text";
    // The close function is stored in buttons inside the prompt. A shared pointer there would make
    // the group keep itself alive; with a weak one, a call after the removal finds nothing and
    // does nothing.
    std::weak_ptr<Group> weak = prompt;
    auto close = [weak] {
        if (GroupPtr p = weak.lock()) deleteObject(p);
    };
    // INFO_RATED is set on release, whatever comes of rateGame, and updateInfo follows so that it
    // passes on the new value. The other button leaves the flag alone, so rateDue asks again five
    // entries later.
    addButton(prompt, "rate", RATE_THE_GAME, 48, BUTTON_FROM_EDGE, [close] {
        rateGame();
        info[INFO_RATED] = 1;
        updateInfo();
        close();
    });
    addButton(prompt, "notNow", NOT_NOW, 38, display::contentHeight() - BUTTON_FROM_EDGE, close);
}

// True for 5, 10, 15 and so on. The lower bound is needed because 0 is divisible by 5 too, and the
// cast because % works on whole numbers only.
bool rateDue(double entry) {
    return !NoRate && info[INFO_RATED] == 0 && entry >= 5 && static_cast<long>(entry) % 5 == 0;
}

}  // namespace bj
