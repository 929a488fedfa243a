// The login screens in the real app, headless: taps, typing and the back key, against the
// loopback game server over real HTTP.
#include "online/online_fixture.h"

#include "app/device.h"
#include "common/msg_box.h"
#include "engine/input.h"
#include "engine/text.h"
#include "engine/widget.h"
#include "start/entry.h"
#include "support/social_fake.h"

namespace bj::testkit {
namespace {

using test::Shown;

const std::string TRICKY_NAME = "Zo\xC3\xAB & J\xC3\xBCrg";
const std::string PASSWORD = "pass w\xC3\xB6rd ";

// Moves to a screen and waits until its move has ended.
void open(harness::Harness& h, engine::SceneId id) {
    engine::scene::gotoScene(id);
    ASSERT_TRUE(h.updateUntil(100, [] { return !engine::scene::isChanging(); }));
}

// Taps a field and types into it.
void fill(harness::Harness& h, const std::string& field, const std::string& text) {
    ASSERT_TRUE(h.tap(field));
    h.type(text);
}

std::shared_ptr<engine::TextField> field(harness::Harness& h, const std::string& name) {
    return h.findAs<engine::TextField>(name);
}

class LoginScreens : public OnlineTest {
protected:
    LoginScreens() : OnlineTest({.start = startApp}) {}
    void SetUp() override {
        OnlineTest::SetUp();
        ASSERT_TRUE(h.updateUntil(100, [] { return !engine::scene::isChanging(); }));
    }
    // Waits for the replies and for the move that follows, if any.
    void settleDown() {
        replies();
        ASSERT_TRUE(h.updateUntil(200, [] { return !engine::scene::isChanging(); }));
    }
    // An account on the server, made as the creation screen makes it.
    void account(const std::string& name, const std::string& password) {
        vessaCreateUser("20240601000000", name, "", "197", passwordDigest(password), nullptr,
                        nullptr);
        replies();
        me = MeRecord{};
    }
    void logInWith(const std::string& name, const std::string& password) {
        open(h, SCENE_LOGIN);
        fill(h, "login.username", name);
        fill(h, "login.password", password);
        ASSERT_TRUE(h.tap("login.login"));
        settleDown();
    }
};

// A custom login takes the name as typed and the password with its blanks; the return key in
// the name field moves on to the password.
TEST_F(LoginScreens, TheLoginFormLogsInWithTheKeyboard) {
    account(TRICKY_NAME, PASSWORD);
    open(h, SCENE_LOGIN);
    fill(h, "login.username", TRICKY_NAME);
    h.pressKey("Return");
    EXPECT_TRUE(field(h, "login.password")->isFocused());
    h.type(PASSWORD);
    h.pressKey("Return");
    EXPECT_EQ(engine::TextField::focused(), nullptr);
    ASSERT_TRUE(h.tap("login.login"));
    settleDown();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(me.username, TRICKY_NAME);
    EXPECT_EQ(me.loginMethod, LOGIN_METHOD_CUSTOM);
    // Country 197 is a country: the road goes on by the action code, to the lobby.
    EXPECT_EQ(scene(), SCENE_CHALLENGE_MODE);
    EXPECT_EQ(savedSession()["username"], TRICKY_NAME);
}

// Empty fields, a wrong password and a dead server each say so and give the fields back.
TEST_F(LoginScreens, TheLoginFormsFailures) {
    account("Ann", PASSWORD);
    struct Case {
        std::string name, password;
        bool serverDown;
        std::vector<Shown> alerts;
    };
    const Case cases[] = {
        {"   ", PASSWORD, false, {{ERROR, EMPTY_LOGIN_FIELDS}}},
        {"Ann", "  ", false, {{ERROR, EMPTY_LOGIN_FIELDS}}},
        {"Ann", "wrong", false, {{ERROR, LOGIN_INCORRECT}}},
        {"Ann", PASSWORD, true, {{ALERT_E21, SERVER_ERROR}, {ERROR, LOGIN_INCORRECT}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.password);
        useRealServer();
        if (c.serverDown) unreachable(PHP_URL_LOGIN_USER);
        logInWith(c.name, c.password);
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_FALSE(me.loggedIn());
        EXPECT_EQ(scene(), SCENE_LOGIN);
        EXPECT_FALSE(isLoadingShown());
        for (const char* name : {"login.username", "login.password"})
            EXPECT_TRUE(h.isShown(name)) << name;
        EXPECT_EQ(field(h, "login.username")->text(), c.name);
        EXPECT_EQ(field(h, "login.password")->text(), c.password);
    }
    EXPECT_FALSE(h.capture("online/login-failed.png").empty());
}

// The creation screen's own checks come before any request.
TEST_F(LoginScreens, AccountCreationChecksItsFields) {
    struct Case {
        std::string name, password, repeat, message;
    };
    const Case cases[] = {
        {"Ann", "secret", "", PASSWORDS_DIFFER},
        {"Ann", "secret ", "secret", PASSWORDS_DIFFER},
        {"Ann", "", "", EMPTY_LOGIN_FIELDS},
        {"  ", "secret", "secret", EMPTY_LOGIN_FIELDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.password + "/" + c.repeat);
        open(h, SCENE_CREATE_ACCOUNT);
        fill(h, "createAccount.username", c.name);
        fill(h, "createAccount.password", c.password);
        fill(h, "createAccount.repeat", c.repeat);
        ASSERT_TRUE(h.tap("createAccount.create"));
        h.advance(100);
        EXPECT_EQ(alerts(), (std::vector<Shown>{{ERROR, c.message}}));
        EXPECT_EQ(engine::pendingRequests(), 0u);
    }
}

// A taken name is refused with the fields back; a dead server alerts and gives them back too.
TEST_F(LoginScreens, AccountCreationFailures) {
    account("Bob", PASSWORD);
    for (bool serverDown : {false, true}) {
        useRealServer();
        if (serverDown) unreachable(PHP_URL_CREATE_USER);
        open(h, SCENE_CREATE_ACCOUNT);
        fill(h, "createAccount.username", "Bob");
        fill(h, "createAccount.password", "other");
        fill(h, "createAccount.repeat", "other");
        ASSERT_TRUE(h.tap("createAccount.create"));
        settleDown();
        Shown expected = serverDown ? Shown{ALERT_E21, SERVER_ERROR} : Shown{ERROR, USERNAME_TAKEN};
        EXPECT_EQ(alerts(), std::vector<Shown>{expected});
        EXPECT_EQ(scene(), SCENE_CREATE_ACCOUNT);
        EXPECT_FALSE(me.loggedIn());
        EXPECT_TRUE(h.isShown("createAccount.username"));
        EXPECT_EQ(field(h, "createAccount.repeat")->text(), "other");
    }
}

// Leaving the chooser before its list has slid in takes its loading layer along, which no tap
// could remove.
TEST_F(LoginScreens, LeavingTheChooserEarlyTakesItsLoadingLayer) {
    open(h, SCENE_CHOOSE_COUNTRY);
    ASSERT_TRUE(isLoadingShown());
    h.pressBack();
    ASSERT_TRUE(h.updateUntil(200, [] { return !engine::scene::isChanging(); }));
    h.advance(600);
    EXPECT_NE(scene(), SCENE_CHOOSE_COUNTRY);
    EXPECT_FALSE(isLoadingShown());
}

// The main menu's Play, then Online challenge, from the first show without the intro.
void pressOnlineChallenge(harness::Harness& h) {
    interfaceSettings[INTERFACE_SKIP_INTRO] = 1;
    h.advance(2400);
    ASSERT_TRUE(h.tap("mainMenu.button1"));
    h.advance(1200);
    ASSERT_TRUE(h.tap("mainMenu.button3"));
    ASSERT_TRUE(settleUntil(h, [] {
        return engine::scene::currentScene() != SCENE_MAIN_MENU && !engine::scene::isChanging();
    }));
}

// A player new to online play opens the online challenge, creates an account with the mouse and
// the keyboard, chooses a country, and is still logged in with it when the app starts again.
TEST(NewPlayer, CreatesAnAccountChoosesACountryAndStaysLoggedIn) {
    test::LocalGameServer server;
    std::string documents;
    const int AUSTRIA = 12;
    {
        harness::Harness h({.start = startApp, .keepFolders = true});
        server.useForApp();
        engine::forceNetworkStatus(true);
        registerLoginDestinations();
        pressOnlineChallenge(h);
        ASSERT_EQ(engine::scene::currentScene(), SCENE_LOGIN_CUSTOM);  // a desktop
        ASSERT_TRUE(h.tap("loginCustom.create"));
        ASSERT_TRUE(h.updateUntil(100, [] { return !engine::scene::isChanging(); }));
        ASSERT_EQ(engine::scene::currentScene(), SCENE_CREATE_ACCOUNT);
        fill(h, "createAccount.username", "  " + TRICKY_NAME + " ");
        fill(h, "createAccount.password", PASSWORD);
        fill(h, "createAccount.repeat", PASSWORD);
        ASSERT_TRUE(h.tap("createAccount.create"));
        ASSERT_TRUE(settleUntil(h, [] {
            return engine::scene::currentScene() == SCENE_CHOOSE_COUNTRY &&
                   !engine::scene::isChanging() && !isLoadingShown();
        }));
        EXPECT_EQ(me.username, TRICKY_NAME);  // trimmed
        EXPECT_FALSE(h.capture("online/choose-country.png").empty());

        ASSERT_TRUE(h.tap("chooseCountry.flag" + std::to_string(AUSTRIA)));
        ASSERT_TRUE(settleUntil(h, [] {
            return engine::scene::currentScene() == SCENE_CHALLENGE_MODE &&
                   !engine::scene::isChanging();
        }));
        EXPECT_TRUE(test::takeAlerts(h).empty());
        documents = h.documentsDir();
    }
    me = MeRecord{};
    {
        harness::Harness again({.start = startApp, .documents = documents});
        again.advance(100);
        EXPECT_EQ(me.username, TRICKY_NAME);
        EXPECT_EQ(me.country, std::to_string(AUSTRIA));
        EXPECT_EQ(me.loginMethod, LOGIN_METHOD_CUSTOM);
        // Logged in, the online challenge goes straight to the lobby.
        server.useForApp();
        engine::forceNetworkStatus(true);
        registerLoginDestinations();
        pressOnlineChallenge(again);
        EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
        // The server has the account and the country.
        me = MeRecord{};
        server.useForApp();
        engine::forceNetworkStatus(true);
        vessaLoginUser(TRICKY_NAME, passwordDigest(PASSWORD), nullptr, nullptr);
        ASSERT_TRUE(test::waitFor([] { return engine::pendingRequests() == 0; }));
        EXPECT_EQ(me.country, std::to_string(AUSTRIA));
    }
    engine::forceNetworkStatus(std::nullopt);
    reloadSettings();
    std::filesystem::remove_all(std::filesystem::path(documents).parent_path());
}

class CountryChooser : public LoginScreens {
protected:
    void SetUp() override {
        LoginScreens::SetUp();
        account("Cleo", PASSWORD);
        vessaLoginUser("Cleo", passwordDigest(PASSWORD), nullptr, nullptr);
        replies();
        me.country.clear();
        open(h, SCENE_CHOOSE_COUNTRY);
        ASSERT_TRUE(h.updateUntil(200, [] { return !isLoadingShown(); }));
    }
    std::string serverCountry() {
        MeRecord kept = me;
        vessaLoginUser("Cleo", passwordDigest(PASSWORD), nullptr, nullptr);
        replies();
        std::string country = me.country;
        me = kept;
        return country;
    }
};

// A tap on a flag stores the country on the server and on the device, then the road goes on by
// the action code.
TEST_F(CountryChooser, ATapOnAFlagChoosesThatCountry) {
    Global.actionAfterLogin = AFTER_LOGIN_COUNTRY_BOARD;
    ASSERT_TRUE(h.tap("chooseCountry.flag5"));
    settleDown();
    EXPECT_EQ(me.country, "5");
    EXPECT_EQ(savedSession()["country"], "5");
    EXPECT_EQ(serverCountry(), "5");
    EXPECT_EQ(scene(), SCENE_LEADERBOARD_COUNTRY);
}

// Dragging a flag scrolls the list; a tap on a name does nothing; long names are squeezed.
TEST_F(CountryChooser, DraggingScrollsAndNamesDoNotChoose) {
    auto list = h.findAs<engine::ScrollView>("chooseCountry.list");
    ASSERT_TRUE(list);
    ASSERT_TRUE(h.drag("chooseCountry.flag3", 0, -200));
    h.advance(500);
    EXPECT_LT(list->contentY(), -100);
    EXPECT_EQ(engine::pendingRequests(), 0u);
    EXPECT_TRUE(me.country.empty());

    for (const engine::ObjectPtr& object : list->content()->children()) {
        auto name = std::dynamic_pointer_cast<engine::Text>(object);
        if (!name) continue;
        EXPECT_LE(name->width * name->xScale, 320.5) << name->text();
    }
    engine::ObjectPtr flag = h.find("chooseCountry.flag1");
    ASSERT_TRUE(flag);
    list->scrollToY(0);
    h.advance(100);
    engine::Point at = harness::Harness::centreOf(*flag);
    h.tap(at.x + 200, at.y);  // on the name beside the flag
    h.advance(100);
    EXPECT_EQ(engine::pendingRequests(), 0u);
    EXPECT_EQ(scene(), SCENE_CHOOSE_COUNTRY);
}

// Back sends nothing and goes where a choice would have gone.
TEST_F(CountryChooser, BackLeavesWithoutAChoice) {
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    gotoScene = SCENE_CHALLENGE_MODE;
    h.pressBack();
    settleDown();
    EXPECT_EQ(scene(), SCENE_CHALLENGE_MODE);
    EXPECT_TRUE(me.country.empty());
    EXPECT_EQ(serverCountry(), "197");
}

// With the server down the device keeps the choice and the road goes on after the alert;
// offline, a message box says so and nothing changes.
TEST_F(CountryChooser, ServerDownAndOffline) {
    engine::forceNetworkStatus(false);
    ASSERT_TRUE(h.tap("chooseCountry.flag7"));
    h.advance(100);
    EXPECT_EQ(test::takeMessage(h), (std::vector<Shown>{{INFOS, NO_NET}}));
    EXPECT_TRUE(me.country.empty());
    EXPECT_EQ(scene(), SCENE_CHOOSE_COUNTRY);

    engine::forceNetworkStatus(true);
    unreachable(PHP_URL_UPDATE_COUNTRY2);
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    gotoScene = SCENE_CHALLENGE_MODE;
    ASSERT_TRUE(h.tap("chooseCountry.flag7"));
    settleDown();
    EXPECT_EQ(alerts(), (std::vector<Shown>{{ALERT_E21, SERVER_ERROR}}));
    EXPECT_EQ(me.country, "7");
    EXPECT_EQ(savedSession()["country"], "7");
    EXPECT_EQ(scene(), SCENE_CHALLENGE_MODE);
}

// Back from the custom-account screen: the main menu on a desktop, the login menu on a phone;
// the login menu's custom button leads to it.
TEST(LoginMenus, BackAndForth) {
    for (const char* profile : {"linux", "android-phone"}) {
        SCOPED_TRACE(profile);
        harness::Harness h({.profile = profile, .start = startApp});
        registerLoginDestinations();
        open(h, SCENE_LOGIN_CUSTOM);
        h.pressBack();
        ASSERT_TRUE(h.updateUntil(100, [] { return !engine::scene::isChanging(); }));
        EXPECT_EQ(engine::scene::currentScene(),
                  device.isDesktop ? SCENE_MAIN_MENU : SCENE_LOGIN_MENU);
        if (device.isDesktop) continue;
        h.advance(1500);  // the picture buttons pop in
        ASSERT_TRUE(h.tap("loginMenu.custom"));
        ASSERT_TRUE(h.updateUntil(100, [] { return !engine::scene::isChanging(); }));
        EXPECT_EQ(engine::scene::currentScene(), SCENE_LOGIN_CUSTOM);
    }
}

// On a phone the social button logs in through the SDK and the game server.
TEST(LoginMenus, TheSocialButtonLogsIn) {
    test::LocalGameServer server;
    harness::Harness h({.profile = "android-phone", .start = startApp});
    auto sdk = std::make_shared<test::ScriptedSocialNetwork>();
    engine::sdk::installSocialNetwork(sdk);
    server.useForApp();
    engine::forceNetworkStatus(true);
    registerLoginDestinations();
    open(h, SCENE_LOGIN_MENU);
    h.advance(1500);
    ASSERT_TRUE(h.tap("loginMenu.facebook"));
    ASSERT_TRUE(settleUntil(h, [] {
        return engine::scene::currentScene() == SCENE_CHOOSE_COUNTRY &&
               !engine::scene::isChanging();
    }));
    EXPECT_EQ(me.fbID, "100200300");
    EXPECT_EQ(me.loginMethod, LOGIN_METHOD_SOCIAL);
    engine::sdk::uninstallAll();
    engine::forceNetworkStatus(std::nullopt);
    reloadSettings();
}

}  // namespace
}  // namespace bj::testkit
