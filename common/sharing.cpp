/*
 * Turns a player's request to share, rate or open a board into a native popup, a store page or a
 * scene, with a fallback or a quiet return where the platform cannot serve it. The posting dialog
 * hands its image either to the poster registered through setPicturePoster or to twitterShow,
 * which checks the network and the image's path before it shows anything. A board is opened by
 * number: the number gives the title, and an empty title ends the call. The poster is the only
 * state kept here; achievements, settings and Global are shared with the rest of the app.
 */
#include "common/sharing.h"

#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "engine/widget.h"

namespace bj {

namespace {

// Empty until setPicturePoster runs. Both places that call it test it first, because calling an
// empty std::function throws.
PicturePoster picturePoster;

constexpr double POST_DIALOG_SCALE = 2.1;
constexpr engine::TimeMs BOARD_FADE_MS = 300;

void openRatePopup() {
    engine::native::PopupOptions options{.message = setting(APPLE_APP_ID),
                                         .url = RATE_ANDROID_STORES};
    // Where no rate popup exists the store page still lets the player rate.
    if (!engine::native::showPopup(POPUP_RATE_APP, options))
        engine::native::openURL(storePage(storeID));
}

}  // namespace

// The contains check comes before the indexing, so an unknown id simply counts as locked.
bool achievementUnlocked(int id) {
    return achievements.contains(id) && achievements[id].value == achievements[id].destination;
}

// The secret field holds the id of another achievement. When it names no existing entry there is
// nothing to wait for, and the achievement is not hidden.
bool achievementSecret(int id) {
    if (!achievements.contains(id)) return false;
    int secret = achievements[id].secret;
    return achievements.contains(secret) && !achievementUnlocked(secret);
}

void setPicturePoster(PicturePoster poster) { picturePoster = std::move(poster); }

void postPicture(const std::string& image, int coins) {
    if (picturePoster) picturePoster(image, coins);
}

void askForPost(const std::string& image, const std::string& eventName,
                const std::string& tweetText) {
    // The new dialog is opened under the same MSGBOX name, so a message box still on screen has to
    // go first.
    if (isMsgBoxOpen()) engine::widget::destroy(MSGBOX);
    enum class Post { Facebook, Twitter, NotNow };
    // Runs parallel to o.buttons, so each button needs its action pushed in the same order. On
    // Apple devices button 2 is Twitter and 3 is NotNow; elsewhere button 2 is already NotNow.
    std::vector<Post> actions{Post::Facebook};
    engine::ConfirmOptions o;
    o.name = MSGBOX;
    o.theme = THEME_1;
    o.title = SCREEN_CAPTURED;
    o.text = POST_SCREENSHOT_TO;
    o.buttons = {{POST_FACEBOOK}};
    if (device.isApple) {
        o.buttons.push_back({POST_TWITTER});
        actions.push_back(Post::Twitter);
    }
    o.buttons.push_back({POST_NOT_NOW});
    actions.push_back(Post::NotNow);
    o.stackButtons = true;
    o.width = 0.70 * fullScreen().width;
    o.scale = POST_DIALOG_SCALE;
    // Captures copies, since the press arrives after askForPost has returned and its reference
    // parameters may be gone.
    o.onPress = [actions, image, eventName, tweetText](int button) {
        // The clean-up runs before the range check, so a result that matches no button still
        // removes the dialog and the loading layer and clears the captured flag.
        closeConfirm();
        removeLoading();
        Global.captured = false;
        if (button < 1 || button > static_cast<int>(actions.size())) return;
        switch (actions[static_cast<std::size_t>(button - 1)]) {
            case Post::Facebook:
                logEvent(eventName, 2);
                if (picturePoster) picturePoster(image, SCREENSHOT_POST_COINS);
                break;
            case Post::Twitter:
                logEvent(eventName, 2);
                twitterShow(image, tweetText);
                break;
            case Post::NotNow:
                break;
        }
    };
    engine::widget::showConfirm(o);
}

void twitterShow(const std::string& image, const std::string& message) {
    if (!isNetworkOn()) {
        engine::native::showAlert(ERROR, NO_NET + "?", {OK});
        return;
    }
    // Resolved before showLoading, so neither early return has a loading layer to take down.
    std::optional<std::string> path = engine::pathFor(engine::Folder::Temporary, image);
    if (!path) {
        engine::logMessage("twitter share refused an image outside the temporary folder");
        return;
    }
    showLoading("");
    engine::native::PopupOptions options{
        .message = message, .url = setting(PRODUCT_PAGE_URL), .imageFile = *path};
    // A popup that cannot open never answers: the layer must not stay behind.
    if (!engine::native::showPopup(POPUP_TWITTER, options, [](bool) { removeLoading(); }))
        removeLoading();
}

void rateGame() {
    if (device.isApple) {
        openRatePopup();
        return;
    }
    // These stores are sent straight to their page; any other store gets the popup, which itself
    // falls back to the store page.
    switch (storeID) {
        case STORE_SLIDE_ME:
        case STORE_BLACKBERRY:
        case STORE_TSTORE:
        case STORE_SAMSUNG:
        case STORE_AMAZON:
            engine::native::openURL(storePage(storeID));
            break;
        default:
            openRatePopup();
    }
}

// The empty string doubles as the mark of an unknown board: openLeaderboard tests it and opens
// nothing.
std::string leaderboardTitle(int board) {
    switch (board) {
        case BOARD_CHALLENGE:
            return CHALLENGE + " " + LEADERBOARD;
        case BOARD_BANKROLL:
            return "Bankroll " + LEADERBOARD;
        case BOARD_ACHIEVEMENTS:
            return "Achievement " + LEADERBOARD;
        default:
            return "";
    }
}

// Each entry is rounded before it is added, so two achievements that earn 12.5 points each give 13
// + 13 = 26, not 25.
double achievementScore() {
    double score = 0;
    for (const AchievementEntry& a : achievements) {
        // A destination read from the store may be 0: such an achievement scores nothing.
        if (a.destination > 0) score += bj::round(a.value / a.destination * a.achValue);
    }
    return score;
}

void openLeaderboard(int board, std::optional<double> score, bool overlay) {
    std::string title = leaderboardTitle(board);
    if (title.empty()) return;
    // No board screen yet: nothing to open.
    if (!engine::scene::isRegistered(SCENE_LEADERBOARD)) {
        engine::logMessage("no board screen to open");
        return;
    }
    // Replaces any score the caller passed for this board; the other boards send the caller's
    // score, or none.
    if (board == BOARD_ACHIEVEMENTS) score = achievementScore();
    BoardParams params{.title = title, .leaderboardID = board, .score = score};
    if (overlay) {
        Global.overlayName = SCENE_LEADERBOARD;
        params.isOverlay = params.needBackGround = true;
        engine::scene::showOverlay(
            SCENE_LEADERBOARD,
            {.effect = ANIM_FADE, .time = BOARD_FADE_MS, .params = engine::toParams(params)});
    } else {
        engine::scene::gotoScene(SCENE_LEADERBOARD, ANIM_FADE, BOARD_FADE_MS,
                                 engine::toParams(params));
    }
}

}  // namespace bj
