// The cross-promotion panel against a loopback site: the request, the rows and their icons under
// their fixed names, taps and drags, back cancelling the request; malformed replies; the other
// pages' captures.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "common/utils.h"
#include "engine/files.h"
#include "engine/widget.h"
#include "promotion/cross_promotion.h"
#include "promotion_fixture.h"
#include "support/servers.h"

namespace bj {
namespace {

using test::PromotionTest;
using test::Reply;

std::string rowsJson(int n) {
    std::string json = "[";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) json += ",";
        json += "[\"Game " + std::to_string(i) + "\",\"A fine game number " + std::to_string(i) +
                "\",\"icon" + std::to_string(i) + ".png\",\"https://store.example/game" +
                std::to_string(i) + "\",\"extra\"]";
    }
    return json + "]";
}

class Panel : public PromotionTest {
protected:
    void SetUp() override {
        boot("android-phone", 1080, 1920);
        overrideSetting(CROSS_PROMOTION_URL, site.url("/ourGames/"));
        std::string png = harness::writePicture("icon.png", 114, 114, {40, 120, 200}, 6);
        std::ifstream in(h->documentsDir() + "/" + png, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        icon = bytes.str();
        for (int i = 1; i <= 12; ++i)
            site.answer("/ourGames/icon" + std::to_string(i) + ".png", Reply::text(icon));
    }
    void TearDown() override {
        myCrossPromotion::reset();
        PromotionTest::TearDown();
    }
    // Moves the clock until the condition holds, letting the loopback site answer between steps.
    bool until(const std::function<bool()>& done, int steps = 400) {
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            engine::waitNetwork(5);
            h->advance(16);
        }
        return done();
    }
    void openWith(const std::string& reply) {
        site.answer("/ourGames/" + OUR_GAMES_LIST, Reply::text(reply));
        std::size_t asked = site.count("/ourGames/" + OUR_GAMES_LIST);
        myCrossPromotion::show();
        // The list and every icon it names have come.
        ASSERT_TRUE(until([&] {
            return site.count("/ourGames/" + OUR_GAMES_LIST) == asked + 1 &&
                   engine::pendingRequests() == 0;
        }));
        h->advance(4500);  // the intro: the logo lands and the list shows
    }
    test::LoopbackServer site;
    std::string icon;
};

// Rows drawn at 150 apart from 80, icons in the temporary folder as picFB1.., the request's body,
// a tap opening the store page and a drag scrolling instead; the logo opens the home page.
TEST_F(Panel, RowsIconsAndTaps) {
    openWith(rowsJson(12));
    auto sent = site.received("/ourGames/" + OUR_GAMES_LIST);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].field("appID"), "1");
    EXPECT_EQ(sent[0].field("os"), "1");
    ASSERT_EQ(ourGames.size(), 12u);
    EXPECT_EQ(ourGames[2].urlImg, site.url("/ourGames/icon3.png"));
    ASSERT_TRUE(until([&] { return h->find(CROSS_PROMOTION + ".icon12") != nullptr; }));
    for (int i = 1; i <= 12; ++i) {
        auto row = h->find(CROSS_PROMOTION + ".row" + std::to_string(i));
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->y, 150.0 * i - 70);
        EXPECT_TRUE(std::filesystem::exists(h->temporaryDir() + "/picFB" + std::to_string(i)));
    }
    auto list = h->findAs<engine::ScrollView>(CROSS_PROMOTION + ".list");
    ASSERT_TRUE(list && list->isVisible);
    EXPECT_DOUBLE_EQ(list->contentHeight(), 1920);
    h->capture("promotion/cross_promotion.png");

    ASSERT_TRUE(h->tap(CROSS_PROMOTION + ".row1"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/game1"});
    ASSERT_TRUE(h->drag(CROSS_PROMOTION + ".row2", 0, -300));
    h->advance(500);
    EXPECT_EQ(opened.size(), 1u) << "a drag opens nothing";
    EXPECT_LT(list->contentY(), -100) << "it scrolls the list";
    ASSERT_TRUE(h->tap(CROSS_PROMOTION + ".logo"));
    EXPECT_EQ(opened.back(), setting(ORVANE_URL));
    EXPECT_TRUE(myCrossPromotion::isOpen()) << "the panel stays";
}

// Back while the list is still on its way: the panel fades out, the request is dropped, the back
// key works again, and a new panel asks afresh.
TEST_F(Panel, BackCancelsTheRequest) {
    site.answer("/ourGames/" + OUR_GAMES_LIST, Reply::nothing());
    myCrossPromotion::show();
    myCrossPromotion::show();
    ASSERT_TRUE(until([&] { return site.count("/ourGames/" + OUR_GAMES_LIST) == 1; }));
    EXPECT_TRUE(isCreateScene) << "the back key rests";
    h->advance(2000);
    ASSERT_TRUE(h->tap(CROSS_PROMOTION + ".back"));
    h->advance(600);
    EXPECT_FALSE(myCrossPromotion::isOpen());
    EXPECT_FALSE(h->find(CROSS_PROMOTION));
    EXPECT_EQ(engine::pendingRequests(), 0u);
    EXPECT_FALSE(isCreateScene);
    openWith(rowsJson(2));
    EXPECT_EQ(site.count("/ourGames/" + OUR_GAMES_LIST), 2u);
    EXPECT_TRUE(h->find(CROSS_PROMOTION + ".row2"));
}

// A reply that is no list of rows of four texts leaves the panel empty and the last list as it
// was; icon names with a folder or a scheme fetch nothing; store addresses other than http and
// https open nothing; server texts are cleaned.
TEST_F(Panel, MalformedRepliesShowAnEmptyPanel) {
    const char* malformed[] = {"",
                               "not json",
                               "{\"a\":1}",
                               "[1,2]",
                               "[[\"t\",\"d\",\"i.png\"]]",
                               "[[\"t\",\"d\",3,\"https://s\"]]",
                               "[[\"t\",\"d\",\"i.png\",\"https://s\"],\"row\"]",
                               "[[null,\"d\",\"i.png\",\"https://s\"]]"};
    for (const char* reply : malformed) {
        SCOPED_TRACE(reply);
        ourGames = {OurGame{.title = "kept"}};
        EXPECT_FALSE(readOurGames(reply, "http://site/"));
    }
    auto games = readOurGames(
        R"j([["Two\n lines","d","../secret.png","javascript:alert(1)"],)j"
        R"j(["t","d","http://other/x.png","file:///etc/passwd"],["t","d",".hidden","sms:1"],)j"
        R"j(["t","d","ok_icon-2.png","http://store/x"]])j",
        "http://site/");
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 4u);
    EXPECT_EQ((*games)[0].title, serverText("Two\n lines"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*games)[i].urlImg, "") << i;
        EXPECT_EQ((*games)[i].urlApp, "") << i;
    }
    EXPECT_EQ((*games)[3].urlImg, "http://site/ok_icon-2.png");
    EXPECT_EQ((*games)[3].urlApp, "http://store/x");
    EXPECT_TRUE(readOurGames("[]", "http://site/")->empty());

    ourGames = {OurGame{.title = "kept"}};
    openWith("[[\"t\",\"d\"]]");
    EXPECT_FALSE(h->find(CROSS_PROMOTION + ".row1"));
    EXPECT_EQ(ourGames.size(), 1u);
    myCrossPromotion::reset();
    openWith(R"j([["Bad link","d","x.png","javascript:alert(1)"]])j");
    ASSERT_TRUE(h->tap(CROSS_PROMOTION + ".row1"));
    EXPECT_TRUE(opened.empty());
}

// The store code sent as os.
TEST_F(Panel, StoreCodes) {
    const std::pair<int, int> codes[] = {
        {STORE_GOOGLE_PLAY, 1}, {STORE_BLACKBERRY, 2}, {STORE_SLIDE_ME, 4}, {STORE_AMAZON, 5},
        {STORE_TSTORE, 6},      {STORE_SAMSUNG, 8},    {STORE_NABI, 1}};
    for (auto [store, code] : codes) {
        storeID = store;
        EXPECT_EQ(storeCode(), code) << store;
    }
    device.isApple = true;
    storeID = STORE_AMAZON;
    EXPECT_EQ(storeCode(), 3);
}

// The logo drops in on an elastic ease: it overshoots its place well past where a back ease
// would, rings, and comes to rest there with its full turn made.
TEST_F(Panel, TheLogoDropsInOnAnElasticEase) {
    site.answer("/ourGames/" + OUR_GAMES_LIST, Reply::text(rowsJson(1)));
    myCrossPromotion::show();
    auto logo = h->find(CROSS_PROMOTION + ".logo");
    ASSERT_TRUE(logo);
    const double start = logo->y, landing = engine::display::contentCenterY() - 50;
    double deepest = start;
    for (int ms = 0; ms < 3200; ms += 16) {
        engine::waitNetwork(1);
        h->advance(16);
        deepest = std::max(deepest, logo->y);
    }
    EXPECT_GT(deepest - landing, 0.2 * (landing - start)) << "an elastic overshoot";
    h->advance(800);
    EXPECT_NEAR(logo->rotation, 360, 1e-9);
}

// The sharing screen and the other-devices page, looked at; the badges pop in on an elastic
// ease, far past their size before they settle at 1.5.
TEST_F(Panel, CapturesOfTheSharingScreenAndTheOtherDevicesPage) {
    go(SCENE_SOCIAL);
    h->advance(500);
    h->capture("promotion/social.png");
    go(SCENE_OTHER_DEVICES);
    auto badge = h->find("otherDevices.badge1");
    ASSERT_TRUE(badge);
    double largest = 0;
    for (int ms = 0; ms < 4500; ms += 16) {
        h->advance(16);
        largest = std::max(largest, badge->xScale);
    }
    EXPECT_GT(largest, 1.5 * 1.2) << "an elastic overshoot";
    h->advance(3500);
    EXPECT_DOUBLE_EQ(badge->xScale, 1.5);
    h->capture("promotion/other_devices.png");
    go(SCENE_MAIN_MENU);
    EXPECT_FALSE(h->find("otherDevices.badge1")) << "nothing left behind";
}

}  // namespace
}  // namespace bj
