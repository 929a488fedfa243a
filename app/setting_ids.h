#pragma once
// The app's integer id families: the stored settings and values (the store keeps one row per id),
// the casino rules, the statistics columns, the option lists and the positions in them, and the
// codes the screens and the table pass between them. Other modules name these constants and never
// spell their values.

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

// Icon of the seventh shake action (settingsOption.iconL).
inline constexpr int SHAKE_POST_ICON = 20;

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

// States of a game in the lobby's list.
inline constexpr int CHALLENGE_WAITING = 0;
inline constexpr int CHALLENGE_WON = 1;
inline constexpr int CHALLENGE_DRAW = 3;

}  // namespace bj
