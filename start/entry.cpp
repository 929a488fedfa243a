#include "start/entry.h"

#include <ctime>

#include "app/device.h"
#include "app/display.h"
#include "app/settings.h"
#include "app/strings.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "online/login_screens.h"
#include "online/my_parse.h"
#include "promotion/adverts.h"
#include "promotion/cross_promotion.h"
#include "promotion/promotion.h"
#include "screens/main_menu.h"
#include "screens/screens.h"
#include "screens/table_hooks.h"
#include "start/lifecycle.h"
#include "store/db.h"
#include "store/stored_tables.h"

namespace bj {

namespace {

StartupState state;
engine::ListenerId backKeyListener = 0;

// ---- steps whose modules are not in the tree yet: each owner fills its own ----

// Every file of Sound, loaded once here; the life cycle reserves, levels and stops the channels
// through the sound services.
void loadSoundFiles() {
    loadSounds();
    LifecyclePieces& pieces = lifecyclePieces();
    pieces.reserveChannels = engine::audio::reserveChannels;
    pieces.setSoundLevel = setSoundLevel;
    pieces.stopAudio = [] { engine::audio::stop(); };
}
// The screenshot-posting module: the posting dialog's social-network post.
void loadScreenshotPosting() { setPicturePoster(facebookPostPicture); }
// The advert module and its initAds.
void loadAdverts() {
    resetAdverts(true);
    initAds();
}

// ---- steps of this module ----

// Seventh shake action: post a screenshot, unless social features are off.
void addShakeActionPost() {
    if (NoFacebook) return;
    SettingsOption post;
    post.iconL = SHAKE_POST_ICON;
    post.anyData = std::to_string(SHAKE_POST);
    post.caption = device.isApple ? SHAKE_POST_APPLE : SHAKE_POST_OTHER;
    settingsList[PHONE_SHAKE_ACTION].add(post);
}

// Desktops switch off social features, sharing, the rate prompt and the
// more-games link, open the "_mac" help pages and ask for clicks, not taps.
void applyDeviceOverrides() {
    htmlt.clear();
    INPUT_TEXT = INPUT_TEXT_TOUCH;
    if (device.isDesktop) {
        NoFacebook = true;
        NoTwitter = true;
        NoMoreGames = true;
        NoShare = true;
        NoRate = true;
        htmlt = "_mac";
        INPUT_TEXT = INPUT_TEXT_DESKTOP;
    }
    if (device.isApple || device.isDesktop) NoAnalytics = true;
}

void chooseRandomGenerator() {
    state.randomGenerator = !device.isWindowsPhone && !device.isDesktop;
    if (state.randomGenerator) {
        engine::seedMultiplyWithCarry(static_cast<std::int64_t>(std::time(nullptr)));
    } else {
        engine::setRandomSource(nullptr);
    }
}

void buildRecords() {
    resetAppRecords();
    FB_ID = setting(FB_ID_KEY);
    registerFontsAndTheme();
    loadSoundFiles();
    readDisplayMetrics();
    addShakeActionPost();
    buildCardSettings();
}

void registerListeners() {
    registerLifecycleHandlers();
    state.systemEvents = true;
    // Android's back key; on desktops Escape stands for it.
    if (device.isAndroid || device.isDesktop) {
        backKeyListener = engine::input::addKeyListener(
            [](const engine::KeyEvent& e) { return androidKeyHandler(e); });
        state.backKeyListener = true;
    }
}

}  // namespace

void startApp() { start(BuildSwitches{}); }

void start(const BuildSwitches& build) {
    removeBackKeyListener();
    state = {};
    setPicturePoster(nullptr);
    resetAdverts(false);

    applyBuildSwitches(build);
    engine::scene::setPurgeOnSceneChange(true);
    loadDevice();
    loadStrings();
    loadOnlineAccounts();
    applyDeviceOverrides();
    chooseRandomGenerator();
    if (!NoFacebook) {
        loadScreenshotPosting();
        state.screenshotPosting = true;
        state.socialSdk = true;
    }
    state.analytics = !NoAnalytics;
    buildRecords();

    engine::runtime::setErrorListener(onUnhandledError);
    // Told once, on the first save that cannot be written; play goes on without saving.
    setUnwritableStoreListener([] { alert(CANNOT_SAVE_TITLE, CANNOT_SAVE); });
    engine::onShutdown([] { setUnwritableStoreListener(nullptr); });
    openDB();
    readStoredTables();
    readVibrateAndEffects();
    if (gameVersion == 2 && info[INFO_VERSION] == 1) version2update();

    if (device.isDesktop) {
        Global.bannerHeight = 0;
    } else {
        loadAdverts();
        state.adverts = true;
    }
    loadCrowdSounds();
    createBackGround(IMAGE_DESK);
    logEvent("Enter Game", 1);
    parseInit();
    registerScreens();
    registerOnlineScreens();
    registerPromotion();
    // What the main menu borrows from the layers above it, all in one place: the account
    // module's login check and the cross-promotion panel.
    setMainMenuHooks(
        {.checkSession =
             [](std::function<void()> notLoggedIn) { parseCheckSession(afterLogin, notLoggedIn); },
         .showCrossPromotion = myCrossPromotion::show});
    // The table's adverts and its rate prompt; the advert calls do nothing where the module was
    // not loaded (desktops).
    setTableHooks({.advertsStart = tableAdvertsStart,
                   .advertsEnd = tableAdvertsEnd,
                   .rateDue = rateDue,
                   .showRate = showMyRate});
    registerListeners();
}

int runMain(int argc, char** argv) { return engine::runApp(argc, argv, startApp); }

const StartupState& startupState() { return state; }

void reseedRandom(std::int64_t clockSeconds) {
    if (state.randomGenerator) {
        engine::seedMultiplyWithCarry(clockSeconds);
    } else {
        engine::seedPlatformRandom(clockSeconds);
    }
}

void onUnhandledError(const std::string& message) {
    engine::logMessage("unhandled error, going on: " + message);
}

void loadCrowdSounds() {
    SoundCrowd.clear();
    for (int n = 1; n <= CROWD_CLIPS_COUNT; ++n) {
        std::string clip = "Crowd" + std::to_string(n) + ".mp3";
        SoundCrowd.add(clip);
        loadedSound(clip);  // decoded now, so the table's first crowd reaction does not stall
    }
}

void removeBackKeyListener() {
    if (backKeyListener) engine::runtime::removeListener(backKeyListener);
    backKeyListener = 0;
}

}  // namespace bj
