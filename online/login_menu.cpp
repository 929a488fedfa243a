/*
 * Shows two captioned picture buttons, one for a social-network login and one that slides to the
 * custom-account screen. The social login is started from here but finishes in the account module,
 * which chooses the next scene.
 */
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/delivery.h"
#include "common/overlays.h"
#include "engine/display.h"
#include "online/login_screens.h"
#include "online/my_parse.h"

namespace bj {

namespace {
constexpr double PICTURE_SIZE = 240;
constexpr double PICTURE_GAP = 160;  // room for the captions below
constexpr engine::TimeMs SLIDE_MS = 500;
}  // namespace

LoginMenu::LoginMenu()
    : Screen({.title = LOGIN, .parent = {SCENE_MAIN_MENU, ANIM_SLIDE_UP, SLIDE_MS}}) {}

void LoginMenu::build() {
    const double cx = engine::display::contentCenterX(), cy = engine::display::contentCenterY();
    // (240 + 160) / 2 = 200: the centres stand 200 either side of the middle, which leaves 160
    // between the pictures.
    const double offset = (PICTURE_SIZE + PICTURE_GAP) / 2;
    // Captures locals by reference, so it may be called only while build runs. The release
    // handlers outlive build and therefore hold no local, at most `this`.
    auto picture = [&](const std::string& part, const std::string& image,
                       const std::string& caption, double x, std::function<void()> onRelease) {
        PictureButtonPtr button = createPictureButton(life(), view(),
                                                      {.image = image,
                                                       .width = PICTURE_SIZE,
                                                       .height = PICTURE_SIZE,
                                                       .x = x,
                                                       .y = cy,
                                                       .breathing = false});
        button->name = nameOf(part);
        makePressable(button, std::move(onRelease));
        createText(view(), {.text = caption, .size = 60, .x = x, .y = cy + PICTURE_SIZE / 2 + 40});
    };
    picture("facebook", BUTTON_FACEBOOK, LBL_FACEBOOK, cx - offset, [] {
        checkOfflineGames();
        showLoading(LOGGING_IN, nullptr, true);
        // The social module stores this afterLogin without calling it; the login reaches
        // afterLogin through vessaCheckUser and afterCheckUser.
        parseFacebookLogin(afterLogin, nullptr);
    });
    picture("custom", BUTTON_CUSTOM, LBL_CUSTOM, cx + offset, [this] {
        moveTo({SCENE_LOGIN_CUSTOM, ANIM_SLIDE_DOWN, SLIDE_MS});
    });
    login_screen::bottomLine(view(), NO_SPAM_SOCIAL);
}

}  // namespace bj
