// Shop coins and the sharing helpers in the whole app booted headless on the manual clock: the
// sharing cap, the delayed message and coin, the flying coin on phones and not on desktops, the
// posting dialog, the Twitter popup, rating, the boards and the achievement predicates.
#include <gtest/gtest.h>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/coins.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/widget.h"
#include "start/entry.h"
#include "store/db.h"
#include "store/stored_tables.h"
#include "support/coins_store.h"
#include "support/harness.h"
#include "support/popups_fake.h"

namespace bj {
namespace {

using testkit::setCoins;
using testkit::storedCoins;

class Coins : public ::testing::Test {
protected:
    void boot(const std::string& profile) {
        h.reset();
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.profile = profile, .start = [] {
                                        resetAppState();
                                        startApp();
                                    }});
        h->settle();
        h->advance(50);
        engine::native::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void SetUp() override { boot("android-phone"); }
    void TearDown() override {
        h.reset();
        closeDB();
        engine::forceNetworkStatus(std::nullopt);
    }
    // Every text of the message box, "|" after each.
    std::string messageTexts() const {
        std::string text;
        std::function<void(const engine::ObjectPtr&)> walk = [&](const engine::ObjectPtr& o) {
            if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) text += t->text() + "|";
            if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
                for (const auto& child : g->children()) walk(child);
        };
        if (engine::ObjectPtr box = engine::widget::find(MSGBOX)) walk(box);
        return text;
    }
    std::unique_ptr<harness::Harness> h;
    std::vector<std::string> opened;
};

// ---------------------------------------------------------------- the sharing cap

// 95 shared and a share of 15: paid and stored, the message at 2000 ms and the coin at 3000 ms;
// the next share is refused and shows nothing.
TEST_F(Coins, AShareBelowTheCapIsPaidThenTheNextIsRefused) {
    setCoins(40, 95);
    EXPECT_TRUE(awardCoins(15));
    EXPECT_EQ(storedCoins(), std::make_pair(55.0, 110.0));
    h->advance(1990);
    EXPECT_FALSE(isMsgBoxOpen());
    h->advance(10);
    ASSERT_TRUE(isMsgBoxOpen());
    EXPECT_FALSE(h->find(SHOP_COIN));
    h->advance(990);
    EXPECT_FALSE(h->find(SHOP_COIN));
    h->advance(10);
    EXPECT_TRUE(h->find(SHOP_COIN));
    // The coin was counted once: its flight credits nothing more.
    EXPECT_EQ(info[INFO_COINS], 55);

    closeConfirm();
    h->advance(5000);
    EXPECT_FALSE(awardCoins(15));
    h->advance(5000);
    EXPECT_FALSE(isMsgBoxOpen());
    EXPECT_FALSE(h->find(SHOP_COIN));
    EXPECT_EQ(storedCoins(), std::make_pair(55.0, 110.0));
}

struct CapCase {
    double shared;
    std::optional<int> award;
    bool paid;
    double sharedAfter;
};
class CapCases : public Coins, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapCases, TheCapIsTestedBeforeTheAward) {
    const CapCase& c = GetParam();
    setCoins(0, c.shared);
    EXPECT_EQ(awardCoins(c.award), c.paid);
    EXPECT_EQ(storedCoins(), std::make_pair(c.paid ? *c.award : 0.0, c.sharedAfter));
    h->advance(3000);
    EXPECT_EQ(isMsgBoxOpen(), c.paid);
}
INSTANTIATE_TEST_SUITE_P(Shares, CapCases,
                         ::testing::Values(CapCase{99, 20, true,
                                                   119},  // paid in full above the cap
                                           CapCase{100, 5, false, 100}, CapCase{0, 5, true, 5},
                                           CapCase{50, std::nullopt, false, 50},
                                           CapCase{50, 0, false, 50}, CapCase{50, -5, false, 50}));

TEST_F(Coins, TheMessageNamesTheAwardAndTheCap) {
    setCoins(0, 0);
    awardCoins(15);
    h->advance(2000);
    std::string texts = messageTexts();
    EXPECT_NE(texts.find(CONGRATULATIONS + "|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("You earned 15 shop coins for sharing!\n\n(maximum 100 shop coins for "
                         "sharing available)|"),
              std::string::npos)
        << texts;
}

// The message and the coin come whatever screen is current by then.
constexpr engine::SceneId ELSEWHERE{"elsewhere"};
TEST_F(Coins, TheDelayedStepsOutliveAScreenChange) {
    engine::scene::registerScene(ELSEWHERE, engine::SceneFunctions{});
    setCoins(0, 0);
    awardCoins(5);
    engine::scene::gotoScene(ELSEWHERE, ANIM_FADE, 300);
    h->advance(3000);
    EXPECT_EQ(engine::scene::currentScene(), ELSEWHERE);
    EXPECT_TRUE(isMsgBoxOpen());
    EXPECT_TRUE(h->find(SHOP_COIN));
}

TEST_F(Coins, AHiddenRewardIsUncappedAndSilent) {
    setCoins(10, 100);
    EXPECT_TRUE(awardCoinsHidden(1000));
    EXPECT_EQ(storedCoins(), std::make_pair(1010.0, 100.0));
    h->advance(3000);
    EXPECT_FALSE(isMsgBoxOpen());
    EXPECT_TRUE(h->find(SHOP_COIN));
    EXPECT_FALSE(awardCoinsHidden(std::nullopt));
}

// ---------------------------------------------------------------- the flying coin

// With credit the coins count at once; the coin flies in to about x, turns, waits and falls away.
TEST_F(Coins, TheCoinFliesInTurnsWaitsAndFallsAway) {
    setCoins(10, 0);
    shopCoinEarn(7, 400, 300, true);
    EXPECT_EQ(storedCoins().first, 17);
    engine::ObjectPtr coin = h->find(SHOP_COIN);
    ASSERT_TRUE(coin);
    EXPECT_DOUBLE_EQ(coin->x, engine::display::contentWidth() + 200);
    h->advance(520);
    EXPECT_GE(coin->x, 401);
    EXPECT_LE(coin->x, 420);
    EXPECT_GE(coin->rotation, 361);
    EXPECT_LE(coin->rotation, 390);
    EXPECT_DOUBLE_EQ(coin->y, 300);
    h->advance(1600);
    EXPECT_TRUE(h->find(SHOP_COIN));
    h->advance(520);
    EXPECT_FALSE(h->find(SHOP_COIN));
}

TEST_F(Coins, ADesktopNeitherShowsNorCreditsACoin) {
    boot("linux");
    setCoins(10, 0);
    shopCoinEarn(7, 400, 300, true);
    EXPECT_FALSE(h->find(SHOP_COIN));
    EXPECT_EQ(storedCoins().first, 10);
    // A share still pays there: only the coin is left out.
    EXPECT_TRUE(awardCoins(5));
    h->advance(3000);
    EXPECT_TRUE(isMsgBoxOpen());
    EXPECT_FALSE(h->find(SHOP_COIN));
    EXPECT_EQ(storedCoins().first, 15);
}

// ---------------------------------------------------------------- achievements

TEST_F(Coins, AchievementPredicates) {
    achievements[1].destination = 3;
    achievements[1].value = 3;
    achievements[2].destination = 5;
    achievements[2].value = 4;
    achievements[3].secret = 1;  // its secret is unlocked
    achievements[4].secret = 2;  // its secret is locked
    achievements[5].secret = 0;
    achievements[6].secret = 999;  // a bad id from the store hides nothing
    EXPECT_TRUE(achievementUnlocked(1));
    EXPECT_FALSE(achievementUnlocked(2));
    EXPECT_FALSE(achievementUnlocked(0));
    EXPECT_FALSE(achievementSecret(3));
    EXPECT_TRUE(achievementSecret(4));
    EXPECT_FALSE(achievementSecret(5));
    EXPECT_FALSE(achievementSecret(6));
}

// Each achievement's share of its points is rounded half up before the sum.
TEST_F(Coins, TheAchievementScoreRoundsEachShare) {
    for (AchievementEntry& a : achievements) a = AchievementEntry{};
    achievements[1] = {.destination = 3, .value = 1, .achValue = 10};  // 3.33 counts 3
    achievements[2] = {.destination = 2, .value = 1, .achValue = 5};   // 2.5 counts 3
    achievements[3] = {.destination = 0, .value = 4, .achValue = 10};  // a broken row counts 0
    EXPECT_DOUBLE_EQ(achievementScore(), 6);
}

// ---------------------------------------------------------------- boards

class Boards : public Coins {
protected:
    void SetUp() override {
        Coins::SetUp();
        engine::scene::registerScene(
            SCENE_LEADERBOARD, engine::SceneFunctions{.createScene = [this](engine::SceneEvent& e) {
                params = e.params;
            }});
    }
    engine::Params params;
};

TEST_F(Boards, TheAchievementBoardOpensAsAnOverlayWithItsScore) {
    for (AchievementEntry& a : achievements) a = AchievementEntry{};
    achievements[1] = {.destination = 2, .value = 1, .achValue = 5};
    openLeaderboard(BOARD_ACHIEVEMENTS, 12345, true);
    h->advance(400);
    EXPECT_EQ(engine::scene::topOverlay(), SCENE_LEADERBOARD);
    EXPECT_EQ(Global.overlayOn, 1);
    EXPECT_EQ(Global.overlayName, SCENE_LEADERBOARD);
    EXPECT_EQ(engine::paramString(params, "title"), "Achievement Leaderboard");
    EXPECT_EQ(engine::paramNumber(params, "leaderboardID"), 3);
    EXPECT_EQ(engine::paramNumber(params, "score"), 3);
    EXPECT_TRUE(engine::paramBool(params, "isOverlay"));
    EXPECT_TRUE(engine::paramBool(params, "needBackGround"));
}

TEST_F(Boards, TheChallengeBoardOpensAsAScreenWithoutAScore) {
    openLeaderboard(BOARD_CHALLENGE);
    h->advance(400);
    EXPECT_EQ(engine::scene::currentScene(), SCENE_LEADERBOARD);
    EXPECT_EQ(engine::paramString(params, "title"), "Challenge Leaderboard");
    EXPECT_FALSE(engine::hasParam(params, "score"));
    EXPECT_FALSE(engine::hasParam(params, "isOverlay"));
    EXPECT_EQ(Global.overlayOn, 0);
}

// Without a board screen (an engine without the app's screens) nothing opens and the screen
// below keeps its touches.
TEST_F(Coins, NoBoardScreenLeavesTheScreenAsItWas) {
    h.reset();
    h = std::make_unique<harness::Harness>();
    ASSERT_FALSE(engine::scene::isRegistered(SCENE_LEADERBOARD));
    openLeaderboard(BOARD_BANKROLL, 500, true);
    h->advance(400);
    EXPECT_EQ(Global.overlayOn, 0);
    EXPECT_EQ(engine::scene::topOverlay(), engine::SceneId{});
}

// ---------------------------------------------------------------- posting, Twitter, rating

using test::ScriptedPopups;

class Posting : public Coins {
protected:
    void boot(const std::string& profile) {
        Coins::boot(profile);
        popups = std::make_shared<ScriptedPopups>();
        engine::native::setPhonePopups(popups);
        setPicturePoster(
            [this](const std::string& image, int coins) { posts.emplace_back(image, coins); });
    }
    void SetUp() override { boot("android-phone"); }
    void TearDown() override {
        setPicturePoster(nullptr);
        Coins::TearDown();
    }
    int buttons() const {
        int n = 0;
        while (h->find(MSGBOX + ".button" + std::to_string(n + 1))) ++n;
        return n;
    }
    std::string caption(int button) const {
        auto b =
            engine::widget::findAs<engine::Button>(MSGBOX + ".button" + std::to_string(button));
        return b ? b->caption() : "";
    }
    std::shared_ptr<ScriptedPopups> popups;
    std::vector<std::pair<std::string, int>> posts;
};

// Off Apple devices the dialog has two buttons; "Not now..." only closes it.
TEST_F(Posting, NotNowClosesTheDialogWithoutPosting) {
    showLoading("");
    Global.captured = true;
    askForPost("moment.jpg", "Brag moment", "what a moment!");
    ASSERT_EQ(buttons(), 2);
    EXPECT_EQ(caption(1), POST_FACEBOOK);
    EXPECT_EQ(caption(2), POST_NOT_NOW);
    ASSERT_TRUE(h->tap(MSGBOX + ".button2"));
    h->advance(600);
    EXPECT_FALSE(isMsgBoxOpen());
    EXPECT_FALSE(isLoadingShown());
    EXPECT_FALSE(Global.captured);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(popups->shown.empty());
}

TEST_F(Posting, FacebookPostsThePictureForTwentyCoins) {
    askForPost("moment.jpg", "Brag moment", "what a moment!");
    ASSERT_TRUE(h->tap(MSGBOX + ".button1"));
    h->settle();
    EXPECT_FALSE(isMsgBoxOpen());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], std::make_pair(std::string("moment.jpg"), 20));
}

// An open message box gives way to the dialog.
TEST_F(Posting, TheDialogReplacesAnOpenMessageBox) {
    msgBox("Title", "Text", OK);
    askForPost("moment.jpg", "Brag moment", "what a moment!");
    EXPECT_EQ(caption(2), POST_NOT_NOW);
    EXPECT_EQ(buttons(), 2);
}

// On Apple devices Twitter is offered; it opens the share popup with the product's page, and
// the loading layer stays until the popup answers.
TEST_F(Posting, TwitterOnAppleOpensThePopupUntilItAnswers) {
    boot("iphone");
    engine::forceNetworkStatus(true);
    askForPost("moment.jpg", "Brag moment", "what a moment!");
    ASSERT_EQ(buttons(), 3);
    EXPECT_EQ(caption(2), POST_TWITTER);
    ASSERT_TRUE(h->tap(MSGBOX + ".button2"));
    h->settle();
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].first, POPUP_TWITTER);
    EXPECT_EQ(popups->shown[0].second.message, "what a moment!");
    EXPECT_EQ(popups->shown[0].second.url, setting(PRODUCT_PAGE_URL));
    EXPECT_EQ(popups->shown[0].second.imageFile, h->temporaryDir() + "/moment.jpg");
    ASSERT_TRUE(isLoadingShown());
    auto label = std::dynamic_pointer_cast<engine::BitmapText>(loadingPage->child(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "");  // the dimming alone, no text
    popups->answer(false);
    h->advance(600);
    EXPECT_FALSE(isLoadingShown());
    EXPECT_TRUE(posts.empty());
}

TEST_F(Posting, TwitterWithoutANetworkOnlyAlerts) {
    engine::forceNetworkStatus(false);
    twitterShow("moment.jpg", "hello");
    EXPECT_TRUE(engine::native::isAlertShown());
    EXPECT_FALSE(isLoadingShown());
    EXPECT_TRUE(popups->shown.empty());
}

// Where no share popup exists, nothing is left behind to swallow the touches.
TEST_F(Posting, TwitterWithoutAPopupLeavesNoLoadingLayer) {
    engine::forceNetworkStatus(true);
    popups->available = false;
    twitterShow("moment.jpg", "hello");
    h->advance(600);
    EXPECT_FALSE(isLoadingShown());
    twitterShow("../outside.jpg", "hello");
    h->advance(600);
    EXPECT_FALSE(isLoadingShown());
}

struct RateCase {
    const char* profile;
    int store;
    bool popup;
    bool popupAvailable;
    const char* pageKey;  // the store page opened in the browser, or ""
};
class Rating : public Posting, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rating, SendsThePlayerToRate) {
    const RateCase& c = GetParam();
    boot(c.profile);
    popups->available = c.popupAvailable;
    storeID = c.store;
    rateGame();
    EXPECT_EQ(popups->shown.size(), c.popup ? 1u : 0u);
    if (c.popup) {
        EXPECT_EQ(popups->shown[0].first, POPUP_RATE_APP);
        EXPECT_EQ(popups->shown[0].second.url, RATE_ANDROID_STORES);
    }
    std::vector<std::string> pages;
    if (*c.pageKey) pages.push_back(setting(c.pageKey));
    EXPECT_EQ(opened, pages);
}
INSTANTIATE_TEST_SUITE_P(
    Stores, Rating,
    ::testing::Values(RateCase{"iphone", STORE_APPLE, true, true, ""},
                      RateCase{"iphone", STORE_SAMSUNG, true, true, ""},
                      RateCase{"android-phone", STORE_SAMSUNG, false, true, "STORE_PAGE_SAMSUNG"},
                      RateCase{"android-phone", STORE_SLIDE_ME, false, true, "STORE_PAGE_SLIDE_ME"},
                      RateCase{"android-phone", STORE_GOOGLE_PLAY, true, true, ""},
                      // No rate popup (a desktop): the build's store page instead.
                      RateCase{"linux", STORE_APPLE, false, false, "STORE_PAGE_APPLE"}));

}  // namespace
}  // namespace bj
