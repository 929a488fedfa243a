// Custom accounts over real HTTP: creation, login, logout, the country, the saved session and the
// road after a login; the exact bodies on the wire and the reaction to every form of reply.
#include "online/online_fixture.h"

#include "common/delivery.h"
#include "common/sharing.h"
#include "start/entry.h"

namespace bj::testkit {
namespace {

using test::Reply;
using test::Shown;

// Every character a form body could mangle, accented letters and blanks among them.
const std::string TRICKY_NAME = "Zo\xC3\xAB & J\xC3\xBCrg = 100% +1";
const std::string TRICKY_NAME_ENCODED = "Zo%C3%AB%20%26%20J%C3%BCrg%20%3D%20100%25%20%2B1";
const std::string PASSWORD = " s\xC3\xA9same ouvre-toi ";

class Accounts : public OnlineTest {
protected:
    // A custom account made as the creation screen makes it: country 197, no social id.
    void create(const std::string& id, const std::string& name, Outcome& outcome,
                const std::string& password = PASSWORD) {
        vessaCreateUser(id, name, "", std::to_string(COUNTRY_UNKNOWN), passwordDigest(password),
                        outcome.okStep(), outcome.failStep());
        replies();
    }
    void login(const std::string& name, const std::string& password, Outcome& outcome) {
        vessaLoginUser(name, passwordDigest(password), outcome.okStep(), outcome.failStep());
        replies();
    }
};

// A player creates an account, logs out, and logs in again with the same name and password.
TEST_F(Accounts, CreateThenLogInThenLogOutThenLogInAgain) {
    Outcome created;
    create("20240501120000", TRICKY_NAME, created);
    ASSERT_EQ(created.ok, 1);
    EXPECT_EQ(me.username, TRICKY_NAME);
    EXPECT_EQ(me.id, "20240501120000");

    parseLogout(nullptr);
    EXPECT_FALSE(me.loggedIn());

    Outcome first;
    login(TRICKY_NAME, PASSWORD, first);
    ASSERT_EQ(first.ok, 1);
    // The name came back from the server's store as it was typed: it arrived whole.
    EXPECT_EQ(me.username, TRICKY_NAME);
    EXPECT_EQ(me.id, "20240501120000");
    EXPECT_EQ(me.country, "197");

    parseLogout(nullptr);
    Outcome again;
    login(TRICKY_NAME, PASSWORD, again);
    EXPECT_EQ(again.ok, 1);
    EXPECT_EQ(me.username, TRICKY_NAME);
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(isLoadingShown());
}

// A wrong password, a password without its blanks, or an unknown name: no login, no alert.
TEST_F(Accounts, AWrongPasswordLogsNobodyIn) {
    Outcome created;
    create("20240501120001", "Ann", created);
    parseLogout(nullptr);
    for (auto [name, password] : {std::pair<std::string, std::string>{"Ann", "wrong"},
                                  {"Ann", "s\xC3\xA9same ouvre-toi"},
                                  {"Anna", PASSWORD},
                                  {" Ann", PASSWORD}}) {
        Outcome outcome;
        login(name, password, outcome);
        EXPECT_EQ(outcome.ok, 0) << name << "/" << password;
        EXPECT_EQ(outcome.failed, LOGIN_INCORRECT);
        EXPECT_FALSE(me.loggedIn());
    }
    EXPECT_TRUE(alerts().empty());
}

// A taken name reaches the creation screen's fail step; the first owner keeps the account.
TEST_F(Accounts, ATakenNameIsRefused) {
    Outcome first, second;
    create("20240501120002", "Bob", first);
    parseLogout(nullptr);
    create("20240501120003", "Bob", second, "other");
    EXPECT_EQ(second.ok, 0);
    EXPECT_EQ(second.failed, USERNAME_TAKEN);
    EXPECT_FALSE(me.loggedIn());
    Outcome owner;
    login("Bob", PASSWORD, owner);
    EXPECT_EQ(me.id, "20240501120002");
}

// The chosen country reaches the server and comes back with the next login.
TEST_F(Accounts, TheCountryIsStoredOnTheServer) {
    Outcome created, updated, relogin;
    create("20240501120004", "Cleo", created);
    vessaUpdatePlayerCountry(me.id, me.username, me.fbID, "42", updated.thenStep());
    replies();
    EXPECT_EQ(updated.then, 1);
    EXPECT_TRUE(alerts().empty());
    parseLogout(nullptr);
    login("Cleo", PASSWORD, relogin);
    EXPECT_EQ(me.country, "42");
}

// Each account request's body as it arrives: keys in order, every value percent-encoded.
TEST_F(Accounts, RequestBodiesArriveExactly) {
    useScriptedServer();
    const std::string digest = passwordDigest(PASSWORD);
    Outcome outcome;
    vessaCreateUser("20240501120005", TRICKY_NAME, "", "197", digest, outcome.okStep(),
                    outcome.failStep());
    replies();
    vessaLoginUser(TRICKY_NAME, digest, outcome.okStep(), outcome.failStep());
    replies();
    vessaUpdatePlayerCountry("20240501120005", TRICKY_NAME, "", "42", outcome.thenStep());
    replies();
    vessaCheckUser("100200300", outcome.thenStep());
    replies();

    auto body = [&](const std::string& key) {
        auto got = scripted.received(key);
        return got.empty() ? std::string() : got.back().body;
    };
    EXPECT_EQ(body(PHP_URL_CREATE_USER), "id=20240501120005&player1=" + TRICKY_NAME_ENCODED +
                                             "&country=197&fbID=NULL&pwd=" + digest);
    EXPECT_EQ(body(PHP_URL_LOGIN_USER), "player1=" + TRICKY_NAME_ENCODED + "&pwd=" + digest);
    EXPECT_EQ(body(PHP_URL_UPDATE_COUNTRY2),
              "id=20240501120005&player1=" + TRICKY_NAME_ENCODED + "&country=42&fbID=NULL&os=16");
    EXPECT_EQ(body(PHP_URL_CHECK_USER), "id=100200300");
    // The decoded name is the typed one: nothing lost to "+", "&", "=" or "%".
    EXPECT_EQ(scripted.received(PHP_URL_LOGIN_USER).back().field("player1"), TRICKY_NAME);
}

// Every form of login reply and what the player meets: a transport error shows its alert and
// then fails as a wrong password does.
TEST_F(Accounts, LoginRepliesAndTheirFailurePaths) {
    struct Case {
        std::optional<Reply> reply;  // none: the request fails on the way
        std::vector<Shown> alerts;
        std::optional<std::string> failed;
        bool loggedIn;
    };
    const std::vector<Shown> serverError{{ALERT_E21, SERVER_ERROR}};
    const Case cases[] = {
        {std::nullopt, serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"([["Ann","7","5"]])"), {}, std::nullopt, true},
        {Reply::text(R"([["Ann",7,"999"]])"), {}, std::nullopt, true},
        {Reply::text("[]"), {}, LOGIN_INCORRECT, false},
        {Reply::text("e1"), serverError, LOGIN_INCORRECT, false},
        {Reply::text("<html>502 Bad Gateway</html>", 502), serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"([[null,"7","5"]])"), serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"([["","7","5"]])"), serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"([["Ann"]])"), serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"(["Ann","7"])"), serverError, LOGIN_INCORRECT, false},
        {Reply::text(R"({"name":"Ann"})"), serverError, LOGIN_INCORRECT, false},
        {Reply::text(""), serverError, LOGIN_INCORRECT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply->body : "transport error");
        me = MeRecord{};
        scriptReply(PHP_URL_LOGIN_USER, c.reply);
        Outcome outcome;
        vessaLoginUser("Ann", "digest", outcome.okStep(), outcome.failStep());
        replies();
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.ok, c.loggedIn ? 1 : 0);
        EXPECT_EQ(me.loggedIn(), c.loggedIn);
        if (c.loggedIn) {
            EXPECT_TRUE(me.country == "5" || me.country == "197") << me.country;
        }
        EXPECT_FALSE(isLoadingShown());
    }
}

// Every form of creation and country reply and what follows.
TEST_F(Accounts, CreationAndCountryRepliesAndTheirFailurePaths) {
    struct Case {
        std::optional<Reply> reply;
        std::vector<Shown> alerts;
        int ok;
        std::optional<std::string> failed;
    };
    const Case creation[] = {
        {Reply::text(" OK\r\n"), {}, 1, std::nullopt},
        {Reply::text("e2\n"), {}, 0, USERNAME_TAKEN},
        {Reply::text("e1"), {{ALERT_E22, SERVER_ERROR}}, 0, std::nullopt},
        {Reply::text("e2 taken"), {{ALERT_E22, SERVER_ERROR}}, 0, std::nullopt},
        {Reply::text("Fatal error: <b>mysql</b>", 500),
         {{ALERT_E22, SERVER_ERROR}},
         0,
         std::nullopt},
        {std::nullopt, {{ALERT_E21, SERVER_ERROR}}, 0, std::nullopt},
    };
    for (const Case& c : creation) {
        SCOPED_TRACE(c.reply ? c.reply->body : "transport error");
        me = MeRecord{};
        scriptReply(PHP_URL_CREATE_USER, c.reply);
        Outcome outcome;
        vessaCreateUser("1", "Ann", "", "197", "digest", outcome.okStep(), outcome.failStep());
        replies();
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(me.loggedIn(), c.ok == 1);
    }

    const std::pair<std::optional<Reply>, bool> country[] = {
        {Reply::text("OK\n"), false},
        {Reply::text("e1"), true},
        {Reply::text("[]"), true},
        {std::nullopt, true},
    };
    for (const auto& [answer, alerted] : country) {
        scriptReply(PHP_URL_UPDATE_COUNTRY2, answer);
        Outcome outcome;
        vessaUpdatePlayerCountry("1", "Ann", "", "5", outcome.thenStep());
        replies();
        EXPECT_EQ(outcome.then, 1);  // the chooser moves on after every reply
        std::vector<Shown> expected;
        if (alerted) expected.push_back({ALERT_E21, SERVER_ERROR});
        EXPECT_EQ(alerts(), expected);
    }
}

// Offline, no account request is sent and no step runs; the caller's loading layer stays.
TEST_F(Accounts, OfflineSendsNothing) {
    useScriptedServer();
    engine::forceNetworkStatus(false);
    showLoading(CONNECTING, nullptr, true);
    Outcome outcome;
    vessaCreateUser("1", "Ann", "", "197", "d", outcome.okStep(), outcome.failStep());
    vessaLoginUser("Ann", "d", outcome.okStep(), outcome.failStep());
    vessaUpdatePlayerCountry("1", "Ann", "", "5", outcome.thenStep());
    vessaCheckUser("1", outcome.thenStep());
    h.advance(600);
    EXPECT_EQ(engine::pendingRequests(), 0u);
    EXPECT_EQ(outcome.ok + outcome.then, 0);
    EXPECT_FALSE(outcome.failed);
    EXPECT_TRUE(isLoadingShown());
}

// After the login the session is saved, then the road goes by the action code; a player without
// a country sees the country chooser first, whatever the code.
TEST_F(Accounts, AfterLoginRoutes) {
    struct Case {
        int action;
        std::string country;
        engine::SceneId scene;
        std::optional<int> board;
    };
    const Case cases[] = {
        {AFTER_LOGIN_CHALLENGE, "5", SCENE_CHALLENGE_MODE, std::nullopt},
        {AFTER_LOGIN_BANKROLL_BOARD, "5", SCENE_LEADERBOARD, 2},
        {AFTER_LOGIN_ACHIEVEMENT_BOARD, "197", SCENE_LEADERBOARD, 3},
        {AFTER_LOGIN_CHALLENGE_BOARD, "5", SCENE_LEADERBOARD, 1},
        {AFTER_LOGIN_COUNTRY_BOARD, "5", SCENE_LEADERBOARD_COUNTRY, std::nullopt},
        {5, "5", SCENE_MAIN_MENU, std::nullopt},  // an unused code goes nowhere
        {AFTER_LOGIN_COUNTRY_BOARD, "", SCENE_CHOOSE_COUNTRY, std::nullopt},
        {AFTER_LOGIN_CHALLENGE, "", SCENE_CHOOSE_COUNTRY, std::nullopt},
    };
    statistics[STATISTICS_HIGHEST_BANKROLL].value = 4321;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " country '" + c.country + "'");
        goTo(SCENE_MAIN_MENU);
        std::filesystem::remove(sessionFile());
        me = MeRecord{};
        me.username = "Ann";
        me.id = "7";
        me.country = c.country;
        Global.actionAfterLogin = AfterLogin(c.action);
        afterLogin();
        h.advance(1000);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_TRUE(std::filesystem::exists(sessionFile()));
        if (c.board) {
            const engine::Params& params = openedWith()[SCENE_LEADERBOARD];
            EXPECT_EQ(engine::paramNumber(params, "leaderboardID"), *c.board);
            if (*c.board == BOARD_BANKROLL) {
                EXPECT_EQ(engine::paramNumber(params, "score"), 4321);
            }
        }
    }
}

// parseCheckSession asks nothing: a name alone is a logged-in player.
TEST_F(Accounts, CheckSessionLooksOnlyAtTheName) {
    useScriptedServer();
    int in = 0, out = 0;
    parseCheckSession([&] { ++in; }, [&] { ++out; });
    me.username = "Ann";
    parseCheckSession([&] { ++in; }, [&] { ++out; });
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(engine::pendingRequests(), 0u);
}

// The session file holds the five fields and the server's session proof, never a password or
// digest; logging out, also offline, deletes it and empties `me`, the proof with it.
TEST_F(Accounts, TheSavedSessionHoldsTheProofAndNoPassword) {
    Outcome created;
    create("20240501120006", "Dora", created);
    me.loginMethod = LOGIN_METHOD_CUSTOM;
    me.country = "42";
    parseSessionTokenSave();
    nlohmann::json session = savedSession();
    ASSERT_EQ(me.session.size(), 64u) << "the creation's reply carried a proof";
    EXPECT_EQ(session.value("session", ""), me.session);
    session.erase("session");
    EXPECT_EQ(session, nlohmann::json::parse(
                           R"({"username":"Dora","id":"20240501120006","country":"42",
                               "loginMethod":1})"));
    std::ifstream in(sessionFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(passwordDigest(PASSWORD)), std::string::npos);
    EXPECT_EQ(text.find("s\xC3\xA9same"), std::string::npos);

    engine::forceNetworkStatus(false);
    int then = 0;
    parseLogout([&] { ++then; });
    EXPECT_EQ(then, 1);
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));
    EXPECT_TRUE(me.username.empty() && me.id.empty() && me.country.empty() && me.fbID.empty() &&
                me.session.empty());
}

// Loading the session: ids stored as numbers become texts, unknown countries 197, and a file
// that does not read (or names nobody) logs nobody in and stays where it is.
TEST_F(Accounts, LoadingTheSessionChecksItsFields) {
    struct Case {
        std::string file;
        std::string username, id, country;
        int loginMethod;
    };
    const Case cases[] = {
        {R"({"username":"Ann","id":20240501120007,"country":"5","loginMethod":1})", "Ann",
         "20240501120007", "5", 1},
        {R"({"username":"Ann","id":"3","country":"../../../etc/passwd","loginMethod":2})", "Ann",
         "3", "197", 2},
        {R"({"username":"Ann","country":500,"loginMethod":"x"})", "Ann", "", "197", 0},
        {R"({"username":"Ann","country":""})", "Ann", "", "", 0},
        {R"({"username":"","id":"3"})", "", "", "", 0},
        {R"({"username":null,"id":"3"})", "", "", "", 0},
        {R"(["Ann","3"])", "", "", "", 0},
        {"{\"username\":\"Ann\"", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        me = MeRecord{};
        std::ofstream(sessionFile()) << c.file;
        parseSessionTokenLoad();
        EXPECT_EQ(me.username, c.username);
        EXPECT_EQ(me.id, c.id);
        EXPECT_EQ(me.country, c.country);
        EXPECT_EQ(me.loginMethod, c.loginMethod);
        EXPECT_TRUE(std::filesystem::exists(sessionFile()));
    }
}

// The server's session proof goes with every later request for the player and with none of the
// requests that log in; a server that sends none (or one the app cannot send back) leaves the
// requests as they were.
TEST_F(Accounts, TheSessionProofGoesWithTheLoggedInPlayersRequests) {
    useScriptedServer();
    const std::string proof = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    struct Case {
        const char* what;
        std::string sent;  // the reply's X-Session
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"a proof", proof, proof},
        {"none", "", ""},
        {"one with blanks", "not a proof at all", ""},
        {"one too short", "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me = MeRecord{};
        Reply row = Reply::text(R"([["Ann","55",5]])");
        row.session = c.sent;
        scripted.queue(PHP_URL_LOGIN_USER, {row});
        Outcome logged;
        login("Ann", PASSWORD, logged);
        ASSERT_EQ(logged.ok, 1);
        EXPECT_EQ(me.session, c.kept);
        EXPECT_TRUE(scripted.received(PHP_URL_LOGIN_USER).back().session.empty());
        Outcome country;
        vessaUpdatePlayerCountry(me.id, me.username, "", "7", country.thenStep());
        replies();
        EXPECT_EQ(scripted.received(PHP_URL_UPDATE_COUNTRY2).back().session, c.kept);
        // Not for another player's id.
        declareDisconnect("66", "9", true);
        replies();
        EXPECT_TRUE(scripted.received(PHP_URL_DISCO_GAME).back().session.empty());
        declareDisconnect("55", "9", true);
        replies();
        EXPECT_EQ(scripted.received(PHP_URL_DISCO_GAME).back().session, c.kept);
        resetDelivery();
    }
    parseLogout(nullptr);
    EXPECT_TRUE(me.session.empty());
}

// Neither the password, its digest, the session proof nor the keys of the settings file reach
// the log.
TEST_F(Accounts, SecretsNeverReachTheLog) {
    Outcome created, logged;
    create("20240501120008", "Eve", created);
    parseLogout(nullptr);
    login("Eve", PASSWORD, logged);
    const std::string proof = me.session;
    ASSERT_FALSE(proof.empty());
    useScriptedServer();
    unreachable(PHP_URL_LOGIN_USER);
    login("Eve", PASSWORD, logged);
    alerts();
    for (const std::string& secret : {passwordDigest(PASSWORD), PASSWORD, setting(MASTER_KEY),
                                      setting(FB_ID_KEY), setting(PARSE_REST_KEY), proof}) {
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : h.logLines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// A player logged in before quitting is still logged in when the app starts again.
TEST(AccountsRestart, TheSessionSurvivesARestartOfTheApp) {
    test::LocalGameServer server;
    std::string documents;
    {
        harness::Harness first({.start = startApp, .keepFolders = true});
        server.useForApp();
        engine::forceNetworkStatus(true);
        registerLoginDestinations();
        vessaCreateUser(
            "20240501120009", "Finn", "", "197", passwordDigest("pw"),
            [] {
                me.loginMethod = LOGIN_METHOD_CUSTOM;
                parseSessionTokenSave();
            },
            nullptr);
        ASSERT_TRUE(test::waitFor([] { return engine::pendingRequests() == 0; }));
        ASSERT_EQ(me.username, "Finn");
        documents = first.documentsDir();
    }
    me = MeRecord{};
    {
        harness::Harness second({.start = startApp, .documents = documents});
        second.advance(100);
        EXPECT_EQ(me.username, "Finn");
        EXPECT_EQ(me.id, "20240501120009");
        EXPECT_EQ(me.loginMethod, LOGIN_METHOD_CUSTOM);
        parseLogout(nullptr);
    }
    {
        harness::Harness third({.start = startApp, .documents = documents});
        third.advance(100);
        EXPECT_FALSE(me.loggedIn());
    }
    engine::forceNetworkStatus(std::nullopt);
    reloadSettings();
    std::filesystem::remove_all(std::filesystem::path(documents).parent_path());
}

}  // namespace
}  // namespace bj::testkit
