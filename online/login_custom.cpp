/*
 * Offers the two ways into a custom account, logging in or creating one, as round buttons that
 * slide to their own screens.
 */
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/texts.h"
#include "engine/display.h"
#include "online/login_screens.h"

namespace bj {

namespace {
constexpr engine::TimeMs SLIDE_MS = 500;
}

// Back leads where the login began: the main menu when there is no social login to go back to.
LoginCustom::LoginCustom()
    : Screen(
          {.title = LOGIN_CUSTOM_TITLE,
           .parent = {NoFacebook ? SCENE_MAIN_MENU : SCENE_LOGIN_MENU, ANIM_SLIDE_UP, SLIDE_MS}}) {}

void LoginCustom::build() {
    // Half of a button's 400 width, so that both buttons stand centred.
    const double left = engine::display::contentCenterX() - 200;
    const double cy = engine::display::contentCenterY();
    engine::GroupPtr login =
        login_screen::roundButton(view(), nameOf("login"), BTN_LOGIN, FULL_ROUND_BUTTON, [this] {
            moveTo({SCENE_LOGIN, ANIM_SLIDE_DOWN, SLIDE_MS});
        });
    // The buttons lie 140 apart, from cy - 120 to cy + 20; at a height of 100 each, that leaves a
    // gap of 40.
    login->x = left, login->y = cy - 120;
    engine::GroupPtr create = login_screen::roundButton(
        view(), nameOf("create"), BTN_CREATE_NEW, FULL_ROUND_BUTTON, [this] {
            moveTo({SCENE_CREATE_ACCOUNT, ANIM_SLIDE_DOWN, SLIDE_MS});
        });
    create->x = left, create->y = cy + 20;
    login_screen::bottomLine(view(), NO_SPAM);
}

}  // namespace bj
