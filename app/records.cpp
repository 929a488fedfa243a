/*
 * Holds the storage behind the app's shared state and the functions that return it to its start
 * values. resetAppState is the widest reset: it restores the switches, device and strings, then
 * hands over to resetAppRecords. The card layout is derived from Global and Ad, so both must be
 * set before buildCardSettings runs, and a later change to either reaches cardSettings only
 * through another layout call.
 */
#include "app/records.h"

#include "app/strings.h"
#include "engine/scene.h"

namespace bj {

// These globals start as zero, so NoAnalytics is false until applyBuildSwitches copies in the
// BuildSwitches default of true.
bool NoAds;
bool NoFacebook;
bool NoTwitter;
bool NoMoreGames;
bool NoShare;
bool NoAnalytics;
bool NoRate;
bool NoVibrate;
int storeID;

DeviceRecord device;
GlobalRecord Global;
MeRecord me;
AdRecord Ad;
CardSettingsRecord cardSettings;
ColorRecord Color;
SoundRecord Sound;
IdList<std::string> SoundCrowd;

IdTable<CasinoRule, CASINO_RULES_COUNT> casinoSettings;
// A map, unlike the IdTable above, accepts ids with gaps; reading a missing id with [] adds an
// empty entry instead of throwing, so look it up with find when it may be absent.
std::map<int, CasinoListEntry> casinoList;

IdTable<double, DEALER_SETTINGS_COUNT> dealerSettings;
IdTable<double, SOUND_SETTINGS_COUNT> soundSettings;
IdTable<double, INTERFACE_SETTINGS_COUNT> interfaceSettings;
IdTable<double, TUTOR_SETTINGS_COUNT> tutorSettings;
IdTable<double, INFO_COUNT> info;
IdTable<std::string, ONLINE_COUNT> online;
std::map<int, IdList<SettingsOption>> settingsList;

IdTable<StatisticEntry, STATISTICS_COUNT> statistics;
IdTable<AchievementEntry, ACHIEVEMENTS_COUNT> achievements;
IdList<CountryEntry> country;
std::map<int, CountryNameEntry> countryName;
IdTable<MenuGameEntry, MENU_GAME_COUNT> menuGame;

std::vector<ServerParameter> parameters;
TempResultRecord tempResult;
std::optional<PendingChallengeRecord> pendingChallenge;

IdList<CardRecord> card;
IdList<int> cardPile;

std::string menuTree;
engine::SceneId gotoScene;
int countryChosen;
int handLimit = 10;
bool firstEnter;
int gameVersion;
std::string htmlt;
std::string FB_ID;

void buildCardSettings() {
    // With the default offsets 30 and 60 and no margins, the dealer's row is at -180, the player's
    // at 90 and the split row at 240.
    cardSettings.Y[1] = -150 - Global.visakY - Ad.off1;
    cardSettings.Y[2] = 150 + Global.visakY - Ad.off2;
    cardSettings.YS = 300 - Ad.off2;
    // At scale 1 without a side margin this is -360, which puts the split start at 140; the 500
    // between them is not scaled.
    cardSettings.firstCardLeftX = -360 * Global.sc - Global.visakX;
    cardSettings.firstCardLeftSplitX = cardSettings.firstCardLeftX + 500;
}

void layoutWithoutBanner() {
    Ad.off1 = 0;
    Ad.off2 = 0;
    cardSettings.YS = 300;
    cardSettings.Y[2] = 150 + Global.visakY;
    // The -180 is the usual -150 less the default off1 of 30. Calling buildCardSettings after this
    // would use the zeroed offset and move the dealer to -150, so this call has to come last.
    cardSettings.Y[1] = -180 - Global.visakY;
}

static SoundRecord startSounds() {
    SoundRecord s;
    s.sndDealCard = "carddeal.mp3";
    s.sndHeartBit = "heartBit.mp3";
    s.sndWelcome = "welcome.mp3";
    s.sndToVKT = "toVKT.mp3";
    s.sndVantor = "vantor.mp3";
    s.sndShot = "shot.mp3";
    s.sndBJ_player = "bj_player.mp3";
    s.sndBJ_dealer = "bj_dealer.mp3";
    s.sndBestBankroll = "highscore.mp3";
    s.sndError = "error.mp3";
    s.sndMainMusic = "mainMusic.mp3";
    s.sndAchievementUnlocked = "ach.mp3";
    s.sndWaterDrop = "waterdrop.mp3";
    // List order sets the ids used for playback: the first file is id 1.
    s.sndShuffle = {"shuffle1.mp3", "shuffle2.mp3", "shuffle3.mp3"};
    s.sndToken = "token2.mp3";
    s.sndClick = {"clickerx.mp3", "click1.mp3", "click2.mp3", "snd_button.mp3"};
    s.sndMenu = "select1.mp3";
    s.sndEyes = "eyes.mp3";
    s.sndCrowd = "Crowd.mp3";
    s.sndCardCollect = "cardcollect.mp3";
    s.sndClock = "clock.mp3";
    s.sndCamera = "camera.mp3";
    return s;
}

void applyBuildSwitches(const BuildSwitches& build) {
    NoAds = build.NoAds;
    NoFacebook = build.NoFacebook;
    NoTwitter = build.NoTwitter;
    NoMoreGames = build.NoMoreGames;
    NoShare = build.NoShare;
    NoAnalytics = build.NoAnalytics;
    NoRate = build.NoRate;
    NoVibrate = build.NoVibrate;
    storeID = build.storeID;
}

// Leaves the switches, device, htmlt and tables such as casinoSettings and statistics untouched.
void resetAppRecords() {
    firstEnter = true;
    parameters.clear();
    tempResult = {};
    FB_ID.clear();
    gameVersion = 2;
    SoundCrowd.clear();
    Sound = startSounds();
    menuTree = "1";
    gotoScene = {};
    countryChosen = 0;
    handLimit = 10;
    // This also clears the screen fields and puts sc back to 1, so the display metrics must be
    // read again afterwards and the layout rebuilt from them.
    Global = {};
    // overlayOn is the depth of the modal overlays shown, kept by the scene manager: closing one
    // over another leaves the screen below blocked until the last one has closed.
    engine::scene::setOverlayListener([](int modalOverlays) { Global.overlayOn = modalOverlays; });
    Ad = {};
    cardSettings = {};
    buildCardSettings();
    me = {};
    card.clear();
    cardPile.clear();
    dealerSettings = {};
    soundSettings = {};
    tutorSettings = {};
    interfaceSettings = {};
    info = {};
    online = {};
    casinoList.clear();
    Color = {};
    pendingChallenge.reset();
}

void resetAppState() {
    applyBuildSwitches(BuildSwitches{});
    device = {};
    INPUT_TEXT = INPUT_TEXT_TOUCH;
    htmlt.clear();
    loadStrings();
    resetAppRecords();
}

}  // namespace bj
