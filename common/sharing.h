#pragma once
// The helpers of the sharing paths, the rate prompt and the boards, used from many screens: the
// screenshot-posting dialog, the Twitter share popup, rating the app, opening a player board, and
// the two achievement predicates.
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/scene_params.h"

namespace bj {

// Player boards.
inline constexpr int BOARD_CHALLENGE = 1;
inline constexpr int BOARD_BANKROLL = 2;
inline constexpr int BOARD_ACHIEVEMENTS = 3;

// The phone popups these helpers open (engine::native::showPopup). The rate popup is given the
// app's id at the Apple store as its message and the Android stores it supports, comma-separated,
// as its url.
inline const std::string POPUP_TWITTER = "twitter";
inline const std::string POPUP_RATE_APP = "rateApp";
inline const std::string RATE_ANDROID_STORES = "google,samsung,amazon,nook";

inline const std::string SCREEN_CAPTURED = "Screen captured";
inline const std::string POST_SCREENSHOT_TO = "Post screenshot to ...";
inline const std::string POST_FACEBOOK = "Facebook";
inline const std::string POST_TWITTER = "Twitter";
inline const std::string POST_NOT_NOW = "Not now...";
// Screenshot posts to the social network pay this many coins.
inline constexpr int SCREENSHOT_POST_COINS = 20;

// True when the achievement's value has reached its destination.
bool achievementUnlocked(int id);
// True while the achievement is hidden: it names a secret and that one is still locked.
bool achievementSecret(int id);

// The screenshot-posting dialog (as the message box, under MSGBOX) for an image of the temporary
// folder: Facebook, Twitter on Apple devices, and "Not now...". Any press closes it, removes the
// loading layer its caller left behind and clears Global.captured.
void askForPost(const std::string& image, const std::string& eventName,
                const std::string& tweetText);
// The social network's picture post (the sharing module registers it): image, coins to award.
using PicturePoster = std::function<void(const std::string& image, int coins)>;
void setPicturePoster(PicturePoster poster);
// Posts the image through the registered poster (the social network's); nothing without one.
void postPicture(const std::string& image, int coins);

// The Twitter share popup with an image of the temporary folder, the message and the product's
// page; without a network an alert says so. The loading layer shows until the popup answers.
void twitterShow(const std::string& image, const std::string& message);

// Sends the player to rate the app: the rate popup, or the store page of this build's store.
void rateGame();

// The params of the player boards (SCENE_LEADERBOARD). Without a board number (the country
// chooser's fallback) the board follows Global.leaderboard.
struct BoardParams {
    std::optional<std::string> title;  // the header's title; none: LEADERBOARD
    std::optional<int> leaderboardID;  // BOARD_CHALLENGE .. BOARD_ACHIEVEMENTS
    std::optional<double> score;       // the player's score, sent with the board's request
    // Set on a board shown as a modal overlay over a tinted table backdrop.
    std::optional<bool> isOverlay, needBackGround;
    static constexpr auto fields =
        std::tuple{engine::field("title", &BoardParams::title),
                   engine::field("leaderboardID", &BoardParams::leaderboardID),
                   engine::field("score", &BoardParams::score),
                   engine::field("isOverlay", &BoardParams::isOverlay),
                   engine::field("needBackGround", &BoardParams::needBackGround)};
};
// The player board as a screen or a modal overlay; board 3 counts the achievement score itself.
void openLeaderboard(int board, std::optional<double> score = std::nullopt, bool overlay = false);
// The sum over all achievements of value / destination x points, each rounded half up.
double achievementScore();
// "Bankroll Leaderboard" and so on; empty for an unknown board.
std::string leaderboardTitle(int board);

}  // namespace bj
