// The social network's paths with the scripted SDK: the sharing screen's feed post and
// invitations, and screenshot posting; the two logins, their failures, the proofs in the dialog's
// reply, the coins up to the sharing cap and the achievement on leaving.
#include "app/names.h"
#include "app/scene_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/sharing.h"
#include "engine/files.h"
#include "promotion/promotion.h"
#include "promotion_fixture.h"
#include "support/coins_store.h"
#include "support/shown.h"
#include "support/social_fake.h"

namespace bj {
namespace {

using engine::sdk::SessionPhase;
using test::PromotionTest;
using test::Shown;
using testkit::setCoins;
using testkit::storedCoins;

class SocialNetworkPaths : public PromotionTest {
protected:
    void boot(const std::string& profile) {
        PromotionTest::boot(profile);
        sdk = std::make_shared<test::ScriptedSocialNetwork>();
        engine::sdk::installSocialNetwork(sdk);
    }
    // The answers come on later loop turns, a login at a time.
    void answers() {
        for (int turn = 0; turn < 6; ++turn) h->settle();
        h->advance(600);  // the loading layer's fade
    }
    std::vector<std::vector<std::string>> loginPermissions() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : sdk->calls)
            if (c.kind == "login") out.push_back(c.permissions);
        return out;
    }
    const test::ScriptedSocialNetwork::Call* last(const std::string& kind) const {
        for (auto it = sdk->calls.rbegin(); it != sdk->calls.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    void leave() {
        ASSERT_TRUE(h->tap(BUTTON_BACK));
        h->advance(400);
    }
    std::shared_ptr<test::ScriptedSocialNetwork> sdk;
};

const std::vector<std::vector<std::string>> TWO_LOGINS = {{}, {PUBLISH_ACTIONS}};

// The feed post and the invitation go through both logins to their dialog; only a completed
// dialog whose reply holds the path's proof pays 15 and counts as a share.
TEST_F(SocialNetworkPaths, TheFeedAndTheInvitationPayOnlyForTheirProof) {
    struct Case {
        const char* control;
        const char* dialog;
        bool completes;
        const char* reply;
        bool paid;
    };
    const Case cases[] = {
        {"social.facebook", "feed", true, R"({"post_id":"100_200"})", true},
        {"social.facebook", "feed", true, R"({"request":"77"})", false},
        {"social.facebook", "feed", false, R"({"post_id":"100_200"})", false},
        {"social.invite", "apprequests", true, R"({"request":"77","to":["1","2"]})", true},
        {"social.invite", "apprequests", true, R"({"post_id":"100_200"})", false},
        {"social.invite", "apprequests", false, R"({"request":"77"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.reply + (c.completes ? "" : " closed"));
        boot("android-phone");
        go(SCENE_SOCIAL);
        setCoins(10, 0);
        sdk->dialogCompletes = c.completes;
        sdk->dialogReply = c.reply;
        ASSERT_TRUE(h->tap(c.control));
        EXPECT_TRUE(isLoadingShown());
        answers();
        EXPECT_EQ(loginPermissions(), TWO_LOGINS);
        const auto* dialog = last("dialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->what, c.dialog);
        if (std::string(c.dialog) == "feed") {
            EXPECT_EQ(dialog->params.at("description"), SHARE_TEXT);
            EXPECT_EQ(dialog->params.at("link"), setting(PRODUCT_PAGE_URL));
            EXPECT_EQ(dialog->params.at("caption"), "");
        } else {
            EXPECT_EQ(dialog->params.at("title"), SHARE_INVITE_TITLE);
            EXPECT_EQ(dialog->params.at("message"), SHARE_INVITE_MESSAGE);
        }
        EXPECT_FALSE(isLoadingShown());
        EXPECT_EQ(storedCoins(), c.paid ? std::make_pair(25.0, 15.0) : std::make_pair(10.0, 0.0));
        h->advance(3500);
        test::takeMessage(*h);  // the award's congratulations
        leave();
        EXPECT_EQ(achievementUnlocked(SHARE_ACHIEVEMENT), c.paid);
    }
}

// A failed login, plain or the one that asks to publish, shows the network's answer under ERROR;
// a cancelled one only removes the layer; no dialog opens and nothing is paid.
TEST_F(SocialNetworkPaths, AFailedOrCancelledLoginOpensNoDialog) {
    struct Case {
        std::vector<SessionPhase> logins;
        bool alert;
    };
    const Case cases[] = {
        {{SessionPhase::LoginFailed}, true},
        {{SessionPhase::LoggedIn, SessionPhase::LoginFailed}, true},
        {{SessionPhase::LoginCancelled}, false},
        {{SessionPhase::LoggedIn, SessionPhase::LoginCancelled}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logins.size() << " logins, alert " << c.alert);
        boot("android-phone");
        go(SCENE_SOCIAL);
        setCoins(10, 0);
        sdk->loginAnswers = c.logins;
        sdk->loginReply = "The user denied the app.";
        ASSERT_TRUE(h->tap("social.facebook"));
        answers();
        EXPECT_EQ(sdk->count("login"), c.logins.size());
        EXPECT_EQ(sdk->count("dialog"), 0u);
        EXPECT_FALSE(isLoadingShown());
        const std::vector<Shown> failed{{ERROR, "The user denied the app."}};
        EXPECT_EQ(test::takeAlerts(*h), c.alert ? failed : std::vector<Shown>{});
        EXPECT_EQ(storedCoins(), std::make_pair(10.0, 0.0));
        leave();
        EXPECT_FALSE(achievementUnlocked(SHARE_ACHIEVEMENT));
    }
}

// At 95 coins from sharing, a feed post pays all 15 (110); the invitation after it pays nothing
// and no message, yet counts; leaving unlocks the achievement once.
TEST_F(SocialNetworkPaths, TheCapAppliesToTheSocialShares) {
    boot("android-phone");
    go(SCENE_SOCIAL);
    setCoins(200, 95);
    sdk->dialogReply = R"({"post_id":"1_2"})";
    ASSERT_TRUE(h->tap("social.facebook"));
    answers();
    EXPECT_EQ(storedCoins(), std::make_pair(215.0, 110.0));
    h->advance(2100);
    EXPECT_TRUE(isMsgBoxOpen()) << "the award's congratulations";
    test::takeMessage(*h);
    h->advance(1500);
    sdk->dialogReply = R"({"request":"9"})";
    ASSERT_TRUE(h->tap("social.invite"));
    answers();
    EXPECT_EQ(sdk->count("dialog"), 2u);
    EXPECT_EQ(storedCoins(), std::make_pair(215.0, 110.0));
    h->advance(2100);
    EXPECT_FALSE(isMsgBoxOpen());
    leave();
    EXPECT_TRUE(achievementUnlocked(SHARE_ACHIEVEMENT));
    std::vector<Shown> message = test::takeMessage(*h);
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].title, INFOS);
}

// ---------------------------------------------------------------- screenshot posting

// Away from Apple's share sheet a post logs in twice, the second time asking to publish, with or
// without a session already open, uploads the capture and pays its coins.
TEST_F(SocialNetworkPaths, APostLogsInTwiceAndUploadsTheCapture) {
    for (bool session : {false, true}) {
        SCOPED_TRACE(session ? "a session open" : "no session");
        boot("android-phone");
        if (session) sdk->session = engine::sdk::SocialSession{"100200300", {PUBLISH_ACTIONS}};
        setCoins(10, 0);
        facebookPostPicture("moment.jpg", 20);
        EXPECT_TRUE(isLoadingShown());
        answers();
        EXPECT_EQ(loginPermissions(), TWO_LOGINS);
        const auto* upload = last("request");
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->what, "me/photos");
        EXPECT_EQ(upload->params, (std::map<std::string, std::string>{{"image", "moment.jpg"}}));
        EXPECT_FALSE(isLoadingShown());
        EXPECT_EQ(storedCoins(), std::make_pair(30.0, 20.0));
        h->advance(2100);
        std::vector<Shown> message = test::takeMessage(*h);
        ASSERT_EQ(message.size(), 1u);
        EXPECT_NE(message[0].title, SUCCESS) << "the award's own message";
        EXPECT_TRUE(test::takeAlerts(*h).empty());
    }
}

// What the player is told when the post ends other than paid: the cap or no coins ("Success"),
// a failed upload (ERROR), a failed login (the network's answer), a cancelled one (nothing).
TEST_F(SocialNetworkPaths, APostThatPaysNothingSaysWhy) {
    struct Case {
        const char* name;
        double shared;
        int coins;
        std::vector<SessionPhase> logins;
        bool uploadFails;
        std::vector<Shown> message, alerts;
    };
    const Case cases[] = {
        {"cap reached", 100, 20, {}, false, {{SUCCESS, UPLOADED}}, {}},
        {"no coins", 0, 0, {}, false, {{SUCCESS, UPLOADED}}, {}},
        {"upload failed", 0, 20, {}, true, {{ERROR, UPLOAD_FAILED}}, {}},
        {"login failed", 0, 20, {SessionPhase::LoginFailed}, false, {}, {{ERROR, "Refused."}}},
        {"publish refused",
         0,
         20,
         {SessionPhase::LoggedIn, SessionPhase::LoginFailed},
         false,
         {},
         {{ERROR, "Refused."}}},
        {"login cancelled", 0, 20, {SessionPhase::LoginCancelled}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot("android-phone");
        setCoins(10, c.shared);
        sdk->loginAnswers = c.logins;
        sdk->loginReply = "Refused.";
        sdk->meFails = c.uploadFails;
        facebookPostPicture("me.jpg", c.coins);
        answers();
        EXPECT_FALSE(isLoadingShown());
        EXPECT_EQ(sdk->count("request"), c.logins.empty() ? 1u : 0u);
        EXPECT_EQ(storedCoins(), std::make_pair(10.0, c.shared));
        h->advance(3500);
        EXPECT_EQ(test::takeMessage(*h), c.message);
        EXPECT_EQ(test::takeAlerts(*h), c.alerts);
    }
}

// On Apple devices whose share sheet can post there, the capture goes through the sheet and no
// login happens; a sheet dismissed without posting ends the post silently.
TEST_F(SocialNetworkPaths, ApplesShareSheetPostsWithoutALogin) {
    for (bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent" : "dismissed");
        boot("iphone");
        setCoins(10, 0);
        facebookPostPicture("ach.jpg", 20);
        ASSERT_EQ(popups->shown.size(), 1u);
        EXPECT_EQ(popups->shown[0].first, POPUP_FACEBOOK);
        EXPECT_EQ(popups->shown[0].second.imageFile,
                  engine::pathFor(engine::Folder::Temporary, "ach.jpg").value_or("?"));
        EXPECT_TRUE(popups->shown[0].second.message.empty());
        EXPECT_TRUE(isLoadingShown());
        popups->answer(sent);
        h->advance(600);
        EXPECT_FALSE(isLoadingShown());
        EXPECT_EQ(sdk->count("login"), 0u);
        EXPECT_EQ(storedCoins(), sent ? std::make_pair(30.0, 20.0) : std::make_pair(10.0, 0.0));
        h->advance(2100);
        EXPECT_EQ(test::takeMessage(*h).size(), sent ? 1u : 0u);
    }
}

}  // namespace
}  // namespace bj
