#pragma once
// The app-wide records and tables. Every part of the app reads and writes them
// directly; they are defined once (records.cpp) and resetAppState() puts every
// one back to its start value.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ids.h"
#include "app/image_paths.h"
#include "app/setting_ids.h"
#include "engine/scene_id.h"

namespace bj {

// ---------------------------------------------------------------- build switches
// Set by the entry module at start-up (the desktop overrides change some), read
// everywhere else; no screen or setting changes them.
struct BuildSwitches {
    bool NoAds = false;
    bool NoFacebook = false;
    bool NoTwitter = false;
    bool NoMoreGames = false;
    bool NoShare = false;
    bool NoAnalytics = true;
    bool NoRate = false;
    bool NoVibrate = false;
    int storeID = STORE_APPLE;
};
extern bool NoAds;
extern bool NoFacebook;
extern bool NoTwitter;
extern bool NoMoreGames;
extern bool NoShare;
extern bool NoAnalytics;
extern bool NoRate;
extern bool NoVibrate;
extern int storeID;
void applyBuildSwitches(const BuildSwitches& build);

// ---------------------------------------------------------------- device
struct DeviceRecord {
    bool isSimulator = false;
    bool isWindows = false;
    bool isMac = false;
    bool isLinux = false;  // a Linux desktop: behaves as the Mac desktop does
    bool isDesktop = false;
    bool isWindowsPhone = false;
    bool isApple = false;
    bool isAndroid = false;
    bool isTV = false;  // never true in this system
    friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};
extern DeviceRecord device;

// ---------------------------------------------------------------- Global
struct ButtonSize {
    double width = 0;
    double height = 0;
};

struct CardButtons {
    ButtonSize S{74, 100};   // the small card-shaped buttons (achievement cards)
    ButtonSize L{256, 368};  // the large ones (main menu)
    std::string backGround = BACKCARD;
};

struct GlobalRecord {
    double screenWidth = 0;   // visible content width
    double screenHeight = 0;  // visible content height
    double visakX = 0;        // letterbox margin left and right, content units
    double visakY = 0;        // letterbox margin above and below
    double sc = 1;            // content width / 960
    double top = 0;           // content height * 0.5
    double bottom = 0;        // content height * 1.5
    double dealY = 0;         // content height * 0.5 + 100
    CardButtons button;
    int chosenCasino = 1;
    int editorMode = 0;  // 0 none, 1 new casino, 2 editing the chosen one
    int SWSMode = 0;     // 1 statistics, 2 casino rules, 3 rules during a challenge
    int leaderboard = 0;
    int overlayOn = 0;  // how many modal overlays are shown (0: none); a depth, not a switch
    engine::SceneId overlayName;  // a board shown as an overlay; empty once it is left
    AfterLogin actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    bool captured = false;
    double bannerHeight = 50;
    bool isNetAvailable = false;
};
extern GlobalRecord Global;

// ---------------------------------------------------------------- me
struct MeRecord {
    std::string id;        // game-server player id
    std::string username;  // set = logged in
    std::string fbID;
    std::string parse_id;
    std::string country;  // country id as text; "" or "197" = none
    int loginMethod = 0;  // LOGIN_METHOD_CUSTOM or LOGIN_METHOD_SOCIAL
    // The game server's session proof of this login (empty when the server gave none): sent
    // with every request for this player, kept in the saved session, never logged or shown.
    std::string session;
    std::string gameID;
    int isHost = 0;
    int status = 0;  // 0, P_PLAYING or P_GAME_OVER
    double bankroll = 1000;
    int hands = 0;
    bool send = false;

    bool loggedIn() const { return !username.empty(); }
};
extern MeRecord me;

// ---------------------------------------------------------------- table layout
struct AdRecord {
    double off1 = 30;
    double off2 = 60;
};
extern AdRecord Ad;

struct CardSettingsRecord {
    double width = 167;
    double height = 230;
    double spaceNextCard = 50;
    IdTable<double, 2> Y;  // 1 the dealer's cards, 2 the player's hands 1 and 2
    double YS = 0;         // the split hands 3 and 4
    double firstCardLeftX = 0;
    double firstCardLeftSplitX = 0;
    double startingYScale = 0.5;
};
extern CardSettingsRecord cardSettings;
// Recomputes cardSettings from Global and Ad.
void buildCardSettings();
// The table's rows without the advert banner's room (a build without adverts): no banner
// offsets, the player's row 150 below the middle and the split row at 300; the dealer's row
// stays where it is with adverts.
void layoutWithoutBanner();

struct ColorComponents {
    double r = 1, g = 1, b = 1;  // 0..1
};
struct ColorRecord {
    ColorComponents label;
};
extern ColorRecord Color;

// ---------------------------------------------------------------- sounds
// The sound files by name, relative to AUDIO_DIR. The audio module loads them.
struct SoundRecord {
    std::string sndDealCard;
    std::string sndHeartBit;
    std::string sndWelcome;
    std::string sndToVKT;
    std::string sndVantor;
    std::string sndShot;
    std::string sndBJ_player;
    std::string sndBJ_dealer;
    std::string sndBestBankroll;
    std::string sndError;
    std::string sndMainMusic;  // a stream
    std::string sndAchievementUnlocked;
    std::string sndWaterDrop;
    IdList<std::string> sndShuffle;
    std::string sndToken;
    IdList<std::string> sndClick;  // 1 button press, 2 help and back, 3 table, 4 message box
    std::string sndMenu;
    std::string sndEyes;
    std::string sndCrowd;
    std::string sndCardCollect;
    std::string sndClock;
    std::string sndCamera;
};
extern SoundRecord Sound;
// The four crowd clips, entries 1..4, filled by loadCrowdSounds.
extern IdList<std::string> SoundCrowd;

// ---------------------------------------------------------------- casino rules
struct CasinoRule {
    double value = 0;  // option position, switch 0/1, or a number
    std::string text;  // the value of CASINO_NAME (the one text rule)
    std::string name;  // caption
    // Option captions indexed by the value itself; entry 0 names the value 0
    // that several casinos store for "none".
    std::vector<std::string> list;
    int typeID = 0;  // 1 switch, 2 slider, 3 and 5 list window, 4 text field
    int group = 0;   // editor group * 100 + position
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    std::string description;  // help page
    int visible = 0;          // 0 never, 1 always, 3 switch on, 4 above 0, 5 above 1

    // The caption of option value (a stored value may be anything): "" when
    // the list has no such entry.
    std::string optionCaption(double value) const;
    // Options offered by a picker: 1..optionCount().
    int optionCount() const { return list.empty() ? 0 : static_cast<int>(list.size()) - 1; }
    // Whether a number is one the rule can hold: a switch 0 or 1; a list one of its options or
    // the 0 that names "none"; a slider or a counter a finite number from minimum to maximum, on
    // its steps (any number when step is 0). The name is text and takes no number check.
    bool allows(double v) const;
    // What allows() takes, for a log line: "0 or 1", "0 to 6", "5 to 100 in steps of 5".
    std::string allowedText() const;
    // A value allows() always takes: the slider's minimum, else 0.
    double safeValue() const;
};
extern IdTable<CasinoRule, CASINO_RULES_COUNT> casinoSettings;

struct CasinoListEntry {
    std::string name;
    int id = 0;
    double hands = 0;
    double bankroll = 0;
};
extern std::map<int, CasinoListEntry> casinoList;

// ---------------------------------------------------------------- settings
extern IdTable<double, DEALER_SETTINGS_COUNT> dealerSettings;
extern IdTable<double, SOUND_SETTINGS_COUNT> soundSettings;
extern IdTable<double, INTERFACE_SETTINGS_COUNT> interfaceSettings;
extern IdTable<double, TUTOR_SETTINGS_COUNT> tutorSettings;
extern IdTable<double, INFO_COUNT> info;
extern IdTable<std::string, ONLINE_COUNT> online;

struct SettingsOption {
    std::string caption;
    int iconL = 0;
    int iconR = 0;  // ICON_CHECKED or ICON_UNCHECKED on check items
    std::string anyData;
    bool myValue = false;     // live state of a check item
    int r = 0, g = 0, b = 0;  // cut-card colours only
};
// Option lists by key (GAME_EFFECTS, VIBRATION_ON_OFF, DEALER_SAY_LIST,
// PHONE_SHAKE_ACTION, INPUT_METHOD, COUNTING_SYSTEM, TUTOR, DEALER_NEXT_DEAL,
// DEALER_VOICE, LIST_CUT_COLOR).
extern std::map<int, IdList<SettingsOption>> settingsList;

// ---------------------------------------------------------------- statistics, achievements
struct StatisticEntry {
    std::string description;
    double value = 0;
    bool show = true;
};
extern IdTable<StatisticEntry, STATISTICS_COUNT> statistics;

struct AchievementEntry {
    std::string name;
    std::string description;
    double destination = 1;  // unlocked when value equals it
    double value = 0;
    int seen = 0;
    int secret = 0;    // 0, or the achievement whose unlocking reveals this one
    int achValue = 0;  // points
    int coins = 0;     // shop coins paid on unlocking
};
extern IdTable<AchievementEntry, ACHIEVEMENTS_COUNT> achievements;

// ---------------------------------------------------------------- countries, menus
struct CountryEntry {
    int id = 0;
    std::string name;
};
extern IdList<CountryEntry> country;  // display order; id 197 the unknown country

struct CountryNameEntry {
    std::string name;
};
extern std::map<int, CountryNameEntry> countryName;

struct MenuGameEntry {
    std::string name;
};
extern IdTable<MenuGameEntry, MENU_GAME_COUNT> menuGame;

// ---------------------------------------------------------------- online
struct ServerParameter {
    double id = 0;
    double value = 0;
};
extern std::vector<ServerParameter> parameters;

struct TempResultSide {
    std::string name;
    std::string hands;
    std::string bankroll;
    int winner = 0;  // CHALLENGE_WON, CHALLENGE_DRAW, else the opponent won
    std::string gameID;
    int saw = 0;
    int status = 0;
    std::string ELO;
    std::string gameELO;
};
struct TempResultRecord {
    IdTable<TempResultSide, 2> side;  // 1 the player, 2 the opponent
    bool hasOpponent = false;
    std::string opponentCountry;
    std::string opponentFB_id;
    TempResultSide& operator[](int id) { return side[id]; }
    const TempResultSide& operator[](int id) const { return side[id]; }
};
extern TempResultRecord tempResult;

// The one stored challenge result awaiting the server's "OK".
struct PendingChallengeRecord {
    std::string gameID;
    std::string playerID;
    double score = 0;
    double hands = 0;
    int isHost = 0;
    int status = CHALLENGE_IN_PROGRESS;
};
extern std::optional<PendingChallengeRecord> pendingChallenge;

// ---------------------------------------------------------------- cards
// 32 bytes, a power of two: a card's place among the records is its id shifted.
struct alignas(32) CardRecord {
    int suit = 0;        // 1..4
    int value = 0;       // 2..10 pips, 11 ace, 12..14 jack, queen, king
    int gameValues = 1;  // 2 for an ace that counts 1 or 11
    int gameValue1 = 0;
    int gameValue2 = 0;
    int player = 0;  // 0 in the shoe, 1 dealer, 2 player
};
extern IdList<CardRecord> card;  // 416 cards, eight decks
extern IdList<int> cardPile;     // card numbers in dealing order; -1 once dealt

// ---------------------------------------------------------------- other values
extern std::string menuTree;
// The screen the country chooser opens for an action code it does not route itself. A variable
// that names a screen, not the scene manager's move engine::scene::gotoScene: writing it moves
// nowhere.
extern engine::SceneId gotoScene;
extern int countryChosen;
// The hands a challenge player should reach; the challenge lobby sets it, the table counts down.
extern int handLimit;
extern bool firstEnter;
extern int gameVersion;
extern std::string htmlt;  // "" or "_mac" on desktops
extern std::string FB_ID;

// The app-wide values that start-up builds, at their start values, in the
// order start-up builds them (Global's screen metrics and cardSettings follow
// from the display: see app/display.h).
void resetAppRecords();

// Puts everything above back to its start value: the build switches, device,
// the static tables with their fixed content, and the records (tests call it
// between boots).
void resetAppState();

}  // namespace bj
