// Adverts on the manual clock with a scripted ad network: the banner control and its timer at the
// table (shown, offline, dropped for the run), NoAds, the house banner and its tap, the
// full-screen advert when the table is left, and the rate prompt's entries.
#include "promotion/adverts.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/msg_box.h"
#include "engine/display.h"
#include "engine/timer.h"
#include "promotion/cross_promotion.h"
#include "promotion/promotion.h"
#include "promotion_fixture.h"
#include "screens/game.h"

namespace bj {
namespace {

using test::PromotionTest;

class ScriptedAds : public engine::sdk::AdNetwork {
public:
    std::vector<std::string> calls;  // "init", "load banner", "show banner", "hide", ...
    engine::sdk::AdListener listener;
    bool interstitialReady = false;
    double bannerHeight = 90;
    void init(const std::string&, engine::sdk::AdListener l) override {
        calls.push_back("init");
        listener = std::move(l);
    }
    void load(const std::string& type, const std::string&) override {
        calls.push_back("load " + type);
    }
    void show(const std::string& type) override { calls.push_back("show " + type); }
    void hide() override { calls.push_back("hide"); }
    bool isLoaded(const std::string& type) const override {
        return type == INTERSTITIAL && interstitialReady;
    }
    double height() const override { return bannerHeight; }
    std::size_t count(const std::string& call) const {
        return std::size_t(std::count(calls.begin(), calls.end(), call));
    }
};

class Adverts : public PromotionTest {
protected:
    void SetUp() override {
        ads = std::make_shared<ScriptedAds>();
        engine::sdk::installAdNetwork(ads);
        boot("android-phone");
    }
    // The real table: it starts the adverts while it is being created and ends them when it is
    // left.
    void enterTable() {
        engine::scene::gotoScene(SCENE_GAME);
        h->settle();
        ASSERT_EQ(engine::scene::currentScene(), SCENE_GAME);
    }
    // After the welcome page's fade on a first entry, which holds moves back.
    void leaveTable() {
        engine::scene::gotoScene(SCENE_MAIN_MENU);
        h->advance(300);
        ASSERT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
    }
    void event(const std::string& phase, const std::string& type, bool error = false) {
        ads->listener({.phase = phase, .adType = type, .isError = error});
    }
    std::shared_ptr<ScriptedAds> ads;
};

// Start-up initialises the network; its "init" loads both adverts; the first error-free banner
// event takes the banner's height and, at the table, draws the house banner once in the run.
TEST_F(Adverts, TheListenerLoadsAndTakesTheBannerHeight) {
    ASSERT_TRUE(advertsLoaded());
    ASSERT_TRUE(ads->listener);
    event("init", "");
    EXPECT_EQ(ads->count("load interstitial"), 1u);
    EXPECT_EQ(ads->count("load banner"), 1u);
    EXPECT_EQ(Global.bannerHeight, 50) << "before the network says";
    enterTable();
    event("loaded", BANNER, true);
    EXPECT_EQ(Global.bannerHeight, 50) << "an error changes nothing";
    event("loaded", BANNER);
    EXPECT_EQ(Global.bannerHeight, 90);
    ASSERT_TRUE(h->find(HOUSE_BANNER));
    leaveTable();
    EXPECT_FALSE(h->find(HOUSE_BANNER));
    enterTable();
    event("displayed", BANNER);
    EXPECT_FALSE(h->find(HOUSE_BANNER)) << "once a run";
    ads->calls.clear();
    event("closed", INTERSTITIAL);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"load interstitial", "hide", "show banner"}))
        << "the next one loaded, the network's adverts hidden, the control restarted";
}

// At the table: the banner at once when online, the control every 10 s shows it again until it
// was displayed; going offline after that drops the network for the run.
TEST_F(Adverts, TheControlTimerShowsTheBannerAndDropsTheNetworkOffline) {
    engine::forceNetworkStatus(false);
    enterTable();
    EXPECT_TRUE(bannerControlRunning());
    EXPECT_EQ(ads->count("show banner"), 0u) << "offline";
    engine::forceNetworkStatus(true);
    h->advance(BANNER_CONTROL_MS - 100);
    EXPECT_EQ(ads->count("show banner"), 0u);
    h->advance(200);
    EXPECT_EQ(ads->count("show banner"), 1u) << "within 10 s of going online";
    h->advance(BANNER_CONTROL_MS);
    EXPECT_EQ(ads->count("show banner"), 2u) << "not displayed yet: asked again";
    event("displayed", BANNER);
    h->advance(BANNER_CONTROL_MS);
    EXPECT_EQ(ads->count("show banner"), 2u);
    engine::forceNetworkStatus(false);
    h->advance(BANNER_CONTROL_MS);
    EXPECT_EQ(ads->calls.back(), "hide");
    EXPECT_TRUE(bannerControlRunning()) << "the control runs on while the table is shown";
    engine::forceNetworkStatus(true);
    ads->interstitialReady = true;
    leaveTable();
    EXPECT_FALSE(bannerControlRunning());
    enterTable();
    h->advance(3 * BANNER_CONTROL_MS);
    leaveTable();
    EXPECT_EQ(ads->count("show banner"), 2u) << "dropped for the run";
    EXPECT_EQ(ads->count("show interstitial"), 0u);
}

// Leaving the table shows a loaded full-screen advert; none loaded, offline or NoAds: nothing.
// NoAds also keeps the control off; on any other screen the banner calls do nothing.
TEST_F(Adverts, TheFullScreenAdvertAndNoAds) {
    enterTable();
    leaveTable();
    EXPECT_EQ(ads->count("show interstitial"), 0u) << "none loaded";
    ads->interstitialReady = true;
    enterTable();
    leaveTable();
    EXPECT_EQ(ads->count("show interstitial"), 1u);
    engine::forceNetworkStatus(false);
    enterTable();
    leaveTable();
    EXPECT_EQ(ads->count("show interstitial"), 1u) << "offline";
    engine::forceNetworkStatus(true);
    NoAds = true;
    enterTable();
    EXPECT_FALSE(bannerControlRunning());
    leaveTable();
    EXPECT_EQ(ads->count("show interstitial"), 1u);
    NoAds = false;
    go(SCENE_MAIN_MENU);
    bannerStartShowing();
    bannerLocalShow();
    event("closed", INTERSTITIAL);
    EXPECT_FALSE(bannerControlRunning());
    EXPECT_FALSE(h->find(HOUSE_BANNER));
}

// The house banner at the bottom of the table: its tap opens the cross-promotion panel online,
// and does nothing offline.
TEST_F(Adverts, TheHouseBannerTapOpensThePanelOnline) {
    info[INFO_ENTER_CASINO] = 1;  // past the welcome page: the table itself under the banner
    enterTable();
    bannerLocalShow();
    auto banner = h->findAs<engine::Group>(HOUSE_BANNER);
    ASSERT_TRUE(banner);
    engine::Bounds b = banner->contentBounds();
    EXPECT_NEAR(b.yMax, engine::display::contentHeight(), 0.5);
    EXPECT_NEAR(b.yMax - b.yMin, Global.bannerHeight, 0.5);
    auto text = h->findAs<engine::Text>(HOUSE_BANNER + ".text");
    ASSERT_TRUE(text);
    engine::Bounds t = text->contentBounds();
    EXPECT_GE(t.xMin, b.xMin);
    EXPECT_LE(t.xMax, b.xMax) << "the text fits between the logos";
    engine::forceNetworkStatus(false);
    h->tap(HOUSE_BANNER);
    EXPECT_FALSE(myCrossPromotion::isOpen());
    engine::forceNetworkStatus(true);
    h->tap(HOUSE_BANNER);
    EXPECT_TRUE(myCrossPromotion::isOpen());
    h->advance(300);
    myCrossPromotion::reset();
    h->capture("promotion/house_banner.png");
}

// Desktops load no advert module: no strip, and the table's calls are skipped.
TEST_F(Adverts, DesktopsHaveNoAdverts) {
    boot("linux");
    EXPECT_FALSE(advertsLoaded());
    EXPECT_EQ(Global.bannerHeight, 0);
    std::size_t calls = ads->calls.size();
    enterTable();
    leaveTable();
    EXPECT_EQ(ads->calls.size(), calls);
    EXPECT_FALSE(bannerControlRunning());
}

// ---------------------------------------------------------------- the rate prompt

// Every fifth table entry until the player rated; never with NoRate.
TEST_F(Adverts, TheRatePromptIsDueOnEveryFifthEntryUntilRated) {
    for (int entry = 1; entry <= 30; ++entry) EXPECT_EQ(rateDue(entry), entry % 5 == 0) << entry;
    NoRate = true;
    EXPECT_FALSE(rateDue(10));
    NoRate = false;
    info[INFO_RATED] = 1;
    EXPECT_FALSE(rateDue(10));
}

// "Rate the game" rates, stores the choice and closes; "Not now" only closes; the prompt swallows
// every other touch.
TEST_F(Adverts, TheRatePromptRatesOrWaits) {
    enterTable();
    int touchesBelow = 0;
    auto below = engine::display::newRect(nullptr, engine::display::contentCenterX(),
                                          engine::display::contentCenterY(), 2000, 2000);
    below->onTouch = [&](const engine::TouchEvent&) { return ++touchesBelow, true; };
    showMyRate();
    h->advance(100);
    h->capture("promotion/rate_prompt.png");
    ASSERT_TRUE(h->find(MY_RATE));
    h->tap(60, engine::display::contentCenterY());
    EXPECT_EQ(touchesBelow, 0);
    ASSERT_TRUE(h->find(MY_RATE)) << "a touch beside the buttons leaves it";
    ASSERT_TRUE(h->tap(MY_RATE + ".notNow"));
    EXPECT_FALSE(h->find(MY_RATE));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(info[INFO_RATED], 0);
    showMyRate();
    ASSERT_TRUE(h->tap(MY_RATE + ".rate"));
    EXPECT_FALSE(h->find(MY_RATE));
    EXPECT_EQ(popups->shown.size() + opened.size(), 1u) << "the store's rating";
    info[INFO_RATED] = 0;
    readInfo();
    EXPECT_EQ(info[INFO_RATED], 1) << "stored";
    EXPECT_FALSE(rateDue(15));
    below->removeSelf();
}

// In the simulator the table draws the house banner while it is being created, before the scene
// manager makes it the current screen; leaving removes it.
TEST_F(Adverts, TheSimulatorsTableDrawsTheHouseBannerAtItsCreation) {
    boot("simulator");
    enterTable();
    EXPECT_TRUE(h->find(HOUSE_BANNER));
    EXPECT_EQ(ads->count("show banner"), 0u) << "no network banner in the simulator";
    leaveTable();
    EXPECT_FALSE(h->find(HOUSE_BANNER));
}

// The table's entries outside a challenge: the rate prompt on every fifth entry unless an earlier
// prompt of that entry applies (the gestures hint on the fifth, the posting offer on the eighth),
// never once rated, never in a challenge (which does not count as an entry).
TEST_F(Adverts, TheTableShowsTheRatePromptOnEveryFifthEntryUntilRated) {
    struct Case {
        int entry;
        int inputMethod;
        double rated;
        bool prompt;
    };
    const Case cases[] = {
        {5, 2, 0, true},   // playing by gestures: no hint, the prompt
        {5, 1, 0, false},  // the gestures hint takes its place
        {10, 1, 0, true}, {15, 1, 0, true},  {4, 1, 0, false},
        {6, 1, 0, false}, {11, 1, 0, false}, {20, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << c.entry << " input " << c.inputMethod << " rated " << c.rated);
        info[INFO_ENTER_CASINO] = c.entry - 1;
        info[INFO_RATED] = c.rated;
        interfaceSettings[INTERFACE_INPUT_METHOD] = c.inputMethod;
        enterTable();
        EXPECT_EQ(info[INFO_ENTER_CASINO], c.entry);
        EXPECT_EQ(h->find(MY_RATE) != nullptr, c.prompt);
        if (c.prompt && c.entry == 5) {
            h->advance(100);
            h->capture("promotion/rate_prompt_table.png");
        }
        if (c.prompt) {
            ASSERT_TRUE(h->tap(MY_RATE + ".notNow"));
        }
        closeConfirm();
        leaveTable();
        h->advance(600);
    }

    // Rated at the fifth entry: the tenth asks no more (the choice is stored at once).
    interfaceSettings[INTERFACE_INPUT_METHOD] = 2;
    info[INFO_RATED] = 0;
    info[INFO_ENTER_CASINO] = 4;
    enterTable();
    ASSERT_TRUE(h->tap(MY_RATE + ".rate"));
    leaveTable();
    info[INFO_ENTER_CASINO] = 9;
    enterTable();
    EXPECT_EQ(info[INFO_ENTER_CASINO], 10);
    EXPECT_FALSE(h->find(MY_RATE));
    leaveTable();

    // A challenge is no entry and asks nothing.
    info[INFO_RATED] = 0;
    engine::scene::gotoScene(SCENE_GAME,
                             {.params = engine::toParams(GameParams{.isChallange = true})});
    h->settle();
    ASSERT_EQ(engine::scene::currentScene(), SCENE_GAME);
    EXPECT_EQ(info[INFO_ENTER_CASINO], 10);
    EXPECT_FALSE(h->find(MY_RATE));
}

}  // namespace
}  // namespace bj
