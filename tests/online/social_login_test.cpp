// The social-network login through the scripted SDK, and the game server's account check and
// creation that follow it, over real HTTP.
#include "online/online_fixture.h"

#include "app/device.h"
#include "engine/profile.h"
#include "support/social_fake.h"

namespace bj::testkit {
namespace {

using engine::sdk::SessionPhase;
using test::Reply;
using test::Shown;

class SocialLogin : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        sdk = std::make_shared<test::ScriptedSocialNetwork>();
        engine::sdk::installSocialNetwork(sdk);
        // A phone: the social login exists only where the SDK does.
        device = classifyDevice(engine::profileNamed("android-phone")->info);
        NoFacebook = false;
        loadOnlineAccounts();
        ASSERT_TRUE(socialLoginLoaded());
        goTo(SCENE_LOGIN_MENU);
    }

    // The login menu's social button: the loading layer, then the login.
    void pressSocialLogin() {
        showLoading(LOGGING_IN, nullptr, true);
        parseFacebookLogin(afterLogin, nullptr);
        for (int turn = 0; turn < 5; ++turn) h.settle();
        replies();
    }
    void expectLoggedOutAfter(const std::vector<Shown>& shown) {
        EXPECT_EQ(alerts(), shown);
        EXPECT_FALSE(me.loggedIn());
        EXPECT_TRUE(me.id.empty() && me.fbID.empty());
        EXPECT_FALSE(std::filesystem::exists(sessionFile()));
        EXPECT_EQ(scene(), SCENE_LOGIN_MENU);
        EXPECT_FALSE(isLoadingShown());
    }

    std::shared_ptr<test::ScriptedSocialNetwork> sdk;
};

// A first social login creates the account with the social id as id, social id and password,
// keeps the social id, and leads to the country chooser; the next login finds the account.
TEST_F(SocialLogin, AFirstLoginCreatesTheAccountAndTheNextFindsIt) {
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE_BOARD;
    pressSocialLogin();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(me.username, "Ann Social");
    EXPECT_EQ(me.id, "100200300");
    EXPECT_EQ(me.fbID, "100200300");
    EXPECT_EQ(me.loginMethod, LOGIN_METHOD_SOCIAL);
    EXPECT_EQ(Global.actionAfterLogin, AFTER_LOGIN_CHALLENGE);
    EXPECT_EQ(scene(), SCENE_CHOOSE_COUNTRY);
    EXPECT_EQ(savedSession()["fbID"], "100200300");
    EXPECT_EQ(sdk->calls.front().permissions, std::vector<std::string>{});  // nothing extra

    vessaUpdatePlayerCountry(me.id, me.username, me.fbID, "12", nullptr);
    replies();
    parseLogout(nullptr);
    EXPECT_EQ(sdk->count("logout"), 1u);

    goTo(SCENE_LOGIN_MENU);
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    pressSocialLogin();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(me.id, "100200300");             // the server's id for the account, from the check
    EXPECT_EQ(scene(), SCENE_CHOOSE_COUNTRY);  // the login row of a social player has no country
}

// The check's "e2" reply carries the server's player id, trimmed; it replaces the social id.
TEST_F(SocialLogin, AnExistingAccountTakesTheServersId) {
    useScriptedServer();
    scripted.answer(PHP_URL_CHECK_USER, Reply::text("e2 20230101000000\n"));
    pressSocialLogin();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(me.id, "20230101000000");
    EXPECT_EQ(me.fbID, "100200300");
    EXPECT_EQ(scripted.count(PHP_URL_CREATE_USER), 0u);
    EXPECT_EQ(scene(), SCENE_CHOOSE_COUNTRY);
}

// A check that fails on the way, or answers "e2" without a usable id, logs the player out.
TEST_F(SocialLogin, AFailedCheckLeavesThePlayerLoggedOut) {
    scriptReply(PHP_URL_CHECK_USER, std::nullopt);
    pressSocialLogin();
    expectLoggedOutAfter({{ALERT_E21, SERVER_ERROR}});

    for (const char* odd : {"e2", "e2 \n", "e2abc", "e2 12 34"}) {
        SCOPED_TRACE(odd);
        scriptReply(PHP_URL_CHECK_USER, Reply::text(odd));
        pressSocialLogin();
        expectLoggedOutAfter({{ALERT_E22, SERVER_ERROR}});
        EXPECT_EQ(scripted.count(PHP_URL_CREATE_USER), 0u);
    }
}

// An account creation that fails, by any reply, leaves the player logged out, no session saved.
TEST_F(SocialLogin, AFailedCreationLeavesThePlayerLoggedOut) {
    struct Case {
        std::optional<Reply> reply;
        Shown alert;
    };
    const Case cases[] = {
        {Reply::text("e2"), {ERROR, PLEASE_TRY_AGAIN}},
        {Reply::text("e5"), {ALERT_E22, SERVER_ERROR}},
        {Reply::text("<html>"), {ALERT_E22, SERVER_ERROR}},
        {std::nullopt, {ALERT_E21, SERVER_ERROR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply->body : "transport error");
        scriptReply(PHP_URL_CREATE_USER, c.reply);
        pressSocialLogin();
        expectLoggedOutAfter({c.alert});
    }
}

// Only a custom creation clears a social id left in `me`.
TEST_F(SocialLogin, OnlyACustomCreationClearsTheSocialId) {
    me.fbID = "100200300";
    vessaCreateUser("20240501130000", "Custom", "", "197", "digest", nullptr, nullptr);
    replies();
    EXPECT_EQ(me.username, "Custom");
    EXPECT_TRUE(me.fbID.empty());
}

// The SDK's own paths: not ready, a session without the publishing permission, a cancelled or
// failed login, a profile without a name, a failed profile request.
TEST_F(SocialLogin, TheSdksPaths) {
    sdk->ready = false;
    pressSocialLogin();
    EXPECT_EQ(alerts(), (std::vector<Shown>{{FACEBOOK_ERROR, NOT_ACTIVE_YET}}));
    EXPECT_TRUE(isLoadingShown());  // until the player taps it
    removeLoading();
    sdk->ready = true;

    sdk->session = engine::sdk::SocialSession{"100200300", {"email"}};
    sdk->loginAnswer = SessionPhase::LoginCancelled;
    pressSocialLogin();
    EXPECT_EQ(sdk->calls.back().permissions, std::vector<std::string>{"publish_actions"});
    EXPECT_FALSE(isLoadingShown());
    EXPECT_FALSE(me.loggedIn());

    std::vector<std::string> failures;
    sdk->session.reset();
    sdk->loginAnswer = SessionPhase::LoginFailed;
    showLoading(LOGGING_IN, nullptr, true);
    parseFacebookLogin(afterLogin, [&](const std::string& m) { failures.push_back(m); });
    replies();
    EXPECT_TRUE(isLoadingShown());
    removeLoading();

    sdk->loginAnswer = SessionPhase::LoggedIn;
    sdk->meFails = true;
    parseFacebookLogin(afterLogin, [&](const std::string& m) { failures.push_back(m); });
    replies();
    sdk->meFails = false;
    sdk->meReply = R"({"name":"No Id"})";
    parseFacebookLogin(afterLogin, [&](const std::string& m) { failures.push_back(m); });
    replies();
    EXPECT_EQ(failures, (std::vector<std::string>{LOGIN_FAILED, "error3", R"({"name":"No Id"})"}));
    EXPECT_FALSE(me.loggedIn());

    sdk->meReply = R"({"id":"555666"})";
    pressSocialLogin();
    EXPECT_EQ(me.username, "555666");
}

// The dialogs: a missing title and message get the defaults; a dialog's end removes the layer.
TEST_F(SocialLogin, DialogsUseTheirDefaults) {
    sdk->session = engine::sdk::SocialSession{"100200300", {"publish_actions"}};
    showLoading(CONNECTING, nullptr, true);
    myNewFacebook::inviteFriendsDialog("", "");
    replies();
    ASSERT_EQ(sdk->calls.back().kind, "dialog");
    EXPECT_EQ(sdk->calls.back().what, "requests");
    EXPECT_EQ(sdk->calls.back().params.at("title"), INVITE_FRIENDS_TITLE);
    EXPECT_EQ(sdk->calls.back().params.at("message"), INVITE_FRIENDS_MESSAGE);
    EXPECT_FALSE(isLoadingShown());
}

}  // namespace
}  // namespace bj::testkit
