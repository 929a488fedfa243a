/*
 * Shows the custom-account login form and sends what the player types to the game server. The
 * form's button leads to logIn, which refuses blank fields, then puts up the loading layer, hides
 * the native fields and passes a digest of the password to vessaLoginUser. A match goes on through
 * afterLogin; a refusal brings an alert and the fields back.
 */
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/native.h"
#include "online/login_screens.h"
#include "online/my_parse.h"
#include "online/protocol.h"

namespace bj {

namespace {
constexpr engine::TimeMs SLIDE_MS = 500;
constexpr double FIELD_WIDTH = 420, FIELD_HEIGHT = 100;
}  // namespace

Login::Login()
    : Screen(
          {.title = LOGIN_FORM_TITLE, .parent = {SCENE_LOGIN_CUSTOM, ANIM_SLIDE_DOWN, SLIDE_MS}}) {}

void Login::build() {
    const double cx = engine::display::contentCenterX();
    createText(view(), {.text = USERNAME, .size = 55, .x = cx, .y = 160});
    createText(view(), {.text = PASSWORD, .size = 55, .x = cx, .y = 330});
    // Made before the user name field, though it stands below it, because that field needs it as
    // its .next.
    password_ = createInputBox(
        view(), {.x = cx, .y = 410, .width = FIELD_WIDTH, .height = FIELD_HEIGHT, .secure = true});
    username_ = createInputBox(
        view(),
        {.x = cx, .y = 240, .width = FIELD_WIDTH, .height = FIELD_HEIGHT, .next = password_});
    password_->name = nameOf("password");
    username_->name = nameOf("username");
    engine::GroupPtr button = login_screen::roundButton(view(), nameOf("login"), BTN_LOGIN,
                                                        FULL_ROUND_BUTTON, [this] { logIn(); });
    button->x = cx - 200, button->y = 485;
    login_screen::bottomLine(view(), NO_SPAM);
}

void Login::onBack() {
    login_screen::closeKeyboard();
    leave();
}

void Login::logIn() {
    const std::string name = username_->text(), password = password_->text();
    // Trimming serves this check alone: a name of three spaces is refused, while one with a
    // leading space is sent as typed.
    if (trim(name).empty() || trim(password).empty()) {
        engine::native::showAlert(ERROR, EMPTY_LOGIN_FIELDS, {OK});
        return;
    }
    showLoading(CONNECTING, nullptr, true);
    std::vector<engine::TextFieldPtr> fields{username_, password_};
    login_screen::hideFields(fields);
    login_screen::closeKeyboard();
    auto restoreFields = login_screen::fieldsBack(fields);
    vessaLoginUser(
        name, passwordDigest(password),
        [] {
            // vessaLoginUser has filled the name, id and country but not the method; it must be
            // set before afterLogin, which saves the session.
            me.loginMethod = LOGIN_METHOD_CUSTOM;
            removeLoading();
            afterLogin();
        },
        [restoreFields](const std::string& message) {
            removeLoading();
            engine::native::showAlert(ERROR, firstToUpper(message), {OK});
            restoreFields();
        });
}

}  // namespace bj
