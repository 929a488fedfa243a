#pragma once
// Module `strings`: the app's one place for constants. Every text a screen
// shows, every image path, the colour tables, the strategy action codes and
// the integer id families. Other modules name these constants and never spell
// their values. The static tables (rules, statistics, achievements, option
// lists, countries) are records (app/records.h); their fixed content is built
// by strings.cpp.
#include <array>
#include <string>

#include "app/ids.h"
#include "engine/scene_id.h"
#include "wire/operations.h"

namespace bj {

// ---------------------------------------------------------------- id families
// Each family runs densely from 1; the store keeps one row per id.

// Settings groups of the SETTINGS table (GroupID).
inline constexpr int DB_TABLE_SETTINGS_GROUP_DEALER = 1;
inline constexpr int DB_TABLE_SETTINGS_GROUP_SOUND = 2;
inline constexpr int DB_TABLE_SETTINGS_GROUP_INTERFACE = 3;
inline constexpr int DB_TABLE_SETTINGS_GROUP_TUTOR = 4;

// Dealer settings (dealerSettings).
inline constexpr int DEALER_DEAL_SPEED = 1;
inline constexpr int DEALER_DELAY_ON_MOVE = 2;
inline constexpr int DEALER_PRECISION = 3;
inline constexpr int DEALER_SWIRL = 4;
inline constexpr int DEALER_FLIP_TIME = 5;
inline constexpr int DEALER_NEXT_DEAL = 6;  // also the settingsList key of the next-deal options
inline constexpr int DEALER_SAY = 7;
inline constexpr int DEALER_GENDER = 8;
inline constexpr int DEALER_TRG = 9;
inline constexpr int DEALER_ASK_INSURANCE = 10;  // added by the data upgrade: last of its family
inline constexpr int DEALER_SETTINGS_COUNT = 10;
// The table's "say the bet" switch has no stored setting of its own: it reads
// the phrase mask, which is 1 only when the bet phrase alone is on, and no clip
// is loaded under DEALER_SOUNDS_BET, so that phrase stays silent.
inline constexpr int DEALER_SAY_ACTION = DEALER_SAY;

// Sound settings (soundSettings).
inline constexpr int SOUND_MUTE_SOUNDS = 1;
inline constexpr int SOUND_MUTE_MUSIC = 2;
inline constexpr int SOUND_SOUND_VOLUME = 3;
inline constexpr int SOUND_MUSIC_VOLUME_INTRO = 4;
inline constexpr int SOUND_MUSIC_VOLUME_IN_GAME = 5;
inline constexpr int SOUND_GAME_EFFECTS = 6;
inline constexpr int SOUND_SETTINGS_COUNT = 6;

// Interface settings (interfaceSettings).
inline constexpr int INTERFACE_SKIP_INTRO = 1;
inline constexpr int INTERFACE_KEEP_SCREEN_ON = 2;
inline constexpr int INTERFACE_AUTOMATIC_BET = 3;
inline constexpr int INTERFACE_CONFIRM_EXIT = 4;
inline constexpr int INTERFACE_PHONE_SHAKE = 5;
inline constexpr int INTERFACE_SHAKE_SENSITIVITY = 6;
inline constexpr int INTERFACE_VIBRATION = 7;
inline constexpr int INTERFACE_INPUT_METHOD = 8;
inline constexpr int INTERFACE_GESTURE_LINE = 9;
inline constexpr int INTERFACE_GESTURE_TEXT = 10;
inline constexpr int INTERFACE_TABLE_TEXT = 11;
inline constexpr int INTERFACE_DISABLE_KIIP = 12;  // added by the data upgrade
inline constexpr int INTERFACE_SETTINGS_COUNT = 12;

// Tutor settings (tutorSettings).
inline constexpr int TUTOR_SHOW_HAND_VALUE = 1;
inline constexpr int TUTOR_RUNNING_COUNT = 2;
inline constexpr int TUTOR_TRUE_COUNT = 3;
inline constexpr int TUTOR_COUNTING_SYSTEM = 4;
inline constexpr int TUTOR_BASIC_STRATEGY = 5;
inline constexpr int TUTOR_SURRENDING = 6;
inline constexpr int TUTOR_SOUND = 7;
inline constexpr int TUTOR_CARDS_LEFT = 8;
inline constexpr int TUTOR_BS = 9;  // added by the data upgrade
inline constexpr int TUTOR_SETTINGS_COUNT = 9;

// App counters and single values (info).
inline constexpr int INFO_ENTER = 1;
inline constexpr int INFO_LAST_CASINO = 2;
inline constexpr int INFO_BANKROLL = 3;
inline constexpr int INFO_LAST_ENTER_DATE = 4;
inline constexpr int INFO_CONSECUTIVE_ENTERS = 5;
inline constexpr int INFO_ENTER_CASINO = 6;
inline constexpr int INFO_VERSION = 7;
inline constexpr int INFO_LAST_DD_ID = 8;
inline constexpr int INFO_LAST_BANNER_ID = 9;
inline constexpr int INFO_FLURRY = 10;
inline constexpr int INFO_FULLSCREEN_IN = 11;
inline constexpr int INFO_FULLSCREEN_OUT = 12;
inline constexpr int INFO_REFRESH_BANNERS = 13;
inline constexpr int INFO_RATED = 14;
inline constexpr int INFO_HANDS = 15;
inline constexpr int INFO_COINS = 16;         // added by the data upgrade
inline constexpr int INFO_SHARED_COINS = 17;  // added by the data upgrade
inline constexpr int INFO_COUNT = 17;

// Online values (online).
inline constexpr int ONLINE_USERNAME = 1;
inline constexpr int ONLINE_PASSWORD = 2;
inline constexpr int ONLINE_AUTOLOGIN = 3;
inline constexpr int ONLINE_COUNT = 3;

// Statistics: each id is its column number F1..F27 of the STATISTICS row.
inline constexpr int STATISTICS_HIGHEST_BANKROLL = 1;
inline constexpr int STATISTICS_PROFIT = 2;
inline constexpr int STATISTICS_SURRENDERING_SAVINGS = 3;
inline constexpr int STATISTICS_WINS = 4;
inline constexpr int STATISTICS_LOSES = 5;
inline constexpr int STATISTICS_TIES = 6;
inline constexpr int STATISTICS_SURRENDERS = 7;
inline constexpr int STATISTICS_WIN_STREAK = 8;
inline constexpr int STATISTICS_LOSS_STREAK = 9;
inline constexpr int STATISTICS_TIE_STREAK = 10;
inline constexpr int STATISTICS_PLAYER_BJ = 11;
inline constexpr int STATISTICS_DEALER_BJ = 12;
inline constexpr int STATISTICS_PLAYER_BUSTS = 13;
inline constexpr int STATISTICS_DEALER_BUSTS = 14;
inline constexpr int STATISTICS_DD_WINS = 15;
inline constexpr int STATISTICS_DD_LOSES = 16;
inline constexpr int STATISTICS_DD_TIES = 17;
inline constexpr int STATISTICS_SPLIT_WINS = 18;
inline constexpr int STATISTICS_SPLIT_LOSES = 19;
inline constexpr int STATISTICS_SPLIT_TIES = 20;
inline constexpr int STATISTICS_INSURANCES_WON = 21;
inline constexpr int STATISTICS_INSURANCES_LOST = 22;
inline constexpr int STATISTICS_BASIC_STRATEGY = 23;
inline constexpr int STATISTICS_BASIC_STRATEGY_NOT = 24;
inline constexpr int STATISTICS_BASIC_STRATEGY_STREAK = 25;
inline constexpr int STATISTICS_OVERALL_THINK_TIME = 26;
inline constexpr int STATISTICS_HIDDEN_THINK_NUM = 27;
inline constexpr int STATISTICS_COUNT = 27;

// Casino rules (casinoSettings, CASINOSETTINGS.RuleID). The editor offers ids
// 1..42; the two counters it never offers are 43 and 44.
inline constexpr int CASINO_NUMBER_DECKS = 1;
inline constexpr int CASINO_PENETRATION = 2;
inline constexpr int CASINO_BLACKJACK_PAYS = 3;
inline constexpr int CASINO_BLACKJACK_OPTIONS = 4;
inline constexpr int CASINO_DEALER_HITS_ON_SOFT17 = 5;
inline constexpr int CASINO_NO_HOLE_CARD = 6;
inline constexpr int CASINO_DEALER_PEAKS_ON = 7;
inline constexpr int CASINO_SURRENDER_OPTIONS = 8;
inline constexpr int CASINO_DOUBLEDOWN_ON = 9;
inline constexpr int CASINO_DOUBLEDOWN_AFTER_SPLIT = 10;
inline constexpr int CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS = 11;
inline constexpr int CASINO_DOUBLEDOWN_RESCUE = 12;
inline constexpr int CASINO_DOUBLEDOWN_N_TIMES = 13;
inline constexpr int CASINO_HIT_SPLIT_ACES = 14;
inline constexpr int CASINO_SPLIT_HANDS_ALLOWED = 15;
inline constexpr int CASINO_DEALER_ASK_INSURANCE = 16;
inline constexpr int CASINO_ACE_1_IN_PREDOUBLE = 17;
inline constexpr int CASINO_BURN_CARDS = 18;
inline constexpr int CASINO_SPANISH_DECK = 19;
inline constexpr int CASINO_777_678 = 20;
inline constexpr int CASINO_SUPER_BONUS = 21;
inline constexpr int CASINO_CHARLIE = 22;
inline constexpr int CASINO_5_CARD_21_PAYS = 23;
inline constexpr int CASINO_6_CARD_21_PAYS = 24;
inline constexpr int CASINO_7_CARD_21_PAYS = 25;
inline constexpr int CASINO_DEALER_WINS_TIES = 26;
inline constexpr int CASINO_SHOW_BURN_CARDS = 27;
inline constexpr int CASINO_BUST_PUSH_ON = 28;
inline constexpr int CASINO_DEALER_FIRST_CARDS_FACE_UP = 29;
inline constexpr int CASINO_6_CARDS_TOTALING_20_PAYS = 30;
inline constexpr int CASINO_ACE_ONLY_11 = 31;
inline constexpr int CASINO_2_ACES_BLACKJACK = 32;
inline constexpr int CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK = 33;
inline constexpr int CASINO_MIN_BET = 34;
inline constexpr int CASINO_MAX_BET = 35;
inline constexpr int CASINO_SIDE_BET = 36;
inline constexpr int CASINO_NAME = 37;  // the one rule whose value is text
inline constexpr int CASINO_TABLE_COLOR = 38;
inline constexpr int CASINO_CARD_BACKFACE = 39;
inline constexpr int CASINO_CUTCARD_COLOR = 40;
inline constexpr int CASINO_PLAYERS_21_ALWAYS_WINS = 41;
inline constexpr int CASINO_CHARLIE_PAYS = 42;
inline constexpr int CASINO_HAND_PLAYED = 43;
inline constexpr int CASINO_BANKROLL = 44;
inline constexpr int CASINO_RULES_COUNT = 44;
inline constexpr int CASINO_EDITOR_RULES_COUNT = 42;

// Career casinos are 1..6; custom casinos start at 7.
inline constexpr int CAREER_CASINOS_COUNT = 6;
inline constexpr int FIRST_CUSTOM_CASINO = 7;

// Option value of CASINO_DOUBLEDOWN_ON that allows doubling on 11 only.
inline constexpr int DD_11 = 4;

// Sound effect groups: items of settingsList[GAME_EFFECTS], bits of SOUND_GAME_EFFECTS.
inline constexpr int GE_ACHIEVEMENT = 1;
inline constexpr int GE_BUTTONS = 2;
inline constexpr int GE_CARDS = 3;
inline constexpr int GE_CASINO_CROWD = 4;
inline constexpr int GE_DEALERS_BLACKJACK = 5;
inline constexpr int GE_HIGH_SCORE = 6;
inline constexpr int GE_INTERFACE_SOUNDS = 7;
inline constexpr int GE_PLAYERS_BLACKJACK = 8;
inline constexpr int GE_SHUFFLE = 9;
inline constexpr int GE_TOKENS = 10;
inline constexpr int GE_COUNT = 10;

// Vibration events: items of settingsList[VIBRATION_ON_OFF], bits of INTERFACE_VIBRATION.
inline constexpr int VIBR_BJ = 1;
inline constexpr int VIBR_BUST = 2;
inline constexpr int VIBR_DD = 3;
inline constexpr int VIBR_DEAL = 4;
inline constexpr int VIBR_HIT = 5;
inline constexpr int VIBR_LOSS = 6;
inline constexpr int VIBR_SHUFFLE = 7;
inline constexpr int VIBR_SPLIT = 8;
inline constexpr int VIBR_STAND = 9;
inline constexpr int VIBR_SURRENDER = 10;
inline constexpr int VIBR_WIN = 11;
inline constexpr int VIBR_COUNT = 11;

// Dealer phrases: items of settingsList[DEALER_SAY_LIST], bits of DEALER_SAY.
inline constexpr int DS_BET = 1;
inline constexpr int DS_BUST = 2;
inline constexpr int DS_CHARLIE = 3;
inline constexpr int DS_DEALER_BLACKJACK = 4;
inline constexpr int DS_DEALER_WON = 5;
inline constexpr int DS_DOUBLEDOWN = 6;
inline constexpr int DS_HAND_VALUE = 7;
inline constexpr int DS_HIT = 8;
inline constexpr int DS_PLAYER_BLACKJACK = 9;
inline constexpr int DS_PUSH = 10;
inline constexpr int DS_SPLIT = 11;
inline constexpr int DS_STAND = 12;
inline constexpr int DS_SURRENDER = 13;
inline constexpr int DS_WELCOME = 14;
inline constexpr int DS_YOU_WON = 15;
inline constexpr int DS_COUNT = 15;

// Dealer voice keys. The table indexes the clips directly by a total, so
// 2..21 are the totals themselves and "x or y" soft totals are x + 20.
inline constexpr int DEALER_SOUNDS_2 = 2;
inline constexpr int DEALER_SOUNDS_3 = 3;
inline constexpr int DEALER_SOUNDS_4 = 4;
inline constexpr int DEALER_SOUNDS_5 = 5;
inline constexpr int DEALER_SOUNDS_6 = 6;
inline constexpr int DEALER_SOUNDS_7 = 7;
inline constexpr int DEALER_SOUNDS_8 = 8;
inline constexpr int DEALER_SOUNDS_9 = 9;
inline constexpr int DEALER_SOUNDS_10 = 10;
inline constexpr int DEALER_SOUNDS_11 = 11;
inline constexpr int DEALER_SOUNDS_12 = 12;
inline constexpr int DEALER_SOUNDS_13 = 13;
inline constexpr int DEALER_SOUNDS_14 = 14;
inline constexpr int DEALER_SOUNDS_15 = 15;
inline constexpr int DEALER_SOUNDS_16 = 16;
inline constexpr int DEALER_SOUNDS_17 = 17;
inline constexpr int DEALER_SOUNDS_18 = 18;
inline constexpr int DEALER_SOUNDS_19 = 19;
inline constexpr int DEALER_SOUNDS_20 = 20;
inline constexpr int DEALER_SOUNDS_21 = 21;
inline constexpr int DEALER_SOUNDS_2OR12 = 22;
inline constexpr int DEALER_SOUNDS_3OR13 = 23;
inline constexpr int DEALER_SOUNDS_4OR14 = 24;
inline constexpr int DEALER_SOUNDS_5OR15 = 25;
inline constexpr int DEALER_SOUNDS_6OR16 = 26;
inline constexpr int DEALER_SOUNDS_7OR17 = 27;
inline constexpr int DEALER_SOUNDS_8OR18 = 28;
inline constexpr int DEALER_SOUNDS_9OR19 = 29;
inline constexpr int DEALER_SOUNDS_10OR20 = 30;
inline constexpr int DEALER_SOUNDS_WELCOME = 31;
inline constexpr int DEALER_SOUNDS_HIT = 32;
inline constexpr int DEALER_SOUNDS_STAND = 33;
inline constexpr int DEALER_SOUNDS_SPLIT = 34;
inline constexpr int DEALER_SOUNDS_SURRENDER = 35;
inline constexpr int DEALER_SOUNDS_DOUBLEDOWN = 36;
inline constexpr int DEALER_SOUNDS_CHARLIE = 37;
inline constexpr int DEALER_SOUNDS_PLACE_YOUR_BET = 38;
inline constexpr int DEALER_SOUNDS_BLACKJACK = 39;
inline constexpr int DEALER_SOUNDS_PLAYER_WIN = 40;
inline constexpr int DEALER_SOUNDS_DEALER_WIN = 41;
inline constexpr int DEALER_SOUNDS_BUST = 42;
inline constexpr int DEALER_SOUNDS_PUSH = 43;
inline constexpr int DEALER_SOUNDS_BET = 44;  // no clip is loaded under this key
inline constexpr int DEALER_SOUNDS_MAX = 44;

// Keys of settingsList; pairwise distinct (DEALER_NEXT_DEAL, above, is one of them).
inline constexpr int GAME_EFFECTS = 101;
inline constexpr int VIBRATION_ON_OFF = 102;
inline constexpr int DEALER_SAY_LIST = 103;
inline constexpr int PHONE_SHAKE_ACTION = 104;
inline constexpr int INPUT_METHOD = 105;
inline constexpr int COUNTING_SYSTEM = 106;
inline constexpr int TUTOR = 107;
inline constexpr int DEALER_VOICE = 108;
inline constexpr int LIST_CUT_COLOR = 109;

// Shake actions: positions in settingsList[PHONE_SHAKE_ACTION].
inline constexpr int SHAKE_NONE = 1;
inline constexpr int SHAKE_HIT = 2;
inline constexpr int SHAKE_STAND = 3;
inline constexpr int SHAKE_SPLIT = 4;
inline constexpr int SHAKE_DOUBLE = 5;
inline constexpr int SHAKE_SURRENDER = 6;
inline constexpr int SHAKE_POST = 7;  // added at start-up unless social features are off

// Input methods: positions in settingsList[INPUT_METHOD].
inline constexpr int INPUT_BUTTONS = 1;
inline constexpr int INPUT_GESTURES = 2;

// Tutor modes: positions in settingsList[TUTOR]; before play keeps no statistics.
inline constexpr int TUTOR_OFF = 1;
inline constexpr int TUTOR_BEFORE_PLAY = 2;
inline constexpr int TUTOR_AFTER_PLAY = 3;

// Dealer voices: positions in settingsList[DEALER_VOICE].
inline constexpr int VOICE_NONE = 1;
inline constexpr int VOICE_MALE = 2;
inline constexpr int VOICE_FEMALE = 3;

// Check icons of a check item (settingsOption.iconR).
inline constexpr int ICON_CHECKED = 4;
inline constexpr int ICON_UNCHECKED = 5;

// Store codes; storeID selects the store page of the rate action.
inline constexpr int STORE_GOOGLE_PLAY = 1;
inline constexpr int STORE_SLIDE_ME = 2;
inline constexpr int STORE_TSTORE = 3;
inline constexpr int STORE_APPLE = 4;
inline constexpr int STORE_BLACKBERRY = 5;
inline constexpr int STORE_NABI = 6;
inline constexpr int STORE_AMAZON = 7;
inline constexpr int STORE_SAMSUNG = 8;

// Player states (status of me); 0 is a player outside a challenge.
inline constexpr int P_PLAYING = 1;
inline constexpr int P_GAME_OVER = 2;

// Status of the stored challenge result.
inline constexpr int CHALLENGE_IN_PROGRESS = 1;
inline constexpr int CHALLENGE_FINISHED = 9;

// Login methods (loginMethod of me).
inline constexpr int LOGIN_METHOD_CUSTOM = 1;
inline constexpr int LOGIN_METHOD_SOCIAL = 2;

// Where a login continues (Global.actionAfterLogin); 5 and 6 are not used.
enum AfterLogin : int {
    AFTER_LOGIN_CHALLENGE = 1,
    AFTER_LOGIN_BANKROLL_BOARD = 2,
    AFTER_LOGIN_ACHIEVEMENT_BOARD = 3,
    AFTER_LOGIN_CHALLENGE_BOARD = 4,
    AFTER_LOGIN_COUNTRY_BOARD = 7,
};

// Board types of the leaderboards.
inline constexpr int BOARD_TOP20 = 1;
inline constexpr int BOARD_MY_POSITION = 2;

// Shuffle modes.
inline constexpr int SHUFFLE_INIT_NONE = 1;
inline constexpr int SHUFFLE_INIT_PRNG = 2;
inline constexpr int SHUFFLE_INIT_RNG = 3;

// Audio channels, all reserved at every start and resume.
inline constexpr int CNL_MUSIC = 1;
inline constexpr int CNL_CROWD_RND1 = 2;
inline constexpr int CNL_CROWD_RND2 = 3;
inline constexpr int CNL_CROWD = 4;
inline constexpr int CNL_WIDGET = 5;
inline constexpr int CNL_RESERVED_COUNT = 5;

// Sizes of the static tables.
inline constexpr int ACHIEVEMENTS_COUNT = 52;
inline constexpr int COUNTRY_COUNT = 197;
inline constexpr int COUNTRY_UNKNOWN = 197;
inline constexpr int COUNTING_SYSTEMS_COUNT = 15;
inline constexpr int MENU_GAME_COUNT = 6;
inline constexpr int CROWD_CLIPS_COUNT = 4;
inline constexpr int CARDS_COUNT = 416;

// In-game menu entries: entry index = action.
inline constexpr int MENU_LEAVE_CASINO = 1;
inline constexpr int MENU_GO_TO_DEALER = 2;
inline constexpr int MENU_HELP = 3;
inline constexpr int MENU_STRATEGY_CHART = 4;
inline constexpr int MENU_COUNTING_STATE = 5;
inline constexpr int MENU_STATISTICS = 6;

// Strategy action codes: cells of the basic-strategy chart and the moves the
// tutor compares. In their own namespace so that S, H, P and D cannot clash.
namespace action {
inline constexpr int S = 0;    // stand
inline constexpr int H = 1;    // hit
inline constexpr int P = 2;    // split
inline constexpr int D = 3;    // double when allowed, else hit
inline constexpr int SR = 4;   // surrender
inline constexpr int RH = 5;   // surrender when allowed, else hit
inline constexpr int RS = 6;   // surrender when allowed, else stand
inline constexpr int DS = 7;   // double when allowed, else stand
inline constexpr int S3 = 8;   // Charlie: hit when at most two cards short, else stand
inline constexpr int S4 = 9;   // Charlie: hit when one card short, else stand
inline constexpr int D3 = 10;  // double when allowed, else as S3
inline constexpr int D4 = 11;  // double when allowed, else as S4
inline constexpr int XX = 12;  // a hint asked for before the player acts
inline constexpr int XR = 13;  // the surrendering tutor's move
}  // namespace action

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Hint-card letters and colours, indexed by action code + 1 for the first five codes.
inline const IdTable<std::string, 5> strActionSign{"S", "H", "P", "D", "R"};
inline const IdTable<Rgb, 5> RGBAction{Rgb{192, 0, 0}, Rgb{0, 90, 0}, Rgb{31, 72, 221},
                                       Rgb{0, 192, 255}, Rgb{32, 36, 2}};

// Table felt colours by CASINO_TABLE_COLOR; entry 1 also tints every header.
inline const IdTable<Rgb, 8> deskColor{Rgb{50, 200, 50}, Rgb{30, 100, 30},  Rgb{126, 192, 238},
                                       Rgb{18, 29, 61},  Rgb{240, 240, 10}, Rgb{40, 40, 40},
                                       Rgb{176, 23, 31}, Rgb{154, 50, 100}};
// Table edge colours.
inline const IdTable<Rgb, 3> woodColor{Rgb{148, 38, 1}, Rgb{131, 58, 24}, Rgb{79, 56, 38}};

// ---------------------------------------------------------------- scenes and effects
// Typed ids, compared as numbers; the texts are their names in the log.
inline constexpr engine::SceneId SCENE_MAIN_MENU{"mainMenu"};
inline constexpr engine::SceneId SCENE_GAME{"game"};
inline constexpr engine::SceneId SCENE_CAREER_MODE{"careerMode"};
inline constexpr engine::SceneId SCENE_CUSTOM_CASINO{"customCasino"};
inline constexpr engine::SceneId SCENE_CUSTOM_CASINO_EDITOR{"customCasinoEditor"};
inline constexpr engine::SceneId SCENE_HELP{"help"};
inline constexpr engine::SceneId SCENE_SETTINGS_DEALER{"settingsDealer"};
inline constexpr engine::SceneId SCENE_SETTINGS_INTERFACE{"settingsInterface"};
inline constexpr engine::SceneId SCENE_SETTINGS_SOUND{"settingsSound"};
inline constexpr engine::SceneId SCENE_SETTINGS_TUTOR{"settingsTutor"};
inline constexpr engine::SceneId SCENE_MY_ACHIEVEMENTS{"myAchievements"};
inline constexpr engine::SceneId SCENE_BS_CHART{"BSChart"};
inline constexpr engine::SceneId SCENE_COUNTING_STATE{"countingState"};
inline constexpr engine::SceneId SCENE_SHOW_WITH_SCROLL{"showWithScroll"};
inline constexpr engine::SceneId SCENE_CHALLENGE_MODE{"challengeMode"};
inline constexpr engine::SceneId SCENE_DECLARE_WINNER{"declareWinner"};
inline constexpr engine::SceneId SCENE_LOGIN_MENU{"loginMenu"};
inline constexpr engine::SceneId SCENE_LOGIN_CUSTOM{"loginCustom"};
inline constexpr engine::SceneId SCENE_LOGIN{"login"};
inline constexpr engine::SceneId SCENE_CREATE_ACCOUNT{"createAccount"};
inline constexpr engine::SceneId SCENE_CHOOSE_COUNTRY{"chooseCountry"};
inline constexpr engine::SceneId SCENE_ONLINE_ME{"onlineMe"};
inline constexpr engine::SceneId SCENE_LEADERBOARD{"leaderboard"};
inline constexpr engine::SceneId SCENE_LEADERBOARD_COUNTRY{"leaderboardCountry"};
inline constexpr engine::SceneId SCENE_TOP5_COUNTRY{"top5Country"};
inline constexpr engine::SceneId SCENE_SOCIAL{"social"};
inline constexpr engine::SceneId SCENE_OTHER_DEVICES{"otherDevices"};
inline constexpr engine::SceneId SCENE_FF_TV{"fullFeatureTV"};
inline constexpr engine::SceneId SCENE_FULLSCREEN{"fullScreen"};
inline constexpr engine::SceneId SCENE_EMAIL_LOGIN{"emailLogin"};
inline constexpr engine::SceneId SCENE_ONLINE_LOGIN{"onlineLogin"};

inline constexpr engine::Effect ANIM_SLIDE_LEFT = engine::Effect::SlideLeft;
inline constexpr engine::Effect ANIM_SLIDE_RIGHT = engine::Effect::SlideRight;
inline constexpr engine::Effect ANIM_SLIDE_DOWN = engine::Effect::SlideDown;
inline constexpr engine::Effect ANIM_SLIDE_UP = engine::Effect::SlideUp;
inline constexpr engine::Effect ANIM_FADE = engine::Effect::Fade;
inline constexpr engine::Effect ANIM_ZOOM_OUT_IN_FADE = engine::Effect::ZoomOutInFade;

inline const std::string TOUCH = "touch";
inline const std::string BEGAN = "began";
inline const std::string MOVED = "moved";
inline const std::string ENDED = "ended";
inline const std::string CANCELLED = "cancelled";
inline const std::string ACCELEROMETER = "accelerometer";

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
// The main menu's two pages on the maker's site (ORVANE_URL), opened on Windows desktops.
inline const std::string ORVANE_HELP_PAGE = "vktr_help.html";
inline const std::string ORVANE_CONTACT_PAGE = "vktr_contact.html";
inline const std::string STATISTICS = "Statistics";
inline const std::string INSURANCE_PAYS = "Insurance pays";
inline const std::string LBL_RANDOM = "RANDOM";
// The hint under text inputs; the desktop start-up replaces it.
inline std::string INPUT_TEXT = "Tap screen to finish text input.";
inline const std::string INPUT_TEXT_TOUCH = "Tap screen to finish text input.";
inline const std::string INPUT_TEXT_DESKTOP = "Click on screen to finish text input.";
inline const std::string CUSTOM_GROUP1 = "Basic information";
inline const std::string CUSTOM_GROUP2 = "Basic rules";
inline const std::string CUSTOM_GROUP3 = "Advanced rules";
inline const std::string CUSTOM_EDITOR_TITLE = "Custom Casino Editor";
inline const std::string CUSTOM_CASINOS = "Custom Casinos";
inline const std::string RULES = "rules";
inline const std::string CHALLENGE_RESULT = "Challenge result";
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
inline const std::string VKTR = "Blackjack Trainer";
// Outcome of a hand: 1 dealer wins, 2 player wins, 3 push.
inline const IdTable<std::string, 3> WIN_TEXT{"Dealer wins", "You win", "Push"};

// Sharing and promotion.
inline const std::string SOCIAL_TITLE = "Spread the word";
inline const std::string SHARE_TEXT = "You should check out this great blackjack game...";
inline const std::string PLEASE_WAIT = "Please wait...";
inline const std::string SHARE_INVITE_TITLE = "Invite friends";
inline const std::string SHARE_INVITE_MESSAGE = "Download this great game!";
inline const std::string SMS_NOT_SUPPORTED = "SMS is not supported/setup on this device.";
inline const std::string MAIL_NOT_SUPPORTED = "E-mail is not supported/setup on this device.";
inline const std::string UPLOADED = "The image has been uploaded to facebook.";
inline const std::string UPLOAD_FAILED = "The image could not be uploaded to facebook.";
inline const std::string MY_RATE_TEXT =
    "If you like the game, please help us by rating the game and/or leaving a comment.\n"
    "Thank you!";
inline const std::string RATE_THE_GAME = "Rate the game";
inline const std::string NOT_NOW = "Not now";
inline const std::string EVERYWHERE = " Everywhere";  // after VKTR
inline const std::string HOUSE_BANNER_TEXT =
    "Tap to get more FREE games - Fun for the whole family!";
inline const std::string MORE_GAMES_BY = "More games by";
inline const std::string SHARE_ACHIEVEMENT_UNLOCKED = "You have unlocked the\n '";
inline const std::string SHARE_ACHIEVEMENT_UNLOCKED_END = "'\n achievement!";

// Settings screen captions.
inline const std::string LBL_DEALER_TITLE = "Dealer settings";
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
inline const std::string TUTOR_BEFORE_PLAY_WARNING =
    "If the tutor is set to 'Before play' the statistics and the bankroll will not be saved at "
    "the end of the play session.";
inline const std::string SURRENDER_TUTOR_WARNING =
    "If surrendering tutor is on the statistics and the bankroll will not be saved at the end of "
    "the play session.";

// The achievements screen.
inline const std::string SECRET_ACHIEVEMENT = "Secret achievement";
inline const std::string SECRET_DESCRIPTION = "???";
inline const std::string ACH_VALUE_APPLE = "Achievement value: ";
inline const std::string ACH_VALUE = "Ach. value: ";
inline const std::string ACH_SHOP_COINS = " / Shop coins: ";
inline const std::string SHAKE_TO_BRAG = "... SHAKE TO BRAG ...";
inline const std::string CAPTURING = "Capturing...";
inline const std::string ACH_SCORE = "Score :  ";
inline const std::string BRAG_TWEET = " - check my achievements!";  // after VKTR

// The strategy-chart overlay: the corner of the header, the legend's tab, the label of each chart
// code (by action code, S to D4) and the legend's lines.
inline const std::string LBL_CHART_DEALER = "Dealer";
inline const std::string LBL_CHART_PLAYER = "Player";
inline const std::string LBL_CHART_LEGEND = "Legend";
inline const std::array<std::string, 12> chartCodeLabel{"S",  "H",  "P",  "D",  "SR",  "R",
                                                        "Rs", "Ds", "S3", "S4", "Ds3", "Ds4"};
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
inline const std::string NO_SPAM_SOCIAL =
    "No Spam / No activation mail / No post on the FB wall / For " + VKTR + " only";
inline const std::string NO_SPAM = "No Spam / No activation mail / For " + VKTR + " only";
inline const std::string CHOOSE_COUNTRY_TITLE = "Choose country";
inline const std::string TAP_ON_FLAG = "**tap on flag to choose**";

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
inline const std::string CARDS = "images/cards/";
inline const std::string ACH_CARD = "images/cards/cut.png";
inline const std::string LOCKED_ACH = "images/cards/back01.png";
inline const std::string RANDOM = "images/buttons/random.png";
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
inline const std::string BACKCARD = "images/cards/back05.png";
// Card backs: ALLBACKCARD0 + n + PNG for 1..9, ALLBACKCARD + n + PNG for 10 and 11.
inline const std::string ALLBACKCARD0 = "images/cards/back0";
inline const std::string ALLBACKCARD = "images/cards/back";
inline constexpr int CARD_BACKS_COUNT = 11;
inline const std::string IMAGE_DESK = "images/table/desk.png";
inline const std::string WOODEN_EDGE = "images/table/woodenEdge.png";
inline const std::string DEALERS_RACK = "images/table/dealersRack.png";
inline const std::string REFILL_PAPER = "images/table/refillPaper.png";
inline const std::string LEADERBOARDBACK = "images/backgrounds/leaderboardBack.png";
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
inline const std::string FLAG_SUFFIX = ".jpg";

// ---------------------------------------------------------------- fonts, widgets
inline const std::string FONT1 = "FONT1";
inline const std::string FONT2 = "FONT2";
inline const std::string THEME_1 = "theme_1";
inline const std::string MSGBOX = "msgBox";
inline const std::string CAPTION = "caption";
inline const std::string WIN_LOGIN = "winLogin";
inline const std::string WIN1 = "win1";
inline const std::string BUTTON_BACK = "btnBack";
inline const std::string BUTTON_INFO = "btnInfo";
inline const std::string LEFT = "left";
inline const std::string RIGHT = "right";
inline const std::string CENTER = "center";

// ---------------------------------------------------------------- requests and files
inline const std::string GET = "GET";
inline const std::string POST = "POST";
inline const std::string DB_NAME = "blackjack.db";
inline const std::string DB_INIT = "blackjack_seed.db";
inline const std::string AUDIO_DIR = "audio/";
// The saved session in the documents folder: who is logged in, never a password or digest.
inline const std::string SESSION_FILE = "lq_st.txt";

// Game-server endpoints and other addresses and keys are settings (app/settings.h):
// these are their keys in the settings file, never their values. The endpoints' keys are their
// operations' own (wire/operations.h).
inline const std::string PHP_URL_GET_PARAMS{wire::GetParams::endpoint.addressKey};
inline const std::string PHP_URL_SCORE_GAME{wire::ScoreGame::endpoint.addressKey};
inline const std::string PHP_URL_DISCO_GAME{wire::DiscoGame::endpoint.addressKey};
inline const std::string PHP_URL_CHECK_USER{wire::CheckUser::endpoint.addressKey};
inline const std::string PHP_URL_CREATE_USER{wire::CreateUser::endpoint.addressKey};
inline const std::string PHP_URL_LOGIN_USER{wire::LoginUser::endpoint.addressKey};
inline const std::string PHP_URL_ELO{wire::Elo::endpoint.addressKey};
inline const std::string PHP_URL_INSERT_GAME{wire::InsertGame::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_GAME{wire::SelectGame::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_LEADERBOARD{wire::SelectLeaderboard::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_LEADERBOARD_COUNTRY{
    wire::SelectLeaderboardCountry::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_COINS{wire::UpdateCoins::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_COUNTRY2{wire::UpdateCountry::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_GAME_SEEN{wire::UpdateGameSeen::endpoint.addressKey};
inline const std::string HTML_URL = "HTML_URL";
inline const std::string ORVANE_URL = "ORVANE_URL";
inline const std::string PRODUCT_PAGE_URL = "PRODUCT_PAGE_URL";
inline const std::string MASTER_KEY = "MASTER_KEY";
inline const std::string FB_ID_KEY = "FB_ID";

// ---------------------------------------------------------------- online challenge and boards
// States of a game in the lobby's list.
inline constexpr int CHALLENGE_WAITING = 0;
inline constexpr int CHALLENGE_WON = 1;
inline constexpr int CHALLENGE_DRAW = 3;
inline const std::string LBL_ME = "Me";
inline const std::string LBL_LOG_OUT = "Log Out";
inline const std::string LBL_REFRESH = "Refresh";
inline const std::string LBL_START_GAME = "START GAME";
inline const std::string LBL_DATE = "date";
inline const std::string LBL_OPPONENT = "opponent";
inline const std::string LBL_STATUS = "status";
inline const std::string LBL_DETAILS = "details";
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
inline const std::string EYE_ICON = "images/icons/eye.png";
inline const std::string PICTURE_FRAME = "images/rest/frame.png";
inline const std::string RESULT_ARROW = "images/rest/arrow.png";
inline const std::string MEDAL_PREFIX = "images/icons/m";  // + place + PNG
inline const std::string NO_NAME = "?  ?  ?  ?  ?  ?  ?";
inline const std::string LBL_HANDS = "HANDS";
inline const std::string LBL_BANKROLL = "BANKROLL";
inline const std::string LBL_ELO_POINTS = "ELO POINTS";
inline const std::string LBL_ENTRY_ELO = "ENTRY ELO";
inline const std::string LBL_BONUS = "BONUS ";
inline const std::string PLACE_SUFFIX = " place";  // after the place and "."
inline const std::string LBL_TOP20 = "Top 20";
inline const std::string LBL_MY_POSITION = "My position";
inline const std::string LBL_WORLD = "World";
inline const std::string LBL_MY_COUNTRY = "My country";
inline const std::string LBL_TOP = "Top";
inline const std::string CAPTION_ELO = "ELO: ";
inline const std::string CAPTION_MAX_BANKROLL = "max bankroll: ";
inline const std::string CAPTION_POINTS = "points: ";
inline const std::string COUNTRY_BOARD_TITLE = "TOP COUNTRIES BY ELO (BEST 5)";
inline const std::string TOP5_TITLE = "TOP 5 IN ";
inline const std::string UNKNOWN_COUNTRY = "Unknown";
inline const std::string DOWNLOAD_FAILED = "Network error - download failed";
inline const std::string TAP_TO_CHOOSE_COUNTRY = "Tap to choose country";
inline const std::string POST_TO_FACEBOOK = "Post to Facebook";
inline const std::string POST_TO_TWITTER = "Post to Twitter";
inline const std::string GET_PROMO_COINS = "Get my promo coins";
inline const std::string ELO_TWEET = " - check my ELO rating!";  // after VKTR
inline const std::string PROMO_CONGRATULATIONS = "Congratulations!";
inline const std::string LBL_WIN = "WIN: ";
inline const std::string LBL_LOSS = "  LOSS: ";
inline const std::string LBL_TIE = "  TIE: ";
inline const std::string LBL_DISC = "  DISC: ";

// Caption of the seventh shake action.
inline const std::string SHAKE_POST_APPLE = "Post to facebook/twitter";
inline const std::string SHAKE_POST_OTHER = "Post to facebook";
inline constexpr int SHAKE_POST_ICON = 20;

// Module load: gives the static tables of app/records.h their fixed content
// (captions, option lists, ranges, achievements, countries, menus), their
// values at 0, and builds countryName from country.
void loadStrings();

}  // namespace bj
