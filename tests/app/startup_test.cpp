// The app started under each device profile: the classification, the build
// switches and their desktop overrides, the screen metrics, and the first screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include <stdexcept>

#include "app/device.h"
#include "app/display.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/timer.h"
#include "start/entry.h"
#include "store/db.h"
#include "support/harness.h"

namespace bj {
namespace {

// Boots the whole app headless on the manual clock as the named device, with
// the given build switches, and lets the start event open the first screen.
class Boot : public ::testing::Test {
protected:
    void boot(const std::string& profile, BuildSwitches build = {}, int width = 0, int height = 0) {
        app_.reset();
        harness::HarnessOptions options;
        options.profile = profile;
        options.width = width;
        options.height = height;
        options.start = [build] {
            resetAppState();
            start(build);
        };
        app_ = std::make_unique<harness::Harness>(options);
        app_->settle();
        app_->advance(50);
    }
    void TearDown() override {
        app_.reset();
        engine::setRandomSource(nullptr);
    }

    std::unique_ptr<harness::Harness> app_;
};

struct Classification {
    const char* profile;
    bool desktop, windows, mac, onLinux, windowsPhone, apple, android, simulator;
};

class EveryProfile : public Boot, public ::testing::WithParamInterface<Classification> {};

// Each profile is classified as its platform, and exactly one platform flag holds.
TEST_P(EveryProfile, IsClassifiedAsItsPlatform) {
    const Classification& c = GetParam();
    boot(c.profile);
    EXPECT_EQ(device.isDesktop, c.desktop);
    EXPECT_EQ(device.isWindows, c.windows);
    EXPECT_EQ(device.isMac, c.mac);
    EXPECT_EQ(device.isLinux, c.onLinux);
    EXPECT_EQ(device.isWindowsPhone, c.windowsPhone);
    EXPECT_EQ(device.isApple, c.apple);
    EXPECT_EQ(device.isAndroid, c.android);
    EXPECT_EQ(device.isSimulator, c.simulator);
    EXPECT_FALSE(device.isTV);
    EXPECT_EQ(c.windows + c.mac + c.onLinux + c.windowsPhone + c.apple + c.android, 1);
    // Every start ends on the first screen, opened by the start event.
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, EveryProfile,
    ::testing::Values(
        //               profile          desk   win    mac    linux  wphone apple  andr   sim
        Classification{"linux", true, false, false, true, false, false, false, false},
        Classification{"windows", true, true, false, false, false, false, false, false},
        Classification{"mac", true, false, true, false, false, false, false, false},
        Classification{"android-phone", false, false, false, false, false, false, true, false},
        Classification{"android-tablet", false, false, false, false, false, false, true, false},
        Classification{"iphone", false, false, false, false, false, true, false, false},
        Classification{"ipad", false, false, false, false, false, true, false, false},
        Classification{"winphone", false, false, false, false, true, false, false, false},
        Classification{"simulator", false, false, false, false, false, true, false, true}),
    [](const auto& info) {
        std::string name = info.param.profile;
        std::erase(name, '-');
        return name;
    });

TEST(DeviceClassification, TheSimulatorIsNeverADesktopAndWinPhoneComesBeforeTheModel) {
    struct Case {
        engine::SystemInfo info;
        bool desktop, windowsPhone, apple, android;
    };
    const Case cases[] = {
        {{"Win", "PC", "simulator"}, false, false, false, true},
        {{"Mac OS X", "iPad", "simulator"}, false, false, true, false},
        {{"WinPhone", "iPhone", "device"}, false, true, false, false},
        {{"Android", "iPhone-like", "device"}, false, false, true, false},
        {{"Android", "Galaxy", "device"}, false, false, false, true},
        {{"Mac OS X", "Macintosh", "device"}, true, false, false, false},
    };
    for (const Case& c : cases) {
        const DeviceRecord d = classifyDevice(c.info);
        SCOPED_TRACE(c.info.platformName + " / " + c.info.model + " / " + c.info.environment);
        EXPECT_EQ(d.isDesktop, c.desktop);
        EXPECT_EQ(d.isWindowsPhone, c.windowsPhone);
        EXPECT_EQ(d.isApple, c.apple);
        EXPECT_EQ(d.isAndroid, c.android);
    }
}

// A desktop start: social, Twitter, more-games, share and rate features are off,
// help pages open in their "_mac" variants, the input hint asks for a click,
// there are no adverts and no banner room, the platform's own random generator
// is used and no back-key listener is registered. Linux behaves as the Mac does.
TEST_F(Boot, DesktopStartSwitchesOffPhoneFeatures) {
    for (const char* profile : {"linux", "mac", "windows"}) {
        SCOPED_TRACE(profile);
        boot(profile);
        EXPECT_TRUE(NoFacebook);
        EXPECT_TRUE(NoTwitter);
        EXPECT_TRUE(NoMoreGames);
        EXPECT_TRUE(NoShare);
        EXPECT_TRUE(NoRate);
        EXPECT_TRUE(NoAnalytics);
        EXPECT_FALSE(NoAds);      // unchanged on a desktop
        EXPECT_FALSE(NoVibrate);  // unchanged on a desktop
        EXPECT_EQ(storeID, STORE_APPLE);
        EXPECT_EQ(htmlt, "_mac");
        EXPECT_EQ(INPUT_TEXT, "Click on screen to finish text input.");
        EXPECT_EQ(Global.bannerHeight, 0);
        EXPECT_EQ(settingsList[PHONE_SHAKE_ACTION].count(), 6);
        const StartupState& s = startupState();
        EXPECT_FALSE(s.adverts);
        EXPECT_FALSE(s.socialSdk);
        EXPECT_FALSE(s.screenshotPosting);
        EXPECT_FALSE(s.analytics);
        EXPECT_FALSE(s.randomGenerator);
        EXPECT_TRUE(s.backKeyListener) << "Escape is the back key";
        EXPECT_NE(std::dynamic_pointer_cast<engine::PlatformRandom>(engine::randomSource()),
                  nullptr);
        EXPECT_EQ(isMacLikeDesktop(), !device.isWindows);
    }
}

// A phone keeps the build's switches: social features on, the seventh shake
// action, adverts with their banner room, the multiply-with-carry generator.
TEST_F(Boot, AndroidPhoneKeepsTheBuildSwitches) {
    boot("android-phone");
    EXPECT_FALSE(NoFacebook);
    EXPECT_FALSE(NoTwitter);
    EXPECT_FALSE(NoMoreGames);
    EXPECT_FALSE(NoShare);
    EXPECT_FALSE(NoRate);
    EXPECT_TRUE(NoAnalytics);  // this build's value
    EXPECT_EQ(htmlt, "");
    EXPECT_EQ(INPUT_TEXT, "Tap screen to finish text input.");
    EXPECT_EQ(Global.bannerHeight, 50);
    ASSERT_EQ(settingsList[PHONE_SHAKE_ACTION].count(), 7);
    const SettingsOption& post = settingsList[PHONE_SHAKE_ACTION][7];
    EXPECT_EQ(post.caption, "Post to facebook");
    EXPECT_EQ(post.iconL, 20);
    EXPECT_EQ(post.anyData, "7");
    const StartupState& s = startupState();
    EXPECT_TRUE(s.adverts);
    EXPECT_TRUE(s.socialSdk);
    EXPECT_TRUE(s.screenshotPosting);
    EXPECT_TRUE(s.randomGenerator);
    EXPECT_TRUE(s.backKeyListener);
    EXPECT_NE(std::dynamic_pointer_cast<engine::MultiplyWithCarry>(engine::randomSource()),
              nullptr);
}

// An Apple device: analytics stays off whatever the build says, and the
// seventh shake action also names Twitter.
TEST_F(Boot, AppleForcesAnalyticsOffAndNamesTwitter) {
    BuildSwitches build;
    build.NoAnalytics = false;
    boot("iphone", build);
    EXPECT_TRUE(NoAnalytics);
    EXPECT_FALSE(startupState().analytics);
    EXPECT_FALSE(startupState().backKeyListener);
    ASSERT_EQ(settingsList[PHONE_SHAKE_ACTION].count(), 7);
    EXPECT_EQ(settingsList[PHONE_SHAKE_ACTION][7].caption, "Post to facebook/twitter");
}

TEST_F(Boot, AnalyticsLoadsOnAndroidWhenTheBuildAllowsIt) {
    BuildSwitches build;
    build.NoAnalytics = false;
    boot("android-tablet", build);
    EXPECT_FALSE(NoAnalytics);
    EXPECT_TRUE(startupState().analytics);
}

// With social features off there is no seventh shake action and no SDK.
TEST_F(Boot, NoFacebookLeavesOutTheSocialNetwork) {
    BuildSwitches build;
    build.NoFacebook = true;
    boot("android-phone", build);
    EXPECT_EQ(settingsList[PHONE_SHAKE_ACTION].count(), 6);
    EXPECT_FALSE(startupState().socialSdk);
    EXPECT_FALSE(startupState().screenshotPosting);
}

// A Windows Phone uses the platform's own random generator.
TEST_F(Boot, WindowsPhoneKeepsThePlatformRandom) {
    boot("winphone");
    EXPECT_FALSE(startupState().randomGenerator);
    reseedRandom(1700000000);
    EXPECT_NE(std::dynamic_pointer_cast<engine::PlatformRandom>(engine::randomSource()), nullptr);
}

// Where the platform's own generator is used, the reseed still starts it again
// from the clock: the same second gives the same draws, the next second others.
TEST_F(Boot, ReseedRestartsThePlatformGeneratorFromTheClock) {
    for (const char* profile : {"winphone", "linux", "windows"}) {
        SCOPED_TRACE(profile);
        boot(profile);
        reseedRandom(1700000000);
        ASSERT_NE(std::dynamic_pointer_cast<engine::PlatformRandom>(engine::randomSource()),
                  nullptr);
        const int first[] = {engine::random(1000000), engine::random(1000000),
                             engine::random(1000000)};
        reseedRandom(1700000000);
        const int again[] = {engine::random(1000000), engine::random(1000000),
                             engine::random(1000000)};
        EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
        reseedRandom(1700000001);
        const int next[] = {engine::random(1000000), engine::random(1000000),
                            engine::random(1000000)};
        EXPECT_FALSE(std::equal(std::begin(first), std::end(first), std::begin(next)));
    }
}

// Where the generator was loaded, every reseed installs a fresh one whose w is
// the clock in seconds.
TEST_F(Boot, ReseedReplacesTheGeneratorWhereItWasLoaded) {
    boot("android-phone");
    reseedRandom(1700000000);
    auto g = std::dynamic_pointer_cast<engine::MultiplyWithCarry>(engine::randomSource());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->w(), 1700000000u);
    EXPECT_EQ(g->z(), engine::MultiplyWithCarry::DEFAULT_Z);
}

struct ScreenCase {
    const char* name;
    int pixelWidth, pixelHeight;
    double width, height;
};

class ScreenMetrics : public Boot, public ::testing::WithParamInterface<ScreenCase> {};

// The content area keeps 640 or 960 on one side and follows the screen's ratio
// on the other; Global and the card layout follow from it.
TEST_P(ScreenMetrics, GlobalFollowsTheContentArea) {
    const ScreenCase& c = GetParam();
    boot("android-phone", {}, c.pixelWidth, c.pixelHeight);
    EXPECT_DOUBLE_EQ(Global.screenWidth, c.width);
    EXPECT_DOUBLE_EQ(Global.screenHeight, c.height);
    EXPECT_DOUBLE_EQ(Global.sc, c.width / 960);
    // The screen has the content's own ratio up to the rounding of one side.
    EXPECT_NEAR(Global.visakX, 0, 0.5);
    EXPECT_NEAR(Global.visakY, 0, 0.5);
    EXPECT_DOUBLE_EQ(Global.top, c.height * 0.5);
    EXPECT_DOUBLE_EQ(Global.bottom, c.height * 1.5);
    EXPECT_DOUBLE_EQ(Global.dealY, c.height * 0.5 + 100);
    // With the advert room: dealer row at -180, player row at 90, split row at 240.
    EXPECT_DOUBLE_EQ(cardSettings.Y[1], -180 - Global.visakY);
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], 90 + Global.visakY);
    EXPECT_DOUBLE_EQ(cardSettings.YS, 240);
    EXPECT_DOUBLE_EQ(cardSettings.firstCardLeftX, -360 * c.width / 960 - Global.visakX);
    EXPECT_DOUBLE_EQ(cardSettings.firstCardLeftSplitX, cardSettings.firstCardLeftX + 500);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenMetrics,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080, 1138, 640},
                                           ScreenCase{"4x3", 2048, 1536, 960, 720},
                                           ScreenCase{"3x2", 960, 640, 960, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

// Letterbox margins (a window of another shape than the content area) reach
// Global and move the card rows outwards by the margin.
TEST(ScreenMetricsFormula, MarginsMoveTheCardRows) {
    resetAppState();
    engine::ContentMetrics m;
    m.contentWidth = m.viewableContentWidth = 960;
    m.contentHeight = m.viewableContentHeight = 640;
    m.screenOriginX = -40;
    m.screenOriginY = -10;
    setScreenMetrics(Global, m);
    buildCardSettings();
    EXPECT_DOUBLE_EQ(Global.visakX, 40);
    EXPECT_DOUBLE_EQ(Global.visakY, 10);
    EXPECT_DOUBLE_EQ(cardSettings.Y[1], -190);
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], 100);
    EXPECT_DOUBLE_EQ(cardSettings.YS, 240);
    EXPECT_DOUBLE_EQ(cardSettings.firstCardLeftX, -400);
    // Without the advert room the player's row sits 60 units lower.
    Ad.off2 = 0;
    buildCardSettings();
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], 160);
    EXPECT_DOUBLE_EQ(cardSettings.YS, 300);
    // A build without adverts: no offsets at all, and the dealer's row kept at -180.
    Ad = {};
    buildCardSettings();
    layoutWithoutBanner();
    EXPECT_DOUBLE_EQ(Ad.off1, 0);
    EXPECT_DOUBLE_EQ(Ad.off2, 0);
    EXPECT_DOUBLE_EQ(cardSettings.Y[1], -190);
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], 160);
    EXPECT_DOUBLE_EQ(cardSettings.YS, 300);
}

// An error thrown by an event handler is logged and the app goes on with the
// next event.
TEST_F(Boot, AnErrorInAHandlerIsLoggedAndTheAppGoesOn) {
    boot("linux");
    bool later = false;
    engine::timer::performWithDelay(10, [] { throw std::runtime_error("boom"); });
    engine::timer::performWithDelay(20, [&] { later = true; });
    app_->advance(30);
    EXPECT_TRUE(later);
    EXPECT_TRUE(app_->logContains("unhandled error, going on"));
    EXPECT_TRUE(app_->logContains("boom"));
}

TEST_F(Boot, CrowdClipsAreNumberedOneToFour) {
    boot("android-phone");
    ASSERT_EQ(SoundCrowd.count(), 4);
    EXPECT_EQ(SoundCrowd[1], "Crowd1.mp3");
    EXPECT_EQ(SoundCrowd[4], "Crowd4.mp3");
}

}  // namespace
}  // namespace bj

namespace bj {
namespace {

// The first start copies the seed and reads every stored table into memory
// before the first screen opens; the check items follow the stored masks.
TEST_F(Boot, FirstStartReadsTheSeedIntoMemory) {
    boot("android-phone");
    EXPECT_EQ(info[INFO_VERSION], 2);
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
    EXPECT_EQ(dealerSettings[DEALER_DEAL_SPEED], 900);
    EXPECT_EQ(dealerSettings[DEALER_ASK_INSURANCE], 1);
    EXPECT_EQ(soundSettings[SOUND_GAME_EFFECTS], 1023);
    EXPECT_EQ(statistics[STATISTICS_HIGHEST_BANKROLL].value, 1000);
    EXPECT_EQ(casinoSettings[CASINO_NAME].text, "Gravon Casino");
    EXPECT_EQ(casinoSettings[CASINO_MAX_BET].value, 100);
    EXPECT_EQ(casinoList.size(), 7u);
    EXPECT_EQ(casinoList[7].name, "Custom Casino");
    for (const SettingsOption& o : settingsList[GAME_EFFECTS]) EXPECT_TRUE(o.myValue);
    EXPECT_TRUE(settingsList[VIBRATION_ON_OFF][VIBR_BJ].myValue);
    EXPECT_FALSE(settingsList[VIBRATION_ON_OFF][VIBR_BUST].myValue);
    for (int phrase = 1; phrase <= DS_COUNT; ++phrase) {
        const bool off = phrase == 4 || phrase == 5 || phrase == 11 || phrase == 12;
        EXPECT_EQ(settingsList[DEALER_SAY_LIST][phrase].myValue, !off) << phrase;
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(app_->documentsDir()) / DB_NAME));
}

// A store of data version 1 is upgraded during start-up, and the re-read
// tables hold the added rows when the first screen opens.
TEST_F(Boot, AVersionOneStoreIsUpgradedBeforeTheFirstScreen) {
    harness::HarnessOptions options;
    options.profile = "android-phone";
    options.start = [] {
        resetAppState();
        // Make the working file an old one: the seed without the rows that
        // version 2 added, and version 1 stored.
        const auto docs = engine::folderPath(engine::Folder::Documents);
        const auto seed = engine::pathFor(engine::Folder::Resource, DB_INIT);
        ASSERT_TRUE(seed);
        std::filesystem::copy_file(*seed, std::filesystem::path(docs) / DB_NAME);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((std::filesystem::path(docs) / DB_NAME).c_str(), &db), SQLITE_OK);
        const std::string sql =
            "DELETE FROM SETTINGS WHERE GroupID = " +
            std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
            " AND ID = " + std::to_string(DEALER_ASK_INSURANCE) + ";" +
            "DELETE FROM INFO WHERE ID IN (" + std::to_string(INFO_COINS) + ", " +
            std::to_string(INFO_SHARED_COINS) + ");" +
            "UPDATE INFO SET Value = 1 WHERE ID = " + std::to_string(INFO_VERSION) + ";";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        start();
    };
    app_ = std::make_unique<harness::Harness>(options);
    app_->settle();
    EXPECT_EQ(info[INFO_VERSION], 2);
    EXPECT_EQ(dealerSettings[DEALER_ASK_INSURANCE], 1);
    EXPECT_EQ(info[INFO_SHARED_COINS], 0);
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
}

}  // namespace
}  // namespace bj
