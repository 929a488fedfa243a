#include <cmath>

#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "engine/display.h"
#include "engine/easing.h"
#include "engine/input.h"
#include "engine/network.h"
#include "online/challenge_screens.h"
#include "online/login_screens.h"
#include "online/my_parse.h"

namespace bj {

namespace {

constexpr double HEADER_HEIGHT = 100;
// The hint sits between the header and the list, so the list begins a little lower.
constexpr double HINT_Y = HEADER_HEIGHT + 14;
constexpr double LIST_TOP = HEADER_HEIGHT + 28;
constexpr double FLAG_WIDTH = 80, FLAG_HEIGHT = 48;
constexpr double NAME_AFTER_FLAG = 92;
constexpr double COLUMN_LEFT = 38;
constexpr double NAME_WIDTH = 320;
constexpr double ROW_PITCH = 60;
// A finger that moves this far up or down scrolls the list instead of choosing.
constexpr double DRAG_SLOP = 10;
constexpr engine::TimeMs SLIDE_IN_MS = 1000;
constexpr engine::TimeMs NEXT_MS = 500;

// Where the chooser goes once a country is chosen, or at once on back.
void nextStep() {
    if (continueToBoard(Global.actionAfterLogin)) return;
    // Nobody named a screen (a login that began elsewhere): the main menu.
    engine::scene::gotoScene(gotoScene.empty() ? SCENE_MAIN_MENU : gotoScene, ANIM_SLIDE_UP,
                             NEXT_MS);
}

}  // namespace

ChooseCountry::ChooseCountry()
    : Screen({.title = CHOOSE_COUNTRY_TITLE, .backdrop = Backdrop::Tiles}) {}

void ChooseCountry::build() {
    showLoading();
    createText(view(), {.text = TAP_ON_FLAG,
                        .size = 25,
                        .x = engine::display::contentCenterX(),
                        .y = HINT_Y - Global.visakY});
}

void ChooseCountry::entered() { buildList(); }

void ChooseCountry::leaving() {
    // Left before the list arrived (the back key still works): the layer must not stay behind.
    if (!slidIn_) removeLoading();
}

void ChooseCountry::onBack() { nextStep(); }

void ChooseCountry::buildList() {
    const int entries = country.count();
    list_ =
        addScrollView({.top = LIST_TOP, .contentHeight = entries * 30.0 + 50, .friction = 0.99});
    list_->name = nameOf("list");
    // The content's x 0 is the content area's left edge, like every other x of the screen.
    const double cx = engine::display::contentCenterX();
    if (entries >= 1) addEntry(1, cx - 140, 30);
    for (int k = 1; 2 * k <= entries; ++k) {
        double y = ROW_PITCH / 2 + ROW_PITCH * k;
        addEntry(2 * k, COLUMN_LEFT, y);
        if (2 * k + 1 <= entries) addEntry(2 * k + 1, cx + COLUMN_LEFT, y);
    }
    engine::GroupPtr content = list_->content();
    content->x = -(engine::display::contentWidth() + 2 * Global.visakX);
    animate(content, {.x = Global.visakX,
                      .time = SLIDE_IN_MS,
                      .easing = engine::easing::inOutQuad,
                      .onComplete = [this](engine::DisplayObject&) {
                          slidIn_ = true;
                          removeLoading();
                      }});
}

void ChooseCountry::addEntry(int entry, double flagLeft, double y) {
    const CountryEntry& c = country[entry];
    engine::GroupPtr content = list_->content();
    // The first entry is the country "none" and always shows its own flag.
    const int flagId = entry == 1 ? COUNTRY_UNKNOWN : c.id;
    engine::ImagePtr flag = engine::display::newImageRect(
        content, FLAGS + std::to_string(flagId) + FLAG_SUFFIX, FLAG_WIDTH, FLAG_HEIGHT);
    anchor::CenterLeft(*flag);
    flag->x = flagLeft, flag->y = y;
    flag->name = nameOf("flag" + std::to_string(c.id));
    engine::TextPtr name = createText(content, {.text = c.name,
                                                .size = 45,
                                                .x = flagLeft + NAME_AFTER_FLAG,
                                                .y = y,
                                                .align = Align::Left});
    if (name->width * name->xScale > NAME_WIDTH) name->xScale = NAME_WIDTH / name->width;

    const int id = c.id;
    // A drag beyond the slop hands the touch to the list from where it began.
    releaseOrScroll(flag, list_, DRAG_SLOP, [this, id] { choose(id); });
}

void ChooseCountry::choose(int countryId) {
    soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[1]);
    if (!engine::isNetworkOn()) {
        msgBox(INFOS, NO_NET, OK);
        return;
    }
    me.country = std::to_string(countryId);
    vessaUpdatePlayerCountry(me.id, me.username, me.fbID, me.country, nextStep);
    // The device keeps the choice whatever the server answers.
    parseSessionTokenSave();
}

}  // namespace bj
