// The wire layer on its own: bodies, reply forms, the row readers on good and malformed rows, the
// password digest and the platform code.
#include <gtest/gtest.h>

#include <numeric>

#include "app/device.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/strings.h"
#include "engine/profile.h"
#include "online/protocol.h"

namespace bj {
namespace {

using nlohmann::json;

// Every test starts from fresh app state and loaded strings, because the code under test reads its
// addresses and the master key from settings shared by the whole process rather than taking them
// as arguments.
class Protocol : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        loadStrings();
    }
    void TearDown() override {
        // Several tests override settings, so these are read again here; otherwise a later test
        // would still see another one's server address or master key.
        reloadSettings();
        resetAppState();
    }
};

// Wraps a body as a 200 response and classifies it for the operation. The row readers below get
// their input this way, so their tests also depend on classifyReply: a body it takes for the wrong
// form fails there too.
ServerReply reply(const wire::Endpoint& endpoint, const std::string& body) {
    engine::HttpResponse response;
    response.status = 200;
    response.body = body;
    return classifyReply(endpoint, response);
}

// The shoe travels as a string holding a JSON array, not as a nested array, hence the separate
// dump.
std::string shoeText(const std::vector<int>& numbers) { return json(numbers).dump(); }

// The cards 1 to CHALLENGE_SHOE_CARDS in order, a valid shoe that callers reverse, shorten or give
// a duplicate.
std::vector<int> oneTo208() {
    std::vector<int> numbers(CHALLENGE_SHOE_CARDS);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Bodies carry the keys in the operation's order; only the boards' score may be left out, and a
// body received reads back as the operation that was sent.
TEST_F(Protocol, BodiesFollowTheKeyOrderAndLeaveOutOnlyTheScore) {
    engine::Form body = wire::body(
        wire::CreateUser{.id = "1", .player1 = "n", .country = "NULL", .fbID = "NULL", .pwd = "d"});
    std::vector<std::string> keys;
    for (const auto& [key, value] : body) keys.push_back(key);
    // Comparing vectors makes the order count as well as the set of keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "player1", "country", "fbID", "pwd"}));

    // With no score set the key is missing altogether, while the empty playerName is still sent as
    // "playerName=".
    wire::SelectLeaderboard ask{
        .player = "0", .type = "1", .leaderboardID = "2", .playerName = "", .world = "1"};
    EXPECT_EQ(engine::encodeForm(wire::body(ask)),
              "player=0&type=1&leaderboardID=2&playerName=&world=1");
    // Once set, the score appears between leaderboardID and playerName, not at the end: its place
    // belongs to the operation and does not depend on when it was assigned.
    ask.score = "1500";
    EXPECT_EQ(engine::encodeForm(wire::body(ask)),
              "player=0&type=1&leaderboardID=2&score=1500&playerName=&world=1");

    wire::Fields received{{"player", "0"}, {"type", "1"}, {"world", "1"}};
    wire::SelectLeaderboard read = wire::read<wire::SelectLeaderboard>(received);
    EXPECT_EQ(read.type, "1");
    EXPECT_EQ(read.leaderboardID, "") << "a key not sent reads as empty";
    EXPECT_FALSE(read.score) << "the score not sent reads as none";
}

// The address is the configured one, scheme and all: an https server is reached over https.
TEST_F(Protocol, AddressesComeFromTheSettingsAndKeepHttps) {
    // The base ends in a slash and the operation's own setting is just a file name, so the two are
    // joined.
    overrideSetting(GAME_SERVER_URL, "https://games.example.test/api/");
    overrideSetting(PHP_URL_LOGIN_USER, "loginUser.php");
    EXPECT_EQ(serverAddress(wire::LoginUser::endpoint),
              "https://games.example.test/api/loginUser.php");
    // A setting that is already a full address is used alone; the base set above is not put in
    // front of it.
    overrideSetting(PHP_URL_ELO, "https://ratings.example.test/elo.php");
    EXPECT_EQ(serverAddress(wire::Elo::endpoint), "https://ratings.example.test/elo.php");
}

// "OK" counts trimmed everywhere; codes count exactly, except account creation's.
TEST_F(Protocol, ReplyFormsFollowEachOperationsComparison) {
    struct Case {
        const wire::Endpoint& endpoint;
        std::string body;
        ReplyForm form;
        std::string code;
    };
    // The same text can read differently by operation: "e1" with a line break is unreadable for
    // SelectGame, while CreateUser trims " e2\n" and reports the bare code "e2". A JSON object is
    // unreadable where rows are expected, and an unreadable reply leaves the code empty.
    const Case cases[] = {
        {wire::ScoreGame::endpoint, " OK\r\n", ReplyForm::Ok, ""},
        {wire::UpdateCountry::endpoint, "OK\n", ReplyForm::Ok, ""},
        {wire::SelectGame::endpoint, "e2", ReplyForm::ErrorCode, "e2"},
        {wire::SelectGame::endpoint, "e1\n", ReplyForm::Unreadable, ""},
        {wire::SelectGame::endpoint, "e3", ReplyForm::Unreadable, ""},  // not one of its codes
        {wire::InsertGame::endpoint, "e6", ReplyForm::ErrorCode, "e6"},
        {wire::CreateUser::endpoint, " e2\n", ReplyForm::ErrorCode, "e2"},
        {wire::SelectLeaderboard::endpoint, "[]", ReplyForm::Rows, ""},
        {wire::LoginUser::endpoint, "{\"a\":1}", ReplyForm::Unreadable, ""},
        {wire::LoginUser::endpoint, "<html>down</html>", ReplyForm::Unreadable, ""},
        {wire::Elo::endpoint, "", ReplyForm::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ServerReply r = reply(c.endpoint, c.body);
        EXPECT_EQ(r.form, c.form);
        EXPECT_EQ(r.code, c.code);
    }
    // The table's last case gave Elo an empty body and got Unreadable; here the body is empty too,
    // but isError makes it a TransportError.
    engine::HttpResponse failed;
    failed.isError = true;
    EXPECT_EQ(classifyReply(wire::Elo::endpoint, failed).form, ReplyForm::TransportError);
}

// Malformed game lists: every row is checked, bad rows are skipped, never read past an end.
TEST_F(Protocol, GameListSkipsRowsThatDoNotRead) {
    // Numbers may come as text: "9" must read as status 9 and "12" as ELO 12. This row has 18
    // columns; the next stops after 15, which shows that the last three, from the opponent's
    // country on, may be missing.
    json good = json::array({"77", "Bob", "9", 0, "2024-05-01 10:00:00", 1, "12", 1100, 10, 1500,
                             900, 9, 1480, 1, 0, 12, "NULL", "555"});
    json waiting = json::array({78, "", 0, 0, "2024-05-02", 0, 0, 0, 0, 1500, 0, 0, 0, 0, 1});
    // Of the seven elements before the last, only the first two survive. The others are a string,
    // a row that is too short, a status in words, a number as name and a null id.
    json rows = json::array({
        good, waiting, "not a row", json::array({79, "Short"}),
        json::array({80, "X", "nine", 0, "d", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        json::array({81, 42, 0, 0, "d", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        json::array({nullptr, "X", 0, 0, "d", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        json::array({1}),  // the last element is no game
    });
    std::optional<std::vector<ChallengeGameRow>> games =
        readGameList(reply(wire::SelectGame::endpoint, rows.dump()));
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2u);
    const ChallengeGameRow& first = (*games)[0];
    EXPECT_EQ(first.gameID, "77");
    EXPECT_EQ(first.status, 9);
    EXPECT_EQ(first.ELO, 12);
    EXPECT_EQ(first.opponentCountry, 12);
    EXPECT_FALSE(first.opponentFB_id);  // "NULL" is none
    EXPECT_EQ(first.opponentID, "555");
    const ChallengeGameRow& second = (*games)[1];
    EXPECT_EQ(second.opponentCountry, COUNTRY_UNKNOWN);  // missing
    EXPECT_FALSE(second.opponentID);

    // An empty array and one holding just the closing element both give a list that is present but
    // empty, whereas an error code gives no list. Callers can thus tell "no games" from a refused
    // request.
    for (const char* empty : {"[]", "[[3]]"})
        EXPECT_EQ(readGameList(reply(wire::SelectGame::endpoint, empty))->size(), 0u) << empty;
    EXPECT_FALSE(readGameList(reply(wire::SelectGame::endpoint, "e1")));
}

// The game start reads the host's shoe only when it is a whole 208-card permutation.
TEST_F(Protocol, InsertGameReplyNeedsNumbersAndAWholeShoe) {
    // Reversed, so that a reader which sorted the cards or rebuilt them in order would fail the
    // comparison.
    std::vector<int> shoe = oneTo208();
    std::reverse(shoe.begin(), shoe.end());
    auto read = [](const json& body) {
        return readInsertGameReply(reply(wire::InsertGame::endpoint, body.dump()));
    };
    // A first element of 1 goes with an empty shoe and an empty deck, and 0 goes with a full shoe.
    // The flag and the id may each be a number or text, and the id is kept as text.
    std::optional<InsertGameReply> host = read(json::array({1, "31", ""}));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->gameID, "31");
    EXPECT_TRUE(host->deck.empty());
    std::optional<InsertGameReply> joiner = read(json::array({"0", 32, shoeText(shoe)}));
    ASSERT_TRUE(joiner);
    EXPECT_EQ(joiner->deck, shoe);

    EXPECT_FALSE(read(json::array({1, 1e300, ""})));  // no game id
    EXPECT_FALSE(read(json::array({1, -4, ""})));

    // Index 5 held 6 and now holds 7, like index 6. The list still has 208 entries, so a length
    // check alone would accept it.
    std::vector<int> repeated = oneTo208();
    repeated[5] = repeated[6];
    // The opposite fault: all cards differ, but 208 is missing.
    std::vector<int> short207 = oneTo208();
    short207.pop_back();
    const json unreadable[] = {
        json::array({"host", 31}),
        json::array({1}),
        json::array({0, 32}),
        json::array({0, 32, shoeText(repeated)}),
        json::array({0, 32, shoeText(short207)}),
        json::array({0, 32, json(shoe)}),  // the shoe must come as JSON text
        json::array({0, 32.5, shoeText(shoe)}),
    };
    for (const json& body : unreadable) EXPECT_FALSE(read(body)) << body.dump();
}

// A login row needs a name and an id; a null or empty name never logs anyone in.
TEST_F(Protocol, LoginRowsAreCheckedBeforeTheyLogAnyoneIn) {
    // The id arrives as a number and is kept as text; the country arrives as text and is kept as a
    // number.
    LoginReply match =
        readLoginReply(reply(wire::LoginUser::endpoint, R"([["Ann & Co", 20240501, "5"]])"));
    ASSERT_TRUE(match.row);
    EXPECT_EQ(match.row->username, "Ann & Co");
    EXPECT_EQ(match.row->id, "20240501");
    EXPECT_EQ(match.row->country, 5);

    // No rows is a proper answer meaning that nobody matched, so readable stays true. The refused
    // bodies further down have readable false, and a caller must check both to tell the cases
    // apart.
    LoginReply none = readLoginReply(reply(wire::LoginUser::endpoint, "[]"));
    EXPECT_TRUE(none.readable);
    EXPECT_FALSE(none.row);

    // A null country reads as no value, unlike the out-of-table 500 and the non-numeric text
    // below, which become COUNTRY_UNKNOWN. Neither stops the login.
    EXPECT_EQ(
        readLoginReply(reply(wire::LoginUser::endpoint, R"([["Ann", "1", null]])")).row->country,
        std::nullopt);
    for (const char* odd : {R"([["Ann", "1", 500]])", R"([["Ann", "1", "../x"]])"})
        EXPECT_EQ(readLoginReply(reply(wire::LoginUser::endpoint, odd)).row->country,
                  COUNTRY_UNKNOWN)
            << odd;

    // One bad row makes the whole login reply unreadable instead of being skipped as in the lists.
    // The name must be text, so 7 is refused, though a numeric id is accepted.
    const char* refused[] = {
        R"([[null, "1", 5]])",
        R"([["", "1", 5]])",
        R"([["  ", "1", 5]])",
        R"([[7, "1", 5]])",
        R"([["Ann"]])",
        R"([["Ann", null]])",
        R"(["Ann"])",
        R"([{}])",
        "e1",
        "OK",
    };
    for (const char* body : refused) {
        LoginReply login = readLoginReply(reply(wire::LoginUser::endpoint, body));
        EXPECT_FALSE(login.row) << body;
        EXPECT_FALSE(login.readable) << body;
    }
}

// Boards: fbID "0" is the player id, missing countries are 197, names are cut, odd rows go.
TEST_F(Protocol, BoardRowsReadByPosition) {
    // 28 single bytes plus two characters of two bytes each. Cutting by bytes alone would leave
    // half a character, so the reader drops it whole and 30 bytes remain.
    std::string longName(28, 'x');
    longName += "\xC3\xA9\xC3\xA9";  // 32 bytes: the cut falls inside the second "é"
    // The columns are place, name, value, player id, fbID and country. A place in words or a
    // missing value drops the row, while a null place or a null name keeps it, so four of the six
    // remain.
    json rows = json::array({
        json::array({1, "Ann", 1650, "11", "0", 5}),
        json::array({2, longName, "1600", 12, "987", nullptr}),
        json::array({nullptr, "NoPlace", 1500, "13", "NULL"}),
        json::array({"first", "Bad", 1, "14", "0", 1}),
        json::array({3, "NoValue"}),
        json::array({4, nullptr, 1, "15", "0", 1}),
    });
    std::optional<std::vector<BoardRow>> board =
        readBoard(reply(wire::SelectLeaderboard::endpoint, rows.dump()));
    ASSERT_TRUE(board);
    ASSERT_EQ(board->size(), 4u);
    EXPECT_EQ((*board)[0].fbID, "11");
    EXPECT_EQ((*board)[0].country, 5);
    EXPECT_EQ((*board)[1].name, std::string(28, 'x') + "\xC3\xA9");
    EXPECT_EQ((*board)[1].value, "1600");
    EXPECT_EQ((*board)[1].country, COUNTRY_UNKNOWN);
    EXPECT_FALSE((*board)[2].no);
    // Boards keep the text "NULL" as it came, whereas the game list turns it into no value.
    EXPECT_EQ((*board)[2].fbID, "NULL");
    EXPECT_EQ((*board)[3].name, "");  // a null name draws nothing, the row stays
}

// Country rows are pairs of country and value. An unlisted number such as 999 keeps its row as
// COUNTRY_UNKNOWN, but "x", a missing value and "high" drop theirs, leaving three of six.
TEST_F(Protocol, CountryBoardAndRatingRows) {
    std::optional<std::vector<CountryBoardRow>> countries = readCountryBoard(
        reply(wire::SelectLeaderboardCountry::endpoint,
              R"([[5, 1700], ["12", "1650"], [999, 1600], ["x", 1], [3], [4, "high"]])"));
    ASSERT_TRUE(countries);
    ASSERT_EQ(countries->size(), 3u);
    EXPECT_EQ((*countries)[1].country, 12);
    EXPECT_EQ((*countries)[2].country, COUNTRY_UNKNOWN);  // no country of the table

    // An empty list is not a failure here: it reads as a player with a rating of 1500 and no
    // games.
    std::optional<EloRow> fresh = readEloReply(reply(wire::Elo::endpoint, "[]"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->ELO, 1500);
    EXPECT_EQ(fresh->wins + fresh->losses + fresh->ties + fresh->disconnects, 0);
    // Six columns are enough; promoCoins is the seventh and reads as 0 when it is missing.
    std::optional<EloRow> rated =
        readEloReply(reply(wire::Elo::endpoint, R"([["1612",3,2,1,0,6]])"));
    ASSERT_TRUE(rated);
    EXPECT_EQ(rated->eloText, "1612");
    EXPECT_EQ(rated->promoCoins, 0);
    EXPECT_EQ(readEloReply(reply(wire::Elo::endpoint, R"([[1600,1,1,1,1,4,25]])"))->promoCoins, 25);
    for (const char* odd : {R"([["x",1,1,1,1]])", R"([[1600,1]])", R"([5])", "e1"})
        EXPECT_FALSE(readEloReply(reply(wire::Elo::endpoint, odd))) << odd;
}

// Lists keep what their screen shows, and numbers out of range make their row unreadable.
TEST_F(Protocol, RepliesAreBoundedWhereTheyAreUsed) {
    // Every generated row is valid, so only the caps can shorten the lists. The expression k % 196
    // + 1 keeps countries within 1 to 196: k = 195 gives 196 and k = 196 wraps to 1.
    json players = json::array(), countries = json::array(), games = json::array();
    for (int k = 1; k <= 10000; ++k) {
        players.push_back({k, "P", 1500, std::to_string(k), "NULL", 5});
        countries.push_back({k % 196 + 1, 1500});
        games.push_back({k, "Opp", 9, "1", "2024-06-01", 1, 12, 1100, 10, 1500, 900, 9, 1510, 1, 1,
                         12, "NULL", "8"});
    }
    EXPECT_EQ(readBoard(reply(wire::SelectLeaderboard::endpoint, players.dump()))->size(),
              BOARD_PAGE_ROWS);
    EXPECT_EQ(
        readCountryBoard(reply(wire::SelectLeaderboardCountry::endpoint, countries.dump()))->size(),
        COUNTRY_BOARD_ROWS);
    EXPECT_EQ(readGameList(reply(wire::SelectGame::endpoint, games.dump()))->size(),
              GAME_LIST_ROWS);

    struct Case {
        const char* row;
        BoardBounds bounds;
        bool kept;
    };
    // Only the upper limit of the value is changed. With it 10000 passes and 10001 does not, while
    // the default bounds let 999999999999999 through.
    const BoardBounds rating{.maxValue = MAX_RATING};
    // Places must be whole and at least 1, and 12147483647 is too large. The value
    // 1500.0000000000000000000001 is refused although a double would round it to 1500. Rows with
    // four columns are complete enough to be kept.
    const Case boards[] = {
        {R"([12147483647, "A", 1500, "1"])", {}, false},
        {R"([0, "A", 1500, "1"])", {}, false},
        {R"([2.5, "A", 1500, "1"])", {}, false},
        {R"([1000000000, "A", 1500, "1"])", {}, true},
        {R"([1, "A", 1e308, "1"])", {}, false},
        {R"([1, "A", 1e300, "1"])", {}, false},
        {R"([1, "A", 999999999999999, "1"])", {}, true},
        {R"([1, "A", 10001, "1"])", rating, false},
        {R"([1, "A", "10000", "1"])", rating, true},
        {R"([1, "A", -1, "1"])", {}, false},
        {R"([1, "A", "1500.0000000000000000000001", "1"])", {}, false},
        {R"([1, "A", "high", "1"])", {}, false},
        {R"([1, "A", 1500, "1234567890123456789012345678901"])", {}, false},
    };
    for (const Case& c : boards) {
        std::string body = std::string("[") + c.row + "]";
        EXPECT_EQ(readBoard(reply(wire::SelectLeaderboard::endpoint, body), c.bounds)->size(),
                  c.kept ? 1u : 0u)
            << c.row;
    }
    // The country board takes no bounds from its caller, yet it refuses 10001 by itself.
    for (const char* odd : {R"([[5, 1e308]])", R"([[5, -1]])", R"([[5, 10001]])"})
        EXPECT_TRUE(readCountryBoard(reply(wire::SelectLeaderboardCountry::endpoint, odd))->empty())
            << odd;
    // Each row is well formed except for one field: a huge number, a negative one, a rating of 1e9
    // or an id of 31 digits.
    for (const char* odd :
         {R"([[1, "A", 9, "1", "d", 1, 12, 1e308, 10, 1500, 900, 9, 1510, 1, 1]])",
          R"([[1, "A", 9, "1", "d", 1, 12, 1100, -1, 1500, 900, 9, 1510, 1, 1]])",
          R"([[1, "A", 9, "1", "d", 1, 12, 1100, 10, 1e9, 900, 9, 1510, 1, 1]])",
          R"([["1234567890123456789012345678901", "A", 9, "1", "d", 1, 12, 1100, 10, 1500, 900, 9,
              1510, 1, 1]])"}) {
        // Cuts the outer bracket and adds a closing element, turning [[...]] into [[...],[1]]. The
        // reader leaves out the last element, so without this the odd row would go unread and the
        // list would be empty whatever its numbers were.
        std::string body = std::string(odd).substr(0, std::string(odd).size() - 1) + ",[1]]";
        EXPECT_TRUE(readGameList(reply(wire::SelectGame::endpoint, body))->empty()) << odd;
    }
}

// This reader takes the raw text, not a classified reply. Unlike the boards, one short or odd row
// discards the good ones with it, so a caller never gets half a set.
TEST_F(Protocol, ServerParametersAreAllOrNothing) {
    std::optional<std::vector<ServerParameter>> rows = readServerParameters(R"([[1,"4"],[2,1]])");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].value, 4);
    for (const char* odd : {R"([[1,3],[2]])", R"([[1,3],"x"])", R"({"1":3})", "e1"})
        EXPECT_FALSE(readServerParameters(odd)) << odd;
}

// The check-user id after "e2" is trimmed; an empty or non-numeric one is no id.
TEST_F(Protocol, CheckUserReplyCarriesADigitId) {
    struct Case {
        std::string text;
        bool exists;
        std::optional<std::string> id;
    };
    // Whether the user exists depends only on the text starting with "e2": a leading blank makes
    // it false, while an unusable id such as "12 34" leaves it true without an id.
    const Case cases[] = {
        {"e2123456", true, "123456"},     {"e2 123456\r\n", true, "123456"},
        {"e2", true, std::nullopt},       {"e2abc", true, std::nullopt},
        {"e2 12 34", true, std::nullopt}, {"e1", false, std::nullopt},
        {" e2123", false, std::nullopt},  {"OK", false, std::nullopt},
    };
    for (const Case& c : cases) {
        CheckUserReply r = readCheckUserReply(c.text);
        EXPECT_EQ(r.exists, c.exists) << c.text;
        EXPECT_EQ(r.id, c.id) << c.text;
    }
}

// Writer and reader must agree on the format and keep the card order; a change to one needs the
// same change in the other.
TEST_F(Protocol, ChallengeShoeRoundTrips) {
    IdList<int> pile;
    for (int n : oneTo208()) pile.add(n);
    std::optional<std::vector<int>> shoe = readChallengeShoe(challengeShoeText(pile));
    ASSERT_TRUE(shoe);
    EXPECT_EQ(*shoe, oneTo208());
}

// The digest is HMAC-MD5 under MASTER_KEY of the password exactly as typed.
TEST_F(Protocol, PasswordDigestIsKeyedWithTheMasterKeySetting) {
    // This pair and the next are the standard HMAC-MD5 test vectors of RFC 2202, so they check the
    // algorithm independently of this code.
    overrideSetting(MASTER_KEY, "Jefe");
    EXPECT_EQ(passwordDigest("what do ya want for nothing?"), "75144961600475cfa439960616fd687e");
    // Sixteen raw bytes of 0x0b: the setting is used as the key byte for byte, not read as
    // hexadecimal text.
    overrideSetting(MASTER_KEY, std::string(16, '\x0b'));
    EXPECT_EQ(passwordDigest("Hi There"), "928fd291bb28a77fc48ff5b697f13e9c");
    overrideSetting(MASTER_KEY, "local-development-master-key");
    EXPECT_EQ(passwordDigest(" m\xC3\xA9 p\xC3\xA4ssw\xC3\xB6rd "),
              "61d7acea51dbea3514248bf616179dbe");
    // Without the outer blanks the digest differs, so trimming a password anywhere before this
    // call would stop it matching the digest its account was made with.
    EXPECT_NE(passwordDigest(" m\xC3\xA9 p\xC3\xA4ssw\xC3\xB6rd "),
              passwordDigest("m\xC3\xA9 p\xC3\xA4ssw\xC3\xB6rd"));
}

// Phones and tablets of one system share a code, and so do mac and linux.
TEST_F(Protocol, PlatformCodeOfEveryProfile) {
    const std::pair<const char*, int> cases[] = {
        {"android-phone", 1}, {"android-tablet", 1}, {"iphone", 2}, {"ipad", 2},
        {"winphone", 4},      {"mac", 16},           {"linux", 16}, {"windows", 32},
    };
    for (const auto& [profile, code] : cases) {
        // osCode takes no argument, so the profile has to be put into the global device first.
        device = classifyDevice(engine::profileNamed(profile)->info);
        EXPECT_EQ(osCode(), code) << profile;
    }
}

}  // namespace
}  // namespace bj
