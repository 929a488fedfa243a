/*
 * Gives the app's picture files one shared set of names, so a moved or renamed file is changed in
 * one place. Some constants are whole paths, ready to load; others are only beginnings or endings
 * that the caller joins with a number or name. They are std::string objects, so two of them can be
 * joined with + directly.
 */
#pragma once
// The image paths (under the resource folder) and the parts image paths are built from.
#include <string>

namespace bj {

// ---------------------------------------------------------------- images
inline const std::string PNG = ".png";
inline const std::string INFO2 = "images/buttons/info.png";
inline const std::string INFO64 = "images/icons/info64.png";
inline const std::string HEADER = "images/buttons/header.png";
inline const std::string HALF_ROUND_BUTTON = "images/buttons/round2.png";
inline const std::string FULL_ROUND_BUTTON = "images/buttons/roundBoth.png";
inline const std::string ROUNDED_BUTTON = "images/buttons/roundedButton2.png";
inline const std::string VAL_PIC = "images/buttons/buttonsmall.png";
inline const std::string EXIT_BUTTON = "images/buttons/exitButton.png";
// Only the folder, with its closing slash: a file name has to follow.
inline const std::string CARDS = "images/cards/";
inline const std::string ACH_CARD = "images/cards/cut.png";
// The same file as card back 1, so changing that picture changes locked achievement cards too.
inline const std::string LOCKED_ACH = "images/cards/back01.png";
inline const std::string RANDOM = "images/buttons/random.png";
// No number or extension here: used alone, it names no complete image file.
inline const std::string CASINO_LOGOS = "images/logos/logoCasino";
inline const std::string LOCK_ICON = "images/icons/lock.png";
inline const std::string ACHIEVED_ICON = "images/icons/achieved.png";
inline const std::string LOCKED_ICON = "images/icons/locked.png";
inline const std::string BUTTON_FACEBOOK = "images/icons/facebook.png";
inline const std::string BUTTON_CUSTOM = "images/icons/custom.png";
inline const std::string SHARE_TWITTER_ICON = "images/icons/twitter.png";
inline const std::string SHARE_EMAIL_ICON = "images/icons/email.png";
inline const std::string SHARE_SMS_ICON = "images/icons/sms.png";
inline const std::string SHARE_INVITE_BUTTON = "images/buttons/fbInvite.png";
inline const std::string MY_RATE_IMAGE = "images/rest/myRate.jpg";
inline const std::string PANEL_BACK_BUTTON = "images/buttons/backButton.png";
inline const std::string PANEL_TILE = "images/tables/leaderboardTile.png";
// Card back 5, the value ALLBACKCARD0 + "5" + PNG also gives. CardButtons takes it as its default,
// so it must stay defined ahead of the Global record that copies it during start-up.
inline const std::string BACKCARD = "images/cards/back05.png";
// Card backs: ALLBACKCARD0 + n + PNG for 1..9, ALLBACKCARD + n + PNG for 10 and 11.
inline const std::string ALLBACKCARD0 = "images/cards/back0";
// Without the zero, because ALLBACKCARD0 with 10 would give back010.png instead of back10.png.
inline const std::string ALLBACKCARD = "images/cards/back";
// The highest back number as well as the count; raising it to 12 calls for a back12.png in the
// cards folder.
inline constexpr int CARD_BACKS_COUNT = 11;
inline const std::string IMAGE_DESK = "images/table/desk.png";
inline const std::string WOODEN_EDGE = "images/table/woodenEdge.png";
inline const std::string DEALERS_RACK = "images/table/dealersRack.png";
inline const std::string REFILL_PAPER = "images/table/refillPaper.png";
inline const std::string LEADERBOARDBACK = "images/backgrounds/leaderboardBack.png";
// PANEL_TILE has the same file name in another folder, so the two are separate images.
inline const std::string LEADERBOARDTILE = "images/backgrounds/leaderboardTile.png";
inline const std::string UNKNOWNPIC = "images/icons/unknown.png";
inline const std::string LOGO = "images/logos/logo.png";
inline const std::string VANTOR = "images/logos/vantor.png";
// The launch image, portrait as the phone starts.
inline const std::string LAUNCH_IMAGE = "images/backgrounds/launch.png";
inline const std::string BUTTON_TEMPLATE = "images/buttons/menuButton";
inline const std::string BUTTON = "images/buttons/button.png";
inline const std::string BACK_BUTTON = "images/buttons/back.png";
inline const std::string ROUND_L = "images/buttons/roundL.png";
inline const std::string FLAGS = "images/flags/";
// Flags end in this rather than PNG, so a flag path is FLAGS, the flag's own part, then this.
inline const std::string FLAG_SUFFIX = ".jpg";

inline const std::string EYE_ICON = "images/icons/eye.png";
inline const std::string PICTURE_FRAME = "images/rest/frame.png";
inline const std::string RESULT_ARROW = "images/rest/arrow.png";
// Place 1 gives images/icons/m1.png.
inline const std::string MEDAL_PREFIX = "images/icons/m";  // + place + PNG

}  // namespace bj
