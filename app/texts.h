/*
 * Supplies the game's wording as inline variables, so the files that include it share one object
 * per text instead of holding private copies. Many are whole captions, while others are fragments
 * whose edge spaces or punctuation are meant for joining with a value or with VKTR. A few are
 * built at start-up from constants higher up, so definition order matters there. The tables are
 * read by number, which makes the position of an entry its meaning. INPUT_TEXT is the one text
 * that can change at run time, and a change to it reaches the whole program.
 */
#pragma once
// Every text a player sees: captions, labels, messages and the dealer's and the tutor's words.
// Screens name these constants and never spell a text where they use it.
#include <array>
#include <string>

#include "app/ids.h"

namespace bj {

// ---------------------------------------------------------------- texts
inline const std::string PLAY = "Play";
inline const std::string SETTINGS = "Settings";
inline const std::string HELP = "Help";
inline const std::string MORE = "More";
inline const std::string PLAY_QUICK = "Quick game";
inline const std::string PLAY_CAREER = "Career mode";
inline const std::string PLAY_CHALLENGE = "Online challenge";
inline const std::string PLAY_LEADERBORDS = "Leaderbords achievements";
inline const std::string LA_ACHIEVEMENTS = "My Achievements";
inline const std::string LA_LEADERBOARD_BANKROLL = "Bankroll board";
inline const std::string LA_LEADERBOARD_CHALLENGE = "Challenge board";
inline const std::string LA_LEADERBOARD_COUNTRY = "Country board";
inline const std::string HELP_PLAY = "Help";
inline const std::string HELP_SHARE = "Share";
inline const std::string HELP_REVIEW = "Rate";
inline const std::string HELP_CONTACT = "Contact";
inline const std::string SKIP_INTRO = "Skip intro next time";
inline const std::string FREE_GAMES = "MORE FREE GAMES";
inline const std::string OTHER_DEVICES = "OTHER DEVICES";
inline const std::string SHARE_LINK = "SHARE";
inline const std::string SHARE_FOR_COINS = "SHARE FOR COINS";
inline const std::string INVITE_FRIENDS = "INVITE FRIENDS";
inline const std::string ABOUT = "About";
inline const std::string STATISTICS = "Statistics";
inline const std::string INSURANCE_PAYS = "Insurance pays";
inline const std::string LBL_RANDOM = "RANDOM";
// The hint under text inputs; the desktop start-up replaces it.
inline std::string INPUT_TEXT = "Tap screen to finish text input.";
// Holds the same words INPUT_TEXT starts with, but as a separate string, so assigning to
// INPUT_TEXT leaves this one intact and the touch wording can be put back from it. A wording
// change for touch devices has to be made in both places, or the hint would differ before and
// after such an assignment.
inline const std::string INPUT_TEXT_TOUCH = "Tap screen to finish text input.";
// Meant as the replacement value for INPUT_TEXT. Assignment copies the characters, so code that
// took its own copy of INPUT_TEXT earlier keeps the touch wording; read INPUT_TEXT when the hint
// is drawn.
inline const std::string INPUT_TEXT_DESKTOP = "Click on screen to finish text input.";
inline const std::string CUSTOM_GROUP1 = "Basic information";
inline const std::string CUSTOM_GROUP2 = "Basic rules";
inline const std::string CUSTOM_GROUP3 = "Advanced rules";
inline const std::string CUSTOM_EDITOR_TITLE = "Custom Casino Editor";
inline const std::string CUSTOM_CASINOS = "Custom Casinos";
inline const std::string RULES = "rules";
inline const std::string CHALLENGE_RESULT = "Challenge result";
// Has to stay above LOGIN_CUSTOM_TITLE, which is built from it. A new wording here therefore also
// changes that title, but not BTN_LOGIN, LOGIN_ERROR or LOGIN_FORM_TITLE, which spell their words
// out themselves.
inline const std::string LOGIN = "LOGIN";
inline const std::string LBL_NEW = "New";
inline const std::string LBL_EDIT = "Edit";
inline const std::string LBL_DELETE = "Delete";
inline const std::string LBL_INFO = "Info";
inline const std::string LBL_PLAY = "PLAY";
inline const std::string TOUCH_TO_CLOSE = "( TOUCH TO CLOSE )";

inline const std::string OK = "OK";
inline const std::string YES = "Yes";
inline const std::string NO = "No";
inline const std::string ERROR = "Error";
inline const std::string INFOS = "Info";
inline const std::string SUCCESS = "Success";
inline const std::string NO_NET = "No network connection";
inline const std::string NETWORK_ERROR = "Network error. Please try again later.";
inline const std::string TRY_AGAIN = "Something went wrong. Please try again.";
// Told once when the store cannot be written (a read-only file or folder, a full disk).
inline const std::string CANNOT_SAVE_TITLE = "Progress not saved";
// The compiler joins the adjacent literals into one string and adds nothing between them. The
// space before the closing quote of the first piece is what keeps "bankroll," and "statistics"
// apart, so keep it when the text is wrapped differently.
inline const std::string CANNOT_SAVE =
    "Your progress cannot be saved on this device. You can keep playing, but your bankroll, "
    "statistics and settings will not be kept.";
inline const std::string CONNECTING = "Connecting...";
inline const std::string LOGGING_IN = "Logging in...";
inline const std::string SHUFFLING = "Shuffling...";
inline const std::string NO_TIME_FOR_ANOTHER_HAND = "NO TIME FOR ANOTHER HAND";
inline const std::string ARE_YOU_SURE = "Are you sure?";
inline const std::string EXIT_CASINO = "Do you want to leave the casino?";
inline const std::string CHOOSE = "Choose";
inline const std::string NEXT = "NEXT";
inline const std::string DEAL = "DEAL";
inline const std::string BET = "BET";
inline const std::string HIT = "HIT";
inline const std::string STAND = "STAND";
inline const std::string SPLIT = "SPLIT";
// The text is shorter than the constant's name: it reads "DOUBLE", while the chart legend below
// writes "doubledown" for the same move. The legend does not use this constant, so rewording one
// leaves the other as it is.
inline const std::string DOUBLEDOWN = "DOUBLE";
inline const std::string SURRENDER = "SURRENDER";
inline const std::string BLACKJACK = "BLACKJACK";
inline const std::string CHARLIE = "CHARLIE";
inline const std::string CHALLENGE = "Challenge";
inline const std::string LEADERBOARD = "Leaderboard";
inline const std::string EMAIL = "E-mail";
inline const std::string USERNAME = "Username";
inline const std::string DISCONNECTED = "Disconnected";
inline const std::string NEW_CASINO = "New Casino";
inline const std::string SETTINGS_DEALER = "Dealer";
inline const std::string SETTINGS_INTERFACE = "Interface";
inline const std::string SETTINGS_SOUND = "Sound";
inline const std::string SETTINGS_TUTOR = "Tutor";
// The game's title, and the base of several other texts. NO_SPAM_SOCIAL and NO_SPAM copy it while
// they are being initialised, so it must be defined above them. EVERYWHERE, BRAG_TWEET and
// ELO_TWEET are written to follow it, so a new title has to read well in front of those as well.
inline const std::string VKTR = "Blackjack Trainer";
// Outcome of a hand: 1 dealer wins, 2 player wins, 3 push.
inline const IdTable<std::string, 3> WIN_TEXT{"Dealer wins", "You win", "Push"};

// Sharing and promotion.
inline const std::string SOCIAL_TITLE = "Spread the word";
inline const std::string SHARE_TEXT = "You should check out this great blackjack game...";
inline const std::string PLEASE_WAIT = "Please wait...";
inline const std::string SHARE_INVITE_TITLE = "Invite friends";
// INVITE_FRIENDS_MESSAGE has the same words but is an independent constant, as
// INVITE_FRIENDS_TITLE is beside SHARE_INVITE_TITLE. Changing the invitation in one pair does not
// touch the other.
inline const std::string SHARE_INVITE_MESSAGE = "Download this great game!";
inline const std::string SMS_NOT_SUPPORTED = "SMS is not supported/setup on this device.";
inline const std::string MAIL_NOT_SUPPORTED = "E-mail is not supported/setup on this device.";
inline const std::string UPLOADED = "The image has been uploaded to facebook.";
inline const std::string UPLOAD_FAILED = "The image could not be uploaded to facebook.";
// The \n is part of the text and puts the thanks on a line of its own. It also separates the two
// literals, which would otherwise run together as "comment.Thank you!".
inline const std::string MY_RATE_TEXT =
    "If you like the game, please help us by rating the game and/or leaving a comment.\n"
    "Thank you!";
inline const std::string RATE_THE_GAME = "Rate the game";
inline const std::string NOT_NOW = "Not now";
// The leading space belongs to the text: VKTR + EVERYWHERE gives "Blackjack Trainer Everywhere"
// with no separator added by the caller.
inline const std::string EVERYWHERE = " Everywhere";  // after VKTR
inline const std::string HOUSE_BANNER_TEXT =
    "Tap to get more FREE games - Fun for the whole family!";
// Unlike the fragments that carry their own spacing, this one ends without a space, so code that
// appends a name on the same line has to add one.
inline const std::string MORE_GAMES_BY = "More games by";
// First half of a sentence that SHARE_ACHIEVEMENT_UNLOCKED_END completes, with the achievement's
// name in between. For a name "Lucky" the three parts give "You have unlocked the", then "
// 'Lucky'", then " achievement!" on three lines. The opening quote is here and the closing one in
// the other half, so the two must be edited together.
inline const std::string SHARE_ACHIEVEMENT_UNLOCKED = "You have unlocked the\n '";
inline const std::string SHARE_ACHIEVEMENT_UNLOCKED_END = "'\n achievement!";

// Settings screen captions.
inline const std::string LBL_DEALER_TITLE = "Dealer settings";
// These captions are only what the player reads. The ids and the settings file's keys are kept in
// other headers, so a caption can be reworded without renaming a stored setting.
inline const std::string LBL_DEALER_VOICE = "Dealer voice";
inline const std::string LBL_DEALER_SAY = "Dealer says";
inline const std::string LBL_DEALER_TRG = "True random shuffle";
inline const std::string LBL_DEALER_DEAL_SPEED = "Deal speed";
inline const std::string LBL_DEALER_DEAL_DELAY = "Delay between moves";
inline const std::string LBL_DEALER_DEAL_PRECISION = "Deal precision";
inline const std::string LBL_DEALER_FLIP_SPEED = "Card flip speed";
inline const std::string LBL_DEALER_SWIRL = "Card swirl";
inline const std::string LBL_DEALER_NEXT_DEAL = "Next deal";
inline const std::string LBL_DEALER_ASK_INSURANCE = "Offer insurance";

inline const std::string LBL_INT_TITLE = "Interface settings";
inline const std::string LBL_INT_SKIP_INTRO = "Skip intro";
inline const std::string LBL_INT_KEEP_SCREEN_ON = "Keep screen on";
inline const std::string LBL_INT_AUTOMATIC_BET = "Repeat last bet";
inline const std::string LBL_INT_CONFIRM_EXIT = "Confirm leaving the table";
inline const std::string LBL_INT_ACTION_PHONE_SHAKE = "Shake action";
inline const std::string LBL_INT_SHAKE_SENSITIVITY = "Shake sensitivity";
inline const std::string LBL_INT_VIBRATION = "Vibration";
inline const std::string LBL_INT_INPUT_METHOD = "Input method";
inline const std::string LBL_INT_GESTURE_LINE = "Show gesture trail";
inline const std::string LBL_INT_GESTURE_TEXT = "Show gesture action";
inline const std::string LBL_INT_TABLE_TEXT = "Text on the table";

inline const std::string LBL_SOUND_TITLE = "Sound settings";
inline const std::string LBL_SOUND_MUTE_SOUND = "Mute sounds";
inline const std::string LBL_SOUND_MUTE_MUSIC = "Mute music";
inline const std::string LBL_SOUND_VOLUME = "Sound volume";
inline const std::string LBL_SOUND_MUSIC_MENU = "Music in menus";
inline const std::string LBL_SOUND_MUSIC_GAME = "Music at the table";
inline const std::string LBL_SOUND_GAME_EFFECTS = "Sound effects";

inline const std::string LBL_TUTOR_TITLE = "Tutor settings";
inline const std::string LBL_TUTOR_SHOW_HAND_VALUE = "Show hand value";
inline const std::string LBL_TUTOR_SHOW_RUNNING_COUNT = "Show running count";
inline const std::string LBL_TUTOR_SHOW_TRUE_COUNT = "Show true count";
inline const std::string LBL_TUTOR_COUNTING_SYSTEM = "Counting system";
inline const std::string LBL_TUTOR_BS = "Basic strategy tutor";
inline const std::string LBL_TUTOR_CHOOSE_TUTOR = "Choose tutor";
inline const std::string LBL_TUTOR_BS_DOTS = "Basic strategy marks";
inline const std::string LBL_TUTOR_SURRENDING_TUTOR = "Surrender tutor";
inline const std::string LBL_TUTOR_SOUND = "Tutor sound";
inline const std::string LBL_TUTOR_DISPLAY_CARDS_IN_SHOE = "Show cards left in shoe";

inline const std::string LBL_CUSTOM_CARD_BACKFACE = "Card back";

// The tutor settings' warnings: modes that keep no statistics and no bankroll.
inline const std::string IMPORTANT = "Important!";
// The option is named inside the sentence by its caption, 'Before play', and not through a
// constant. If that caption is reworded, this text has to be changed by hand or it will point to
// an option the player cannot find.
inline const std::string TUTOR_BEFORE_PLAY_WARNING =
    "If the tutor is set to 'Before play' the statistics and the bankroll will not be saved at "
    "the end of the play session.";
inline const std::string SURRENDER_TUTOR_WARNING =
    "If surrendering tutor is on the statistics and the bankroll will not be saved at the end of "
    "the play session.";

// The achievements screen.
inline const std::string SECRET_ACHIEVEMENT = "Secret achievement";
inline const std::string SECRET_DESCRIPTION = "???";
// The long wording of the label that ACH_VALUE shortens. Both exist in every build, since no
// conditional compilation selects one here; the choice belongs to the code that shows the label.
inline const std::string ACH_VALUE_APPLE = "Achievement value: ";
// Starts a line that ACH_SHOP_COINS continues: with a value of 20 and 5 coins, the parts join to
// "Ach. value: 20 / Shop coins: 5". Turn numbers into text first, for example with std::to_string,
// because += with an int on a std::string compiles but appends a single character instead of
// digits.
inline const std::string ACH_VALUE = "Ach. value: ";
inline const std::string ACH_SHOP_COINS = " / Shop coins: ";
inline const std::string SHAKE_TO_BRAG = "... SHAKE TO BRAG ...";
inline const std::string CAPTURING = "Capturing...";
inline const std::string ACH_SCORE = "Score :  ";
// Begins with a space and a dash because it continues a sentence: VKTR + BRAG_TWEET reads
// "Blackjack Trainer - check my achievements!".
inline const std::string BRAG_TWEET = " - check my achievements!";  // after VKTR

// The strategy-chart overlay: the corner of the header, the legend's tab, the label of each chart
// code (by action code, S to D4) and the legend's lines.
inline const std::string LBL_CHART_DEALER = "Dealer";
inline const std::string LBL_CHART_PLAYER = "Player";
inline const std::string LBL_CHART_LEGEND = "Legend";
// Indexed directly by action code, starting at 0: code 0 gives "S", code 3 gives "D" and code 11
// gives "Ds3"'s neighbour "Ds4". This differs from strActionSign, which takes the code plus 1 and
// covers codes 0 to 4 only. The two also disagree on code 4, which is "SR" here and "R" there.
// Inserting or reordering a label shifts the meaning of the codes after it, and too short a list
// still compiles, leaving empty labels at the end.
inline const std::array<std::string, 12> chartCodeLabel{"S",  "H",  "P",  "D",  "SR",  "R",
                                                        "Rs", "Ds", "S3", "S4", "Ds3", "Ds4"};
// Lines in reading order, not indexed by action code: entry 0 explains H, whose code is 1. SR, Ds3
// and Ds4 have no line of their own. The last two lines depend on the number of cards held: with
// four cards, S3 means hit while S4 still means stand; with five, both mean hit.
inline const std::array<std::string, 9> chartLegend{"H - hit",
                                                    "S - stand",
                                                    "P - split",
                                                    "D - doubledown (H if not allowed)",
                                                    "Ds - doubledown (S if not allowed)",
                                                    "R - surrender (H if not allowed)",
                                                    "Rs - surrender (S if not allowed)",
                                                    "S3 - S with 2-3, H with 4+ cards",
                                                    "S4 - S with 2-4, H with 5+ cards"};

// The counting-state overlay.
inline const std::string LBL_CS_SYSTEM = "Counting system";
inline const std::string LBL_CS_TAP_HINT = "**tap on tile to change**";
inline const std::string LBL_CS_RUNNING = "Running";
inline const std::string LBL_CS_TRUE = "True";
// Kept apart from LBL_CS_RUNNING and LBL_CS_TRUE, so one noun can serve both captions. It is lower
// case because it reads as the second word, as in "Running count".
inline const std::string LBL_CS_COUNT = "count";
inline const std::string LBL_CS_HELP_TITLE = "Counting systems";
inline const std::string LBL_CS_CHANGE = "Change the system to ...";
inline const std::string LBL_CS_UNBALANCED = "x";

// Accounts and logins.
inline const std::string ALERT_E21 = "E21";  // an account request failed on the way
inline const std::string ALERT_E22 = "E22";  // the server answered an account request oddly
inline const std::string SERVER_ERROR = "server error";
inline const std::string USERNAME_TAKEN = "Username already exists.";
inline const std::string LOGIN_INCORRECT = "Username and/or password are incorrect.";
inline const std::string PLEASE_TRY_AGAIN = "Please try again.";
inline const std::string FACEBOOK_ERROR = "FACEBOOK ERROR";
inline const std::string NOT_ACTIVE_YET = "Not active yet!";
inline const std::string LOGIN_ERROR = "LOGIN ERROR";
inline const std::string LOGIN_FAILED = "Login failed.";
inline const std::string INVITE_FRIENDS_TITLE = "Invite Friends";
inline const std::string INVITE_FRIENDS_MESSAGE = "Download this great game!";
inline const std::string LBL_FACEBOOK = "facebook";
inline const std::string LBL_CUSTOM = "custom";
// Built at start-up and equal to "CUSTOM LOGIN". The + works because LOGIN is a std::string; two
// bare literals could not be added this way. The space inside "CUSTOM " separates the words.
inline const std::string LOGIN_CUSTOM_TITLE = "CUSTOM " + LOGIN;
inline const std::string LOGIN_FORM_TITLE = "Custom login";
inline const std::string CREATE_ACCOUNT_TITLE = "Create new account";
inline const std::string BTN_LOGIN = "Login";
inline const std::string BTN_CREATE_NEW = "Create new";
inline const std::string BTN_CREATE = "Create";
inline const std::string PASSWORD = "Password";
inline const std::string REPEAT_PASSWORD = "Repeat password";
inline const std::string EMPTY_LOGIN_FIELDS = "The passwords/username can not be empty";
inline const std::string PASSWORDS_DIFFER = "The passwords do not match!";
// Evaluated from left to right, with VKTR in the middle, giving "... / For Blackjack Trainer
// only". The spaces around the title come from the literals on either side. NO_SPAM is the same
// promise without the part about the FB wall, so a change to the shared wording has to be made in
// both.
inline const std::string NO_SPAM_SOCIAL =
    "No Spam / No activation mail / No post on the FB wall / For " + VKTR + " only";
inline const std::string NO_SPAM = "No Spam / No activation mail / For " + VKTR + " only";
inline const std::string CHOOSE_COUNTRY_TITLE = "Choose country";
inline const std::string TAP_ON_FLAG = "**tap on flag to choose**";

// Hint-card letters, indexed by action code + 1 for the first five codes.
inline const IdTable<std::string, 5> strActionSign{"S", "H", "P", "D", "R"};

// ---------------------------------------------------------------- online challenge and boards
inline const std::string LBL_ME = "Me";
inline const std::string LBL_LOG_OUT = "Log Out";
inline const std::string LBL_REFRESH = "Refresh";
inline const std::string LBL_START_GAME = "START GAME";
inline const std::string LBL_DATE = "date";
inline const std::string LBL_OPPONENT = "opponent";
inline const std::string LBL_STATUS = "status";
inline const std::string LBL_DETAILS = "details";
// Quotes the caption of LBL_START_GAME by hand. Rewording that button means changing this sentence
// too, or it will tell the player to click something that is not on the screen.
inline const std::string NO_GAMES_YET = "No games yet! Click 'START GAME' to compete...";
inline const std::string SERVER_DOWN = "The server is currently down.\nPlease try again later.";
inline const std::string CHALLENGE_STARTS_IN = "Challenge starts in";
inline const std::string STATUS_NEW = "New!";
inline const std::string STATUS_WAITING = "Waiting";
inline const std::string STATUS_DISC = "Disc.";
inline const std::string STATUS_DRAW = "Draw";
inline const std::string STATUS_WON = "Won";
inline const std::string STATUS_LOST = "Lost";
inline const std::string UNKNOWN_OPPONENT = "???";
inline const std::string DISCONNECTED_OPPONENT = "-----------";
inline const std::string NO_NAME = "?  ?  ?  ?  ?  ?  ?";
inline const std::string LBL_HANDS = "HANDS";
inline const std::string LBL_BANKROLL = "BANKROLL";
inline const std::string LBL_ELO_POINTS = "ELO POINTS";
inline const std::string LBL_ENTRY_ELO = "ENTRY ELO";
inline const std::string LBL_BONUS = "BONUS ";
// With the "." supplied by the caller, place 3 becomes "3" + "." + " place", which reads "3.
// place". The leading space is the only gap between the number and the word.
inline const std::string PLACE_SUFFIX = " place";  // after the place and "."
// The 20 is only part of the words, as is the 5 in COUNTRY_BOARD_TITLE and TOP5_TITLE. Nothing
// computes a row count from these texts, so a board of another length needs its caption edited
// separately.
inline const std::string LBL_TOP20 = "Top 20";
inline const std::string LBL_MY_POSITION = "My position";
inline const std::string LBL_WORLD = "World";
inline const std::string LBL_MY_COUNTRY = "My country";
inline const std::string LBL_TOP = "Top";
inline const std::string CAPTION_ELO = "ELO: ";
inline const std::string CAPTION_MAX_BANKROLL = "max bankroll: ";
inline const std::string CAPTION_POINTS = "points: ";
inline const std::string COUNTRY_BOARD_TITLE = "TOP COUNTRIES BY ELO (BEST 5)";
// Ends with a space so that a country name can follow directly, as in "TOP 5 IN Canada".
inline const std::string TOP5_TITLE = "TOP 5 IN ";
inline const std::string UNKNOWN_COUNTRY = "Unknown";
inline const std::string DOWNLOAD_FAILED = "Network error - download failed";
inline const std::string TAP_TO_CHOOSE_COUNTRY = "Tap to choose country";
inline const std::string POST_TO_FACEBOOK = "Post to Facebook";
inline const std::string POST_TO_TWITTER = "Post to Twitter";
inline const std::string GET_PROMO_COINS = "Get my promo coins";
inline const std::string ELO_TWEET = " - check my ELO rating!";  // after VKTR
inline const std::string PROMO_CONGRATULATIONS = "Congratulations!";
// First of four labels for one line of results. The later three start with two spaces, which
// separate them from the number before: 7, 2, 1 and 0 give "WIN: 7  LOSS: 2  TIE: 1  DISC: 0". If
// the order changes, the leading spaces have to move so that only the first label lacks them.
inline const std::string LBL_WIN = "WIN: ";
inline const std::string LBL_LOSS = "  LOSS: ";
inline const std::string LBL_TIE = "  TIE: ";
inline const std::string LBL_DISC = "  DISC: ";

// Caption of the seventh shake action.
inline const std::string SHAKE_POST_APPLE = "Post to facebook/twitter";
// Names facebook alone, where SHAKE_POST_APPLE offers twitter as well. Both strings are present on
// every platform, so the code that fills in the seventh action's caption has to pick the one that
// matches what the action can do there.
inline const std::string SHAKE_POST_OTHER = "Post to facebook";

}  // namespace bj
