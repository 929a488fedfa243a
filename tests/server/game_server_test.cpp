// The loopback game server over real HTTP on 127.0.0.1: who may act for a player, what it takes
// into its store, how it settles abandoned games, and how it copes with slow clients.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/network.h"
#include "server/game_server.h"
#include "wire/operations.h"

namespace bj {
namespace {

using nlohmann::json;
using Form = engine::Form;

const std::string DIGEST = "0123456789abcdef0123456789abcdef";

struct HttpReply {
    int status = 0;
    std::string body;
    std::string session;
};

class GameServerHttp : public ::testing::Test {
protected:
    void SetUp() override {
        file = (std::filesystem::temp_directory_path() /
                ("bj-server-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                   .string();
        removeFiles();
        startServer();
    }
    void TearDown() override {
        server.reset();
        removeFiles();
    }
    void startServer() {
        server = std::make_unique<server::GameServer>(file, false);
        server->setClock([this] { return now.load(); });
        ASSERT_GT(server->bind(0), 0);
        server->start();
    }
    void removeFiles() {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file + suffix, ignored);
    }

    HttpReply post(const std::string& path, const Form& form, const std::string& session = "",
                   const char* contentType = "application/x-www-form-urlencoded") {
        httplib::Client client("127.0.0.1", server->port());
        client.set_read_timeout(5, 0);
        httplib::Headers headers;
        if (!session.empty()) headers.emplace(server::SESSION_HEADER, session);
        auto reply = client.Post(path.c_str(), headers, engine::encodeForm(form), contentType);
        if (!reply) return {};
        return {reply->status, reply->body, reply->get_header_value(server::SESSION_HEADER)};
    }

    // A new account over HTTP; its session proof.
    std::string create(const std::string& id, const std::string& name,
                       const std::string& country = "5") {
        HttpReply r = post("/createUser.php", {{"id", id},
                                               {"player1", name},
                                               {"country", country},
                                               {"fbID", "NULL"},
                                               {"pwd", DIGEST}});
        EXPECT_EQ(r.body, "OK") << name;
        return r.session;
    }

    static std::string shoe() {
        std::vector<int> cards(208);
        std::iota(cards.begin(), cards.end(), 1);
        return json(cards).dump();
    }

    // Host opens a game, joiner joins it; the game id.
    std::string playAgainst(const std::string& host, const std::string& hostProof,
                            const std::string& joiner, const std::string& joinerProof) {
        json opened = json::parse(
            post("/insertGame.php",
                 {{"player", host}, {"playerName", ""}, {"deck", shoe()}, {"oppNot", ""}},
                 hostProof)
                .body);
        EXPECT_EQ(opened[0], 1);
        json joined = json::parse(
            post("/insertGame.php",
                 {{"player", joiner}, {"playerName", ""}, {"deck", shoe()}, {"oppNot", ""}},
                 joinerProof)
                .body);
        EXPECT_EQ(joined[0], 0);
        return std::to_string(opened[1].get<long long>());
    }

    HttpReply score(const std::string& game, const std::string& player, const std::string& proof,
                    const std::string& points, const std::string& hands) {
        return post("/scoreGame.php",
                    {{"id", game}, {"score", points}, {"hands", hands}, {"playerID", player}},
                    proof);
    }

    json games(const std::string& player, const std::string& proof) {
        return json::parse(post("/selectGame.php", {{"player", player}}, proof).body, nullptr,
                           false);
    }

    // Runs SQL straight on the server's file (what an older server left, what is stored).
    void sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 2000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string storedText(const std::string& query) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* q = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        sqlite3_close(db);
        return out;
    }

    std::string file;
    std::atomic<std::int64_t> now{1800000000};
    std::unique_ptr<server::GameServer> server;
};

// Every operation of the wire table is served at its own path, from a body the app's own encoder
// wrote; a path of no operation is not found.
TEST_F(GameServerHttp, EveryWireOperationIsServedAtItsPath) {
    std::string proof = create("1", "Ann");
    wire::forEachOperation([&](auto op) {
        using Op = decltype(op);
        SCOPED_TRACE(std::string(Op::endpoint.path));
        HttpReply r = post("/" + std::string(Op::endpoint.path), wire::body(op), proof);
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.body.empty());
    });
    EXPECT_EQ(post("/noSuchOperation.php", {{"id", "1"}}).status, 404);
}

// Every request that writes for a player or reads what is the player's alone is refused without
// the player's own proof, with another player's proof and with a made-up one; the player's real
// requests count afterwards as if the forged ones had never come.
TEST_F(GameServerHttp, ForgedRequestsAreRefusedAndTheRealOnesCount) {
    std::string ann = create("101", "Ann"), bob = create("102", "Bob");
    ASSERT_EQ(ann.size(), 64u);
    ASSERT_EQ(bob.size(), 64u);
    ASSERT_NE(ann, bob);
    std::string game = playAgainst("101", ann, "102", bob);
    server->grantCoins("102", 50);

    struct Case {
        const char* what;
        std::string path;
        Form form;
        std::string refused;
    };
    const std::vector<Case> cases = {
        {"score",
         "/scoreGame.php",
         {{"id", game}, {"score", "1000"}, {"hands", "0"}, {"playerID", "102"}},
         "e2"},
        {"disconnect", "/discoGame.php", {{"player", "102"}, {"id", game}}, "e2"},
        {"country",
         "/updateCountry2.php",
         {{"id", "102"}, {"player1", "Bob"}, {"country", "9"}, {"fbID", "NULL"}, {"os", "16"}},
         "e1"},
        {"coins", "/updateCoins.php", {{"playerID", "102"}}, "e1"},
        {"rating", "/elo.php", {{"id", "102"}}, "e1"},
        {"game list", "/selectGame.php", {{"player", "102"}}, "e2"},
        {"seen", "/updateGameSeen.php", {{"playerID", "102"}, {"id", game}}, "e1"},
        {"game start",
         "/insertGame.php",
         {{"player", "102"}, {"playerName", "Bob"}, {"deck", shoe()}, {"oppNot", ""}},
         "e2"},
        {"board value",
         "/selectLeaderboard.php",
         {{"player", "102"},
          {"type", "1"},
          {"leaderboardID", "2"},
          {"score", "1e11"},
          {"playerName", "Bob"},
          {"world", "1"}},
         "e2"},
    };
    const std::string madeUp(64, 'a');
    for (const Case& c : cases) {
        for (const std::string& proof : {std::string(), ann, madeUp}) {
            SCOPED_TRACE(std::string(c.what) + (proof.empty() ? ", no proof" : ", a wrong proof"));
            HttpReply r = post(c.path, c.form, proof);
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, c.refused);
            EXPECT_TRUE(r.session.empty());
        }
    }

    // The real requests: Bob's score counts, the game settles, his coins and country are his.
    EXPECT_EQ(score(game, "102", bob, "1300", "10").body, "OK");
    EXPECT_EQ(score(game, "101", ann, "1100", "10").body, "OK");
    json list = games("102", bob);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u) << "the forged game start opened no game";
    EXPECT_EQ(list[0][2], 9);
    EXPECT_EQ(list[0][7], 1300);
    EXPECT_EQ(list[0][13], 1) << "Bob won";
    json rating = json::parse(post("/elo.php", {{"id", "102"}}, bob).body);
    EXPECT_EQ(rating[0][4], 0) << "no disconnect";
    EXPECT_EQ(rating[0][6], 50) << "the coins were not collected";
    EXPECT_EQ(post("/updateCoins.php", {{"playerID", "102"}}, bob).body, "OK");
    EXPECT_EQ(storedText("SELECT country FROM players WHERE id = '102'"), "5");
    EXPECT_EQ(storedText("SELECT best_bankroll FROM players WHERE id = '102'"), "");
    // Boards stay open to everyone: they hold nothing that is one player's alone.
    EXPECT_EQ(post("/selectLeaderboard.php", {{"player", "0"},
                                              {"type", "1"},
                                              {"leaderboardID", "1"},
                                              {"playerName", ""},
                                              {"world", "1"}})
                  .body.front(),
              '[');
}

// Each login issues a new proof (the earlier ones stay good on other devices); the server keeps
// only hashes: of the proofs, and of the password digests, salted, so two accounts with one
// password store two values and neither is the digest.
TEST_F(GameServerHttp, LoginsIssueProofsAndTheStoreKeepsOnlyHashes) {
    std::string first = create("201", "Cleo");
    create("202", "Dan");
    HttpReply login = post("/loginUser.php", {{"player1", "Cleo"}, {"pwd", DIGEST}});
    EXPECT_EQ(json::parse(login.body), json::parse(R"([["Cleo","201",5]])"));
    ASSERT_EQ(login.session.size(), 64u);
    EXPECT_NE(login.session, first);
    for (const std::string& proof : {first, login.session})
        EXPECT_EQ(post("/elo.php", {{"id", "201"}}, proof).body, "[]");

    HttpReply wrong =
        post("/loginUser.php", {{"player1", "Cleo"}, {"pwd", "f" + DIGEST.substr(1)}});
    EXPECT_EQ(wrong.body, "[]");
    EXPECT_TRUE(wrong.session.empty());

    std::string cleo = storedText("SELECT pwd FROM players WHERE id = '201'");
    std::string dan = storedText("SELECT pwd FROM players WHERE id = '202'");
    EXPECT_TRUE(cleo.starts_with("pbkdf2-sha256$")) << cleo;
    EXPECT_NE(cleo, dan);
    EXPECT_EQ(cleo.find(DIGEST), std::string::npos);
    EXPECT_EQ(storedText("SELECT COUNT(*) FROM sessions WHERE hash = '" + first + "' OR hash = '" +
                         login.session + "'"),
              "0");
    EXPECT_EQ(storedText("SELECT COUNT(*) FROM sessions WHERE player = '201'"), "2");

    // A social-network account's check logs it in too.
    EXPECT_EQ(post("/createUser.php", {{"id", "777"},
                                       {"player1", "Eve"},
                                       {"country", "NULL"},
                                       {"fbID", "777"},
                                       {"pwd", "777"}})
                  .body,
              "OK");
    HttpReply check = post("/checkUser.php", {{"id", "777"}});
    EXPECT_EQ(check.body, "e2777");
    EXPECT_EQ(post("/elo.php", {{"id", "777"}}, check.session).body, "[]");
    EXPECT_TRUE(post("/checkUser.php", {{"id", "778"}}).session.empty());
}

// A row an older server stored with the digest as sent still logs in, and is stored hashed
// from then on.
TEST_F(GameServerHttp, OlderPasswordRowsAreUpgradedAtTheirNextLogin) {
    sql("INSERT INTO players (id, name, pwd) VALUES ('301', 'Old', '" + DIGEST + "')");
    EXPECT_EQ(post("/loginUser.php", {{"player1", "Old"}, {"pwd", "x"}}).body, "[]");
    EXPECT_EQ(storedText("SELECT pwd FROM players WHERE id = '301'"), DIGEST);
    HttpReply login = post("/loginUser.php", {{"player1", "Old"}, {"pwd", DIGEST}});
    EXPECT_EQ(json::parse(login.body)[0][1], "301");
    EXPECT_FALSE(login.session.empty());
    EXPECT_TRUE(storedText("SELECT pwd FROM players WHERE id = '301'").starts_with("pbkdf2"));
    EXPECT_EQ(
        json::parse(post("/loginUser.php", {{"player1", "Old"}, {"pwd", DIGEST}}).body).size(), 1u);
}

// Account fields are checked before anything is stored: names of valid UTF-8 without control
// characters and at most 100 bytes, bounded digests and social ids.
TEST_F(GameServerHttp, AccountFieldsAreCheckedBeforeTheyAreStored) {
    struct Case {
        const char* what;
        std::string name, pwd, fbID;
        std::string reply;
    };
    std::string accents;
    for (int i = 0; i < 50; ++i) accents += "\xC3\xA9";  // 100 bytes of é
    const std::vector<Case> cases = {
        {"not UTF-8", "Bad\xFF\xFEname", DIGEST, "NULL", "e1"},
        {"an overlong form", "a\xC0\xAF", DIGEST, "NULL", "e1"},
        {"a cut character", "abc\xC3", DIGEST, "NULL", "e1"},
        {"a surrogate", "a\xED\xA0\x80", DIGEST, "NULL", "e1"},
        {"a control character", "a\x01z", DIGEST, "NULL", "e1"},
        {"101 bytes", accents + "x", DIGEST, "NULL", "e1"},
        {"a 129-byte digest", "Big", std::string(129, 'a'), "NULL", "e1"},
        {"a 65-byte social id", "Soc", DIGEST, std::string(65, '9'), "e1"},
        {"100 bytes of accents", accents, DIGEST, "NULL", "OK"},
    };
    int id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpReply r = post("/createUser.php", {{"id", std::to_string(++id)},
                                               {"player1", c.name},
                                               {"country", "NULL"},
                                               {"fbID", c.fbID},
                                               {"pwd", c.pwd}});
        EXPECT_EQ(r.body, c.reply);
        EXPECT_EQ(r.session.empty(), c.reply != "OK");
    }
    // A huge body: refused whole as a form, field by field when it claims another type.
    Form huge = {{"id", "449"},
                 {"player1", "Huge"},
                 {"country", "NULL"},
                 {"fbID", "NULL"},
                 {"pwd", std::string(900 * 1024, 'a')}};
    EXPECT_EQ(post("/createUser.php", huge).status, 413);
    EXPECT_EQ(post("/createUser.php", huge, "", "text/plain").body, "e1");
    EXPECT_EQ(storedText("SELECT COUNT(*) FROM players"), "1");
    std::string proof = create("450", "Fay");
    EXPECT_EQ(post("/insertGame.php",
                   {{"player", "450"},
                    {"playerName", ""},
                    {"deck", shoe()},
                    {"oppNot", std::string(31, '1')}},
                   proof)
                  .body,
              "e1");
}

// Bytes that are not UTF-8 stored by an older server never make a reply fail: every board, the
// opponent's game list and the player's own login still answer rows.
TEST_F(GameServerHttp, StoredBytesNeverBreakAReply) {
    std::string gus = create("501", "Gus");
    std::string game = playAgainst("501", gus, "502", create("502", "Hal"));
    sql("UPDATE players SET name = 'Bad\xFF\xFE', best_bankroll = 1e301, "
        "achievement_points = 5, fbID = '\xC3' WHERE id = '502'");
    sql("UPDATE players SET games = 1 WHERE id = '502'");
    for (int board = 1; board <= 3; ++board) {
        for (int type = 1; type <= 2; ++type) {
            for (int world = 0; world <= 1; ++world) {
                SCOPED_TRACE("board " + std::to_string(board) + " type " + std::to_string(type) +
                             " world " + std::to_string(world));
                HttpReply r =
                    post("/selectLeaderboard.php", {{"player", "502"},
                                                    {"type", std::to_string(type)},
                                                    {"leaderboardID", std::to_string(board)},
                                                    {"playerName", ""},
                                                    {"world", std::to_string(world)}});
                json rows = json::parse(r.body, nullptr, false);
                ASSERT_TRUE(rows.is_array()) << r.body;
                EXPECT_FALSE(rows.empty());
            }
        }
    }
    for (const Form& form : {Form{{"type", "2"}, {"country", "999"}, {"world", "1"}},
                             Form{{"type", "1"}, {"country", "5"}, {"world", "1"}}}) {
        json rows = json::parse(post("/selectLeaderboardCountry.php", form).body, nullptr, false);
        EXPECT_TRUE(rows.is_array() && !rows.empty());
    }
    json list = games("501", gus);
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list[0][1], "Bad\xEF\xBF\xBD\xEF\xBF\xBD") << "each bad byte is U+FFFD";
    EXPECT_EQ(list[0][0].get<long long>(), std::stoll(game));
    json login = json::parse(
        post("/loginUser.php", {{"player1", "Bad\xFF\xFE"}, {"pwd", DIGEST}}).body, nullptr, false);
    EXPECT_TRUE(login.is_array() && login.size() == 1);
}

// Scores a challenge cannot give are refused before they count, and so are board values out of
// range; a possible score still counts afterwards.
TEST_F(GameServerHttp, ImpossibleScoresAndValuesAreRefused) {
    std::string ida = create("601", "Ida"), jo = create("602", "Jo");
    std::string game = playAgainst("601", ida, "602", jo);
    struct Case {
        const char* score;
        const char* hands;
    };
    const std::vector<Case> impossible = {
        {"1000000000000000", "0"},
        {"-5", "0"},
        {"1000", "-1"},
        {"1000", "181"},
        {"49", "10"},
        {"21051", "10"},
        {"1001", "0"},
        {"1e3", "0"},
        {"99999999999999999999", "10"},
    };
    for (const Case& c : impossible) {
        SCOPED_TRACE(std::string(c.score) + " with " + c.hands + " hands");
        EXPECT_EQ(score(game, "601", ida, c.score, c.hands).body, "e1");
    }
    for (const char* value : {"1e301", "-1", "1e13", "nan", "inf"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(post("/selectLeaderboard.php",
                       {{"player", "601"},
                        {"type", "1"},
                        {"leaderboardID", "2"},
                        {"score", value},
                        {"playerName", "Ida"},
                        {"world", "1"}},
                       ida)
                      .body,
                  "e1");
    }
    EXPECT_EQ(storedText("SELECT best_bankroll FROM players WHERE id = '601'"), "");
    EXPECT_EQ(score(game, "601", ida, "21050", "10").body, "OK") << "the most ten hands give";
    EXPECT_EQ(games("601", ida)[0][7], 21050);
}

// A side's score counts once: the same score again is answered "OK", another one is refused
// (so the app keeps a result that did not count), and so is a disconnect after it.
TEST_F(GameServerHttp, ASecondDifferentScoreIsRefused) {
    std::string kim = create("701", "Kim"), lou = create("702", "Lou");
    std::string game = playAgainst("701", kim, "702", lou);
    EXPECT_EQ(score(game, "701", kim, "1200", "10").body, "OK");
    EXPECT_EQ(score(game, "701", kim, "1200", "10").body, "OK");
    EXPECT_EQ(score(game, "701", kim, "1250", "10").body, "e3");
    EXPECT_EQ(score(game, "701", kim, "1200", "11").body, "e3");
    EXPECT_EQ(post("/discoGame.php", {{"player", "701"}, {"id", game}}, kim).body, "e3");
    EXPECT_EQ(games("701", kim)[0][7], 1200);
}

// A side that sends nothing after the clock and its margin has left: the server settles the
// game as that side's disconnect, and a score coming later is refused.
TEST_F(GameServerHttp, AnAbandonedGameIsSettledAfterTheClockAndItsMargin) {
    std::string max = create("801", "Max"), ned = create("802", "Ned");
    std::string game = playAgainst("801", max, "802", ned);
    EXPECT_EQ(score(game, "802", ned, "1100", "10").body, "OK");
    const std::int64_t limit = 180 + 600;
    now += limit;
    EXPECT_EQ(games("802", ned)[0][2], 0) << "still within the time";
    now += 1;
    json list = games("802", ned);
    EXPECT_EQ(list[0][2], 1) << "the host left";
    EXPECT_EQ(list[0][13], 1) << "Ned won";
    json rating = json::parse(post("/elo.php", {{"id", "801"}}, max).body);
    EXPECT_EQ(rating[0][0], 1480);
    EXPECT_EQ(rating[0][4], 1) << "one disconnect";
    EXPECT_EQ(score(game, "801", max, "1300", "10").body, "e3");
    EXPECT_EQ(post("/discoGame.php", {{"player", "801"}, {"id", game}}, max).body, "OK");
    EXPECT_EQ(json::parse(post("/elo.php", {{"id", "801"}}, max).body)[0][4], 1);

    // A game nobody joined: its host's silence settles it too, and no one joins it afterwards.
    json opened = json::parse(
        post("/insertGame.php",
             {{"player", "801"}, {"playerName", ""}, {"deck", shoe()}, {"oppNot", ""}}, max)
            .body);
    now += limit + 1;
    json joined = json::parse(
        post("/insertGame.php",
             {{"player", "802"}, {"playerName", ""}, {"deck", shoe()}, {"oppNot", ""}}, ned)
            .body);
    EXPECT_EQ(joined[0], 1) << "a game of its own, not the abandoned one";
    EXPECT_NE(joined[1], opened[1]);
    EXPECT_EQ(games("801", max)[0][2], 1);
}

// Connections that trickle a request's header a line at a time, and a burst of many at once,
// never keep a normal request waiting past a second.
TEST_F(GameServerHttp, SlowAndManyClientsDoNotHoldUpANormalRequest) {
    std::atomic<bool> done = false;
    std::vector<std::thread> slow;
    for (int i = 0; i < 40; ++i) {
        slow.emplace_back([&] {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                std::string start = "POST /getParams.php HTTP/1.1\r\nHost: x\r\n";
                ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
                for (int line = 0; !done && line < 40; ++line) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                    ::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
                }
            }
            ::close(fd);
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto sent = std::chrono::steady_clock::now();
    HttpReply params = post("/getParams.php", {{"type", "2"}});
    auto waited = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(params.body, "[[1,3],[2,1],[3,2]]");
    EXPECT_LT(waited, std::chrono::seconds(1));

    std::atomic<int> answered = 0;
    std::vector<std::thread> burst;
    for (int i = 0; i < 200; ++i)
        burst.emplace_back([&] {
            if (post("/getParams.php", {{"type", "2"}}).status == 200) ++answered;
        });
    for (std::thread& t : burst) t.join();
    EXPECT_EQ(answered, 200);
    done = true;
    for (std::thread& t : slow) t.join();
}

}  // namespace
}  // namespace bj
