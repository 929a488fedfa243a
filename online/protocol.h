#pragma once
// The game server as the app speaks it: one POST per operation of wire/operations.h to the address
// of its PHP_URL_ setting, a form body whose keys go in the operation's order with every value
// percent-encoded, and a plain-text reply that is "OK", an error code "e1".."e6", or a JSON array
// of rows whose fields are known by position. The readers below check every row before they read
// it: a row that is no array, is too short or has text where a number belongs is skipped (lists) or
// makes the reply unreadable (single answers), and nothing is indexed past an end.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ids.h"
#include "app/records.h"
#include "engine/network.h"
#include "wire/operations.h"

namespace bj {

// The address a request of the operation goes to, as the settings give it (https stays https).
std::string serverAddress(const wire::Endpoint& endpoint);

// An absent country or social-network id goes on the wire as "NULL".
std::string valueOrNull(const std::string& value);

enum class ReplyForm { TransportError, Ok, ErrorCode, Rows, Unreadable };

struct ServerReply {
    ReplyForm form = ReplyForm::Unreadable;
    long status = 0;   // the HTTP status of a reply that arrived
    std::string text;  // the reply as it arrived (empty after a transport error)
    // The session proof the reply carried (X-Session), when it is one the app can send back:
    // 16 to 256 characters of letters, digits, '-', '_', '.', '~', '+', '/' and '='.
    std::string session;
    std::string code;     // "e1".."e6" when form is ErrorCode
    nlohmann::json rows;  // the decoded array when form is Rows
};

// "OK" after trimming; then the operation's own codes (exactly, or trimmed where it says so);
// then the whole reply as JSON, an array being Rows and anything else Unreadable.
ServerReply classifyReply(const wire::Endpoint& endpoint, const engine::HttpResponse& response);

using ReplyHandler = std::function<void(const ServerReply&)>;
// Sends one request; the handler gets the classified reply on the loop thread. Every request but
// the account requests that log a player in carries the session proof of the player logged in,
// when there is one. Nothing here logs a body or a header: the account requests carry password
// digests, and the proof is a credential.
engine::RequestId postToServer(const wire::Endpoint& endpoint, const engine::Form& body,
                               ReplyHandler onReply);
template <class Op>
engine::RequestId postToServer(const Op& request, ReplyHandler onReply) {
    return postToServer(Op::endpoint, wire::body(request), std::move(onReply));
}

// ---------------------------------------------------------------- platform and password
// The platform number sent as `os`: Android 1, Apple 2, Windows Phone 4, Mac (and the Linux
// desktop, which behaves as the Mac) 16, Windows 32.
int osCode();
// HMAC-MD5 of the password exactly as typed, keyed with the MASTER_KEY setting: 32 lower-case
// hexadecimal digits, as the game server stores them.
std::string passwordDigest(const std::string& password);

// ---------------------------------------------------------------- field readers
// Field `position` (from 1) of a row; null past its end or when the row is no array.
const nlohmann::json* rowField(const nlohmann::json& row, std::size_t position);
// A JSON number, or a text that holds only a finite decimal number.
std::optional<double> numberValue(const nlohmann::json* value);
// A JSON text as it stands, a whole JSON number as its decimal digits; nothing for null, absent
// or anything else.
std::optional<std::string> textValue(const nlohmann::json* value);
// A country id from outside (a row, the session file): the id when it is one of the country
// table's ids, else COUNTRY_UNKNOWN. Absent or null is COUNTRY_UNKNOWN too.
int knownCountry(const nlohmann::json* value);
int knownCountry(const std::string& text);

// ---------------------------------------------------------------- rows
struct ChallengeGameRow {
    std::string gameID;
    std::string opponent;  // as shown (serverName)
    int status = 0;        // CHALLENGE_WAITING 0, DISCONNECTED 1..3, FINISHED 9
    std::string matchDate;
    int saw = 0;
    double ELO = 0;  // the rating change of the game as the joiner sees it
    double myScore = 0, myHands = 0, myELO = 0;
    double opponentScore = 0, opponentHands = 0, opponentELO = 0;
    int meWon = 0;  // CHALLENGE_WON 1, CHALLENGE_DRAW 3, else lost
    int isHost = 0;
    int opponentCountry = COUNTRY_UNKNOWN;
    std::optional<std::string> opponentFB_id;  // absent when there is none (null, "NULL")
    std::optional<std::string> opponentID;     // absent while nobody has joined
};

struct InsertGameReply {
    int isHost = 0;
    std::string gameID;  // the number as decimal text
    // The host's shoe when the player joined a waiting game (isHost other than 1).
    std::vector<int> deck;
};

struct LoginUserRow {
    std::string username;
    std::string id;
    std::optional<int> country;  // absent when the account has none
};

struct LoginReply {
    bool readable = false;
    std::optional<LoginUserRow> row;  // none: wrong user name or password
};

struct BoardRow {
    std::optional<double> no;  // the place; a row without one shows only its flag
    std::string name;          // as shown (serverName)
    std::string value;         // the board's measure as the server wrote it
    std::string id;
    // "0" (a custom account) is read as the row's id; "NULL" stays (a frame without a picture).
    std::optional<std::string> fbID;
    int country = COUNTRY_UNKNOWN;
};

struct CountryBoardRow {
    int country = COUNTRY_UNKNOWN;
    std::string ELO;  // as the server wrote it
};

struct EloRow {
    double ELO = 1500;
    std::string eloText = "1500";  // as the server wrote it
    double wins = 0, losses = 0, ties = 0, disconnects = 0;
    double promoCoins = 0;
};

struct CheckUserReply {
    bool exists = false;  // the reply begins with "e2"
    // The player id after "e2", trimmed; absent when it is empty or not all digits.
    std::optional<std::string> id;
};

inline constexpr int CHALLENGE_SHOE_CARDS = 208;

// What a reply may make the app hold and show. A list keeps at most the rows its screen shows
// (the rest of the reply is ignored), and a number outside its range makes its row unreadable:
// a hostile or broken server can neither grow the app without bound nor have it show, store or
// credit an impossible value.
inline constexpr std::size_t BOARD_PAGE_ROWS = 20;      // Top 20, My position, a top five
inline constexpr std::size_t GAME_LIST_ROWS = 100;      // the lobby's games
inline constexpr std::size_t COUNTRY_BOARD_ROWS = 197;  // one per country of the table
inline constexpr double MAX_PLACE = 1e9;                // board places from 1
inline constexpr double MAX_RATING = 10000;             // ELO ratings, from 0
inline constexpr double MAX_BOARD_VALUE = 1e15;         // best bankrolls and points, from 0
inline constexpr double MAX_SCORE = 1e12;               // a challenge's final score, either sign
inline constexpr double MAX_COUNT = 1e9;                // hands, wins, losses, ties, disconnects
inline constexpr double MAX_PROMO_COINS = 100000;       // shop coins granted at one time
inline constexpr std::size_t MAX_NUMBER_TEXT = 24;      // a number shown as the server wrote it
inline constexpr std::size_t MAX_ID_TEXT = 30;          // player and game ids
inline constexpr double MAX_GAME_ID = 1e15;             // a game id sent as a number

// How a board's rows are bounded: how many are kept and the range of their values.
struct BoardBounds {
    std::size_t maxRows = BOARD_PAGE_ROWS;
    double maxValue = MAX_BOARD_VALUE;
};

// Elements 1..n-1 of a game-list reply (the last is no game); rows that do not read are skipped,
// and the first GAME_LIST_ROWS that do are kept.
std::optional<std::vector<ChallengeGameRow>> readGameList(const ServerReply& reply);
std::optional<ChallengeGameRow> readChallengeGameRow(const nlohmann::json& row);
// Nothing when the reply is no array, its first two elements are no numbers, or a joiner's shoe
// is not a permutation of 1..208.
std::optional<InsertGameReply> readInsertGameReply(const ServerReply& reply);
// A row needs a non-empty text name and an id: a null or empty name never logs anyone in.
LoginReply readLoginReply(const ServerReply& reply);
// A row needs a place (or none at all) that is a whole number from 1 to MAX_PLACE and a value
// from 0 to the bounds' maxValue written in at most MAX_NUMBER_TEXT characters.
std::optional<std::vector<BoardRow>> readBoard(const ServerReply& reply, BoardBounds bounds = {});
// A row's ELO is a rating (0..MAX_RATING) written in at most MAX_NUMBER_TEXT characters; the
// first COUNTRY_BOARD_ROWS rows that read are kept.
std::optional<std::vector<CountryBoardRow>> readCountryBoard(const ServerReply& reply);
// "[]" is a player without games (1500 and zero counts); a first row that does not read (a
// rating or a count out of range among it) makes the reply unreadable. Promo coins that are no
// whole number from 1 to MAX_PROMO_COINS are none.
std::optional<EloRow> readEloReply(const ServerReply& reply);
// Every row must be [id, value] of two numbers, or the reply is not used at all.
std::optional<std::vector<ServerParameter>> readServerParameters(const std::string& body);
CheckUserReply readCheckUserReply(const std::string& text);

// The shoe as the JSON text sent in `deck`: the card numbers of the pile in dealing order.
std::string challengeShoeText(const IdList<int>& pile);
// A challengeShoe: exactly the numbers 1..208, each once; nothing for anything else.
std::optional<std::vector<int>> readChallengeShoe(const std::string& text);

}  // namespace bj
