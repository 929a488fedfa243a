// The sharing screen in the real app: the five ways to share, completed and cancelled, the coins
// up to the sharing cap, the achievement on leaving; the places of the icons per device.
#include <functional>

#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/coins.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "engine/display.h"
#include "engine/widget.h"
#include "promotion/promotion.h"
#include "promotion_fixture.h"
#include "support/coins_store.h"
#include "support/shown.h"

namespace bj {
namespace {

using test::PromotionTest;
using testkit::setCoins;
using testkit::storedCoins;

// Every text under an object, "|" after each.
std::string textsOf(const engine::ObjectPtr& o) {
    std::string text;
    if (o)
        for (const std::string& t : test::textsIn(o)) text += t + "|";
    return text;
}

class Sharing : public PromotionTest {
protected:
    void open(const std::string& profile) {
        boot(profile);
        go(SCENE_SOCIAL);
        ASSERT_EQ(engine::scene::currentScene(), SCENE_SOCIAL);
    }
    // By the back button: Apple devices have no back key.
    void leave() {
        ASSERT_TRUE(h->tap(BUTTON_BACK));
        h->advance(400);
    }
    std::string alertText() const {
        return textsOf(engine::display::findByName(engine::native::ALERT_NAME));
    }
    bool unlocked() const { return achievementUnlocked(SHARE_ACHIEVEMENT); }
};

// E-mail and SMS pay 5 each at the composer's opening, whether or not the player sends; a
// device that opens no composer pays nothing, counts nothing and says so.
TEST_F(Sharing, MailAndSmsPayWhenTheComposerOpensAndOnlyThen) {
    struct Case {
        const char* icon;
        bool composerOpens;
        const char* scheme;
        const std::string& refusal;
    };
    const Case cases[] = {{"social.email", true, "mailto:", MAIL_NOT_SUPPORTED},
                          {"social.sms", true, "sms:", SMS_NOT_SUPPORTED},
                          {"social.email", false, "mailto:", MAIL_NOT_SUPPORTED},
                          {"social.sms", false, "sms:", SMS_NOT_SUPPORTED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + (c.composerOpens ? " opens" : " refused"));
        open("android-phone");
        setCoins(10, 0);
        opens = c.composerOpens;
        ASSERT_TRUE(h->tap(c.icon));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind(c.scheme, 0), 0u) << opened[0];
        if (c.composerOpens) {
            EXPECT_NE(opened[0].find("check%20out"), std::string::npos) << "the share text";
            EXPECT_EQ(storedCoins(), std::make_pair(15.0, 5.0));
            EXPECT_FALSE(engine::native::isAlertShown());
        } else {
            EXPECT_EQ(storedCoins(), std::make_pair(10.0, 0.0));
            EXPECT_NE(alertText().find(c.refusal), std::string::npos) << alertText();
            engine::native::cancelAlert();
        }
        leave();
        EXPECT_EQ(unlocked(), c.composerOpens);
        h->advance(3500);
        opened.clear();
    }
}

// Offline, Facebook, Twitter and e-mail only say so; the SMS needs no network.
TEST_F(Sharing, OfflineTheNetworkSharesOnlySaySo) {
    open("iphone");
    engine::forceNetworkStatus(false);
    for (const char* icon : {"social.facebook", "social.twitter", "social.email"}) {
        ASSERT_TRUE(h->tap(icon));
        EXPECT_TRUE(isMsgBoxOpen()) << icon;
        EXPECT_NE(textsOf(engine::widget::find(MSGBOX)).find(NO_NET + "?"), std::string::npos);
        closeConfirm();
        h->advance(600);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(popups->shown.empty());
    ASSERT_TRUE(h->tap("social.sms"));
    EXPECT_EQ(opened.size(), 1u);
}

// The tweet pays 15 unless it was cancelled; the loading layer stays until the popup answers.
// The share sheet on Apple devices pays 15 when it reports the post sent.
TEST_F(Sharing, TweetAndShareSheetPayWhenTheyWentOut) {
    struct Case {
        const char* icon;
        const char* popup;
        bool done;
    };
    for (Case c :
         {Case{"social.twitter", "twitter", false}, Case{"social.twitter", "twitter", true},
          Case{"social.facebook", "facebook", false}, Case{"social.facebook", "facebook", true}}) {
        SCOPED_TRACE(std::string(c.icon) + (c.done ? " sent" : " cancelled"));
        open("iphone");
        setCoins(0, 0);
        ASSERT_TRUE(h->tap(c.icon));
        ASSERT_EQ(popups->shown.size(), 1u);
        EXPECT_EQ(popups->shown[0].first, c.popup);
        EXPECT_EQ(popups->shown[0].second.url, setting(PRODUCT_PAGE_URL));
        if (std::string(c.popup) == "twitter") {
            EXPECT_TRUE(isLoadingShown());
        }
        popups->answer(c.done);
        h->advance(600);
        EXPECT_FALSE(isLoadingShown());
        EXPECT_EQ(storedCoins().second, c.done ? 15.0 : 0.0);
        leave();
        EXPECT_EQ(unlocked(), c.done);
    }
}

// 95 coins from sharing: the next share pays all 15 (110), the one after nothing but still
// counts; leaving unlocks the achievement once, with its message, and stores it.
TEST_F(Sharing, TheCapPaysWholeThenNothingAndTheAchievementComesOnce) {
    open("iphone");
    setCoins(200, 95);
    ASSERT_TRUE(h->tap("social.twitter"));
    ASSERT_TRUE(popups->answer);
    popups->answer(true);
    EXPECT_EQ(storedCoins(), std::make_pair(215.0, 110.0));
    h->advance(2100);
    EXPECT_TRUE(isMsgBoxOpen()) << "the award's congratulations";
    closeConfirm();
    h->advance(1500);
    ASSERT_TRUE(h->tap("social.sms"));
    EXPECT_EQ(storedCoins(), std::make_pair(215.0, 110.0));
    h->advance(2100);
    EXPECT_FALSE(isMsgBoxOpen()) << "beyond the cap no message";
    leave();
    ASSERT_TRUE(unlocked());
    ASSERT_TRUE(isMsgBoxOpen());
    std::string text = textsOf(engine::widget::find(MSGBOX));
    EXPECT_NE(text.find("You have unlocked the"), std::string::npos) << text;
    EXPECT_NE(text.find(achievements[SHARE_ACHIEVEMENT].name), std::string::npos) << text;
    closeConfirm();
    double coins = info[INFO_COINS];
    achievements[SHARE_ACHIEVEMENT].value = 0;
    readAchievements();
    EXPECT_TRUE(unlocked()) << "stored at once";
    EXPECT_EQ(info[INFO_COINS], coins) << "the unlock pays no coins of its own";

    h->advance(600);
    go(SCENE_SOCIAL);
    ASSERT_TRUE(h->tap("social.email"));
    leave();
    EXPECT_FALSE(isMsgBoxOpen()) << "already unlocked: no second message";
}

// Leaving without a completed share unlocks nothing.
TEST_F(Sharing, LeavingWithoutAShareUnlocksNothing) {
    open("android-phone");
    leave();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_FALSE(unlocked());
    EXPECT_FALSE(isMsgBoxOpen());
}

// Where the icons stand: Apple devices in quarters, others around the centre, desktops only
// e-mail and SMS 200 either side and no invite button.
TEST_F(Sharing, IconsStandWhereTheDeviceHasThem) {
    struct Case {
        const char* profile;
        std::vector<std::pair<const char*, double>> icons;  // name, x as a share of the width
        bool invite;
    };
    const Case cases[] = {
        {"iphone",
         {{"facebook", 1 / 8.0}, {"twitter", 3 / 8.0}, {"email", 5 / 8.0}, {"sms", 7 / 8.0}},
         true},
        {"android-phone", {{"facebook", -280}, {"email", 0}, {"sms", 280}}, true},
        {"linux", {{"email", -200}, {"sms", 200}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        open(c.profile);
        double w = engine::display::contentWidth(), cx = engine::display::contentCenterX();
        for (auto [name, place] : c.icons) {
            auto icon = h->find(std::string("social.") + name);
            ASSERT_TRUE(icon) << name;
            double x = std::string(c.profile) == "iphone" ? w * place : cx + place;
            EXPECT_NEAR(icon->x, x, 0.5) << name;
            EXPECT_NEAR(icon->y, engine::display::contentCenterY() + 30, 0.5) << name;
        }
        EXPECT_EQ(h->find("social.twitter") != nullptr, std::string(c.profile) == "iphone");
        EXPECT_EQ(h->find("social.invite") != nullptr, c.invite);
    }
}

}  // namespace
}  // namespace bj
