/*
 * Builds the form that creates an account from a user name and a password typed twice, and sends
 * it to the server. build() fills the three field members, and create() reads them when the round
 * button is pressed. Input is checked on the device first, so a rejected form shows an alert and
 * leaves the fields as they are. A successful reply continues to the country chooser or the
 * challenge lobby; the failure callbacks bring the fields back.
 */
#include <chrono>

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
constexpr engine::TimeMs CHOOSER_FADE_MS = 300;
constexpr double FIELD_WIDTH = 400, FIELD_HEIGHT = 100;
// Three captions over their fields between the header and the bottom line.
constexpr double CAPTION_TOP = 135, FIELD_BELOW_CAPTION = 75, ROW_PITCH = 155;

// The new account's id: the clock in seconds since 1970, with its fraction, times 10,000.
std::string newAccountId() {
    using namespace std::chrono;
    auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One unit is 100 microseconds, and adding 50 first rounds to the nearest unit instead of
    // cutting off: 1,700,000,000.123456 s is 1700000000123456 microseconds and gives
    // 17000000001235.
    return std::to_string((micros + 50) / 100);
}

}  // namespace

CreateAccount::CreateAccount()
    : Screen({.title = CREATE_ACCOUNT_TITLE,
              .parent = {SCENE_LOGIN_CUSTOM, ANIM_SLIDE_DOWN, SLIDE_MS}}) {}

void CreateAccount::build() {
    const double cx = engine::display::contentCenterX();
    struct Row {
        const std::string& caption;
        const char* part;
        bool secure;
        engine::TextFieldPtr& field;
    };
    // Each row refers to its field member, so the assignment in the loop sets username_, password_
    // and repeat_ themselves. The captions land at y 135, 290 and 445, their fields at 210, 365
    // and 520.
    Row rows[] = {{USERNAME, "username", false, username_},
                  {PASSWORD, "password", true, password_},
                  {REPEAT_PASSWORD, "repeat", true, repeat_}};
    double y = CAPTION_TOP;
    for (Row& row : rows) {
        createText(view(), {.text = row.caption, .size = 50, .x = cx, .y = y});
        row.field = createInputBox(view(), {.x = cx,
                                            .y = y + FIELD_BELOW_CAPTION,
                                            .width = FIELD_WIDTH,
                                            .height = FIELD_HEIGHT,
                                            .secure = row.secure});
        row.field->name = nameOf(row.part);
        y += ROW_PITCH;
    }
    // Upright at the right edge, at mid-height.
    engine::GroupPtr button = login_screen::roundButton(
        view(), nameOf("create"), BTN_CREATE, HALF_ROUND_BUTTON, [this] { create(); }, -90);
    button->x = engine::display::contentWidth() + Global.visakX - 250;
    button->y = engine::display::contentCenterY() - 50;
    login_screen::bottomLine(view(), NO_SPAM);
}

void CreateAccount::onBack() {
    login_screen::closeKeyboard();
    leave();
}

void CreateAccount::create() {
    const std::string name = username_->text(), password = password_->text();
    if (password != repeat_->text()) {
        engine::native::showAlert(ERROR, PASSWORDS_DIFFER, {OK});
        return;
    }
    // Blanks alone count as empty. The name is sent trimmed, but the password is digested exactly
    // as typed, so blanks around it are part of it.
    if (trim(name).empty() || trim(password).empty()) {
        engine::native::showAlert(ERROR, EMPTY_LOGIN_FIELDS, {OK});
        return;
    }
    showLoading(std::nullopt, nullptr, true);
    std::vector<engine::TextFieldPtr> fields{username_, password_, repeat_};
    // Windows keeps its fields and keyboard during the request.
    if (!device.isWindows) {
        login_screen::hideFields(fields);
        login_screen::closeKeyboard();
    }
    auto restoreFields = login_screen::fieldsBack(fields);
    vessaCreateUser(
        newAccountId(), trim(name), "", std::to_string(COUNTRY_UNKNOWN), passwordDigest(password),
        [] {
            me.loginMethod = LOGIN_METHOD_CUSTOM;
            parseSessionTokenSave();
            // The loading layer stays up on the way to the chooser, which shows it too and removes
            // it once its list has slid in. The lobby branch has to remove it here.
            if (me.country.empty()) {
                engine::scene::gotoScene(SCENE_CHOOSE_COUNTRY, ANIM_FADE, CHOOSER_FADE_MS);
            } else {
                removeLoading();
                engine::scene::gotoScene(SCENE_CHALLENGE_MODE, ANIM_SLIDE_DOWN, SLIDE_MS);
            }
        },
        [restoreFields](const std::string& message) {
            removeLoading();
            engine::native::showAlert(ERROR, firstToUpper(message), {OK});
            restoreFields();
        },
        // After the request's own alert the fields come back, so the player can try again.
        restoreFields);
}

}  // namespace bj
