/*
 * Carries requests to the server and turns its answers into checked records. postToServer() sends
 * a form, classifyReply() sorts the answer into one of the reply forms, and most readers accept
 * only the form with rows. They fetch fields through rowField(), whose positions count from 1 and
 * which gives null for a missing field; the value helpers take that null as no value. A bad row is
 * left out of the game list and the boards, whereas a login, a new game, a rating or the server
 * parameters are refused as a whole.
 */
#include "online/protocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "app/names.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "common/utils.h"
#include "engine/crypto.h"

namespace bj {
namespace {

using nlohmann::json;

// The whole text must be a number once the blanks around it are trimmed: " 12 " is 12, while
// "12abc" and "" are nothing. from_chars ignores the locale but accepts "inf" and "nan", hence the
// test for a finite value.
std::optional<double> parseNumber(const std::string& raw) {
    std::string text = trim(raw);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A whole number that fits an int (statuses, flags, counts).
std::optional<int> wholeInt(const json* value) {
    std::optional<double> number = numberValue(value);
    // The limit of 2e9 lies below the largest 32-bit int, so the cast below cannot overflow. The
    // fraction is judged by value, and "3.0" passes as 3.
    if (!number || std::floor(*number) != *number || std::fabs(*number) > 2e9) return std::nullopt;
    return static_cast<int>(*number);
}

// Fixed notation with no decimals keeps an id free of exponents and points. A number too long for
// the buffer gives an empty text.
std::string wholeText(double number) {
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 0);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The text of a name field: a JSON text, or "" for null or absent; nothing for anything else.
std::optional<std::string> nameValue(const json* value) {
    if (!value || value->is_null()) return std::string();
    if (!value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// An id that is no id: absent, null, empty, or the "NULL" the app itself sends for none.
bool isNoId(const std::optional<std::string>& id) { return !id || id->empty() || *id == "NULL"; }

// With exceptions off, broken text yields a value that is neither an array nor anything else
// usable, so the callers' is_array() tests catch it.
json decode(const std::string& text) { return json::parse(text, nullptr, false); }

bool isSessionText(const std::string& text) {
    constexpr std::size_t SHORTEST = 16, LONGEST = 256;
    return text.size() >= SHORTEST && text.size() <= LONGEST &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+' ||
                      c == '/' || c == '=';
           });
}

// A number within [low, high]; whole says it must have no fraction.
std::optional<double> numberIn(const json* value, double low, double high, bool whole = false) {
    std::optional<double> number = numberValue(value);
    if (!number || *number < low || *number > high) return std::nullopt;
    if (whole && std::floor(*number) != *number) return std::nullopt;
    return number;
}

// A number in range as the server wrote it, short enough to be shown.
std::optional<std::string> shownNumber(const json* value, double low, double high) {
    std::optional<std::string> text = textValue(value);
    // The server's own spelling is returned, so "1500.50" keeps its zero. A fraction must come as
    // text: textValue() gives nothing for a JSON number such as 12.5.
    if (!text || text->size() > MAX_NUMBER_TEXT || !numberIn(value, low, high)) return std::nullopt;
    return text;
}

}  // namespace

std::string serverAddress(const wire::Endpoint& endpoint) { return serverUrl(endpoint.addressKey); }

// The counterpart of isNoId(), which reads the same word as no id.
std::string valueOrNull(const std::string& value) { return value.empty() ? "NULL" : value; }

// The order matters: a transport error has no body to look at, "OK" and the error codes are plain
// words, and only what is left is tried as JSON. A text that fits none of these keeps the default
// form, with its status and text filled in.
ServerReply classifyReply(const wire::Endpoint& endpoint, const engine::HttpResponse& response) {
    ServerReply reply;
    if (response.isError) {
        reply.form = ReplyForm::TransportError;
        return reply;
    }
    reply.status = response.status;
    reply.text = response.body;
    // Taken before the text is examined, so a reply with an error code can bring a session too.
    if (std::string session = response.header(SESSION_HEADER); isSessionText(session))
        reply.session = session;
    if (trim(reply.text) == "OK") {
        reply.form = ReplyForm::Ok;
        return reply;
    }
    // An endpoint without codesTrimmed needs the exact text: a line break after "e3" then keeps it
    // from being a code. "OK" is trimmed for all endpoints.
    std::string candidate = endpoint.codesTrimmed ? trim(reply.text) : reply.text;
    // Codes run from e1 up to the endpoint's last one. With lastErrorCode 3, "e4" is no code, and
    // with 0 there are none.
    for (int n = 1; n <= endpoint.lastErrorCode; ++n) {
        if (candidate == "e" + std::to_string(n)) {
            reply.form = ReplyForm::ErrorCode;
            reply.code = candidate;
            return reply;
        }
    }
    json rows = decode(reply.text);
    if (rows.is_array()) {
        reply.form = ReplyForm::Rows;
        reply.rows = std::move(rows);
    }
    return reply;
}

engine::RequestId postToServer(const wire::Endpoint& endpoint, const engine::Form& body,
                               ReplyHandler onReply) {
    engine::RequestOptions options;
    // A request that logs in goes out without the session headers.
    if (!endpoint.logsIn) options.headers = sessionHeaders(me.id);
    // The endpoint is copied into the handler, because the answer comes after this call has
    // returned. An empty onReply is allowed, and the answer is then dropped.
    return engine::httpPostForm(
        serverAddress(endpoint), body,
        [endpoint, onReply = std::move(onReply)](const engine::HttpResponse& response) {
            if (onReply) onReply(classifyReply(endpoint, response));
        },
        options);
}

int osCode() {
    if (device.isAndroid) return 1;
    if (device.isApple) return 2;
    // Tested ahead of isWindows, so a device with both flags set counts as the phone.
    if (device.isWindowsPhone) return 4;
    if (device.isWindows) return 32;
    return 16;  // the Mac, and the Linux desktop that behaves as it does
}

// The digest depends on the key setting as well as on the password, so a changed setting gives
// other digests for the same passwords.
std::string passwordDigest(const std::string& password) {
    return engine::hmacMd5Hex(setting(MASTER_KEY), password);
}

// Position 1 is the first element. The pointer leads into the row and is good only as long as the
// row is. Null stands for a position out of range and for a row that is no array.
const json* rowField(const json& row, std::size_t position) {
    if (!row.is_array() || position < 1 || position > row.size()) return nullptr;
    return &row[position - 1];
}

// The server may send a number as JSON or as text: 1500 and "1500" read alike. Null, true or false
// and nested values give nothing.
std::optional<double> numberValue(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) {
        double number = value->get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value->is_string()) return parseNumber(value->get<std::string>());
    return std::nullopt;
}

std::optional<std::string> textValue(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // Whole numbers are written out without a detour through double, so long ids keep all their
    // digits.
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float()) {
        double number = value->get<double>();
        // A whole number that came in floating form is written as an integer: 1e5 becomes
        // "100000". Fractions are refused, as they cannot be ids.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1e17)
            return wholeText(number);
    }
    return std::nullopt;
}

// The result is either an id that countryName holds or COUNTRY_UNKNOWN.
int knownCountry(const json* value) {
    std::optional<int> id = wholeInt(value);
    if (!id) return COUNTRY_UNKNOWN;
    return countryName.contains(*id) ? *id : COUNTRY_UNKNOWN;
}

int knownCountry(const std::string& text) {
    // Wrapping the text as a JSON value puts it through the same rules as a field of a reply.
    json value = text;
    return knownCountry(&value);
}

std::optional<ChallengeGameRow> readChallengeGameRow(const json& row) {
    if (!row.is_array()) return std::nullopt;
    auto field = [&](std::size_t position) { return rowField(row, position); };
    ChallengeGameRow game;
    std::optional<std::string> gameID = textValue(field(1));
    std::optional<std::string> opponent = nameValue(field(2));
    std::optional<std::string> matchDate = textValue(field(5));
    // The id and the date must be there, while the opponent's name may be null or absent and is
    // then empty.
    if (!gameID || gameID->empty() || gameID->size() > MAX_ID_TEXT || !opponent || !matchDate)
        return std::nullopt;
    game.gameID = *gameID;
    game.opponent = serverName(*opponent);
    game.matchDate = *matchDate;

    std::optional<int> status = wholeInt(field(3)), saw = wholeInt(field(6)),
                       meWon = wholeInt(field(14)), isHost = wholeInt(field(15));
    if (!status || !saw || !meWon || !isHost) return std::nullopt;
    game.status = *status;
    game.saw = *saw;
    game.meWon = *meWon;
    game.isHost = *isHost;

    struct NumberField {
        std::size_t position;
        double ChallengeGameRow::*member;
        double low, high;
    };
    static const NumberField numbers[] = {
        {7, &ChallengeGameRow::ELO, -MAX_RATING, MAX_RATING},
        {8, &ChallengeGameRow::myScore, -MAX_SCORE, MAX_SCORE},
        {9, &ChallengeGameRow::myHands, 0, MAX_COUNT},
        {10, &ChallengeGameRow::myELO, 0, MAX_RATING},
        {11, &ChallengeGameRow::opponentScore, -MAX_SCORE, MAX_SCORE},
        {12, &ChallengeGameRow::opponentHands, 0, MAX_COUNT},
        {13, &ChallengeGameRow::opponentELO, 0, MAX_RATING},
    };
    // Each of these numbers is required, and one that is missing or out of its range costs the
    // whole row. A new field needs only a line in the table above.
    for (const NumberField& n : numbers) {
        std::optional<double> number = numberIn(field(n.position), n.low, n.high);
        if (!number) return std::nullopt;
        game.*n.member = *number;
    }
    // An unknown country or a missing social id does not cost the row; it only leaves that detail
    // unset.
    game.opponentCountry = knownCountry(field(16));
    std::optional<std::string> fbID = textValue(field(17));
    if (!isNoId(fbID)) game.opponentFB_id = fbID;
    std::optional<std::string> opponentID = textValue(field(18));
    // An overlong id drops the row instead of being cut, since a shortened id would be a different
    // one.
    if (opponentID && opponentID->size() > MAX_ID_TEXT) return std::nullopt;
    if (!isNoId(opponentID)) game.opponentID = opponentID;
    return game;
}

std::optional<std::vector<ChallengeGameRow>> readGameList(const ServerReply& reply) {
    if (reply.form != ReplyForm::Rows) return std::nullopt;
    std::vector<ChallengeGameRow> games;
    // The last element of the reply is not read as a game, so three elements give two games at
    // most. Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping round.
    // Rows that fail do not count towards the limit.
    for (std::size_t i = 0; i + 1 < reply.rows.size() && games.size() < GAME_LIST_ROWS; ++i)
        if (std::optional<ChallengeGameRow> game = readChallengeGameRow(reply.rows[i]))
            games.push_back(std::move(*game));
    return games;
}

std::optional<InsertGameReply> readInsertGameReply(const ServerReply& reply) {
    if (reply.form != ReplyForm::Rows) return std::nullopt;
    // This reply is one flat list, so the fields are taken from rows itself and not from its first
    // element.
    std::optional<int> isHost = wholeInt(rowField(reply.rows, 1));
    std::optional<double> gameID = numberValue(rowField(reply.rows, 2));
    if (!isHost || !gameID || std::floor(*gameID) != *gameID || *gameID < 0 ||
        *gameID > MAX_GAME_ID)
        return std::nullopt;
    InsertGameReply game{*isHost, wholeText(*gameID), {}};
    if (game.gameID.empty()) return std::nullopt;
    // Whoever does not host must get the shoe with the reply, and without a readable one the game
    // is refused. For the host the deck stays empty.
    if (game.isHost != 1) {
        const json* deck = rowField(reply.rows, 3);
        if (!deck || !deck->is_string()) return std::nullopt;
        std::optional<std::vector<int>> shoe = readChallengeShoe(deck->get<std::string>());
        if (!shoe) return std::nullopt;
        game.deck = std::move(*shoe);
    }
    return game;
}

LoginReply readLoginReply(const ServerReply& reply) {
    if (reply.form != ReplyForm::Rows) return {};
    // An empty list is a readable answer that names no user, unlike the {} returned for replies
    // that cannot be read.
    if (reply.rows.empty()) return {true, std::nullopt};
    const json& row = reply.rows[0];
    std::optional<std::string> name = nameValue(rowField(row, 1));
    std::optional<std::string> id = textValue(rowField(row, 2));
    if (!row.is_array() || !name || trim(*name).empty() || isNoId(id)) return {};
    LoginUserRow user{*name, *id, std::nullopt};
    const json* country = rowField(row, 3);
    // A missing or null country stays unset, while one that is sent but not in the table becomes
    // COUNTRY_UNKNOWN.
    if (country && !country->is_null()) user.country = knownCountry(country);
    return {true, user};
}

std::optional<std::vector<BoardRow>> readBoard(const ServerReply& reply, BoardBounds bounds) {
    if (reply.form != ReplyForm::Rows) return std::nullopt;
    std::vector<BoardRow> rows;
    for (const json& row : reply.rows) {
        if (rows.size() >= bounds.maxRows) break;
        std::optional<std::string> name = nameValue(rowField(row, 2));
        std::optional<std::string> value = shownNumber(rowField(row, 3), 0, bounds.maxValue);
        std::optional<std::string> id = textValue(rowField(row, 4));
        if (!row.is_array() || !name || !value || !id || id->size() > MAX_ID_TEXT) continue;
        const json* place = rowField(row, 1);
        std::optional<double> no = numberIn(place, 1, MAX_PLACE, true);
        // No place at all is allowed and leaves no empty; a place that is sent but is not a whole
        // number in range drops the row.
        if (place && !place->is_null() && !no) continue;
        BoardRow board{no,  serverName(*name),           *value,
                       *id, textValue(rowField(row, 5)), knownCountry(rowField(row, 6))};
        // A social id of "0" says that the row's own id serves as one. The test for an empty text
        // follows, because the id taken over may itself be empty.
        if (board.fbID == "0") board.fbID = board.id;
        if (board.fbID && board.fbID->empty()) board.fbID.reset();
        rows.push_back(std::move(board));
    }
    return rows;
}

std::optional<std::vector<CountryBoardRow>> readCountryBoard(const ServerReply& reply) {
    if (reply.form != ReplyForm::Rows) return std::nullopt;
    std::vector<CountryBoardRow> rows;
    for (const json& row : reply.rows) {
        if (rows.size() >= COUNTRY_BOARD_ROWS) break;
        const json* country = rowField(row, 1);
        std::optional<std::string> elo = shownNumber(rowField(row, 2), 0, MAX_RATING);
        // The country must be a whole number, but it need not be in the table: such a row is kept
        // under COUNTRY_UNKNOWN.
        if (!wholeInt(country) || !elo) continue;
        rows.push_back({knownCountry(country), *elo});
    }
    return rows;
}

std::optional<EloRow> readEloReply(const ServerReply& reply) {
    if (reply.form != ReplyForm::Rows) return std::nullopt;
    EloRow elo;
    // An empty list counts as a valid answer and gives a record with its default values.
    if (reply.rows.empty()) return elo;
    const json& row = reply.rows[0];
    std::optional<double> rating = numberIn(rowField(row, 1), 0, MAX_RATING);
    std::optional<std::string> ratingText = textValue(rowField(row, 1));
    if (!rating) return std::nullopt;
    elo.ELO = *rating;
    // textValue() refuses a JSON fraction such as 1432.5, so its JSON spelling is used; a text too
    // long to show is replaced by the formatted number.
    elo.eloText = ratingText ? *ratingText : rowField(row, 1)->dump();
    if (elo.eloText.size() > MAX_NUMBER_TEXT) elo.eloText = numberString(*rating);
    double EloRow::*counts[] = {&EloRow::wins, &EloRow::losses, &EloRow::ties,
                                &EloRow::disconnects};
    // The four counts stand at positions 2 to 5, hence i + 2; position 6 is passed over.
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        std::optional<double> count = numberIn(rowField(row, i + 2), 0, MAX_COUNT, true);
        if (!count) return std::nullopt;
        elo.*counts[i] = *count;
    }
    // Promo coins are optional: missing, null, not a number or out of range means none.
    elo.promoCoins = numberIn(rowField(row, 7), 1, MAX_PROMO_COINS, true).value_or(0);
    return elo;
}

std::optional<std::vector<ServerParameter>> readServerParameters(const std::string& body) {
    json reply = decode(body);
    if (!reply.is_array()) return std::nullopt;
    std::vector<ServerParameter> rows;
    for (const json& row : reply) {
        // One row that is not a pair of numbers rejects the whole list, so parameters are never
        // taken over in part.
        if (!row.is_array() || row.size() != 2) return std::nullopt;
        std::optional<double> id = numberValue(rowField(row, 1));
        std::optional<double> value = numberValue(rowField(row, 2));
        if (!id || !value) return std::nullopt;
        rows.push_back({*id, *value});
    }
    return rows;
}

CheckUserReply readCheckUserReply(const std::string& text) {
    CheckUserReply reply;
    // The code and the id come in one text: "e2 417" gives exists with the id "417". When what
    // follows is not made of digits, the user still exists but has no id here.
    if (text.substr(0, 2) != "e2") return reply;
    reply.exists = true;
    std::string id = trim(text.substr(2));
    constexpr std::size_t MAX_ID_DIGITS = 30;
    bool digits = !id.empty() && id.size() <= MAX_ID_DIGITS &&
                  std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) reply.id = id;
    return reply;
}

// Writes the pile in its order as a JSON list, the form that readChallengeShoe() reads.
std::string challengeShoeText(const IdList<int>& pile) {
    json shoe = json::array();
    for (int number : pile) shoe.push_back(number);
    return shoe.dump();
}

std::optional<std::vector<int>> readChallengeShoe(const std::string& text) {
    json shoe = decode(text);
    if (!shoe.is_array() || shoe.size() != CHALLENGE_SHOE_CARDS) return std::nullopt;
    std::vector<int> numbers;
    std::vector<bool> seen(CHALLENGE_SHOE_CARDS + 1, false);
    for (const json& value : shoe) {
        if (!value.is_number_integer()) return std::nullopt;
        auto number = value.get<long long>();
        // The range is tested before the number is used as an index. As the count is exact and
        // repeats are refused, the list that passes holds each number from 1 to
        // CHALLENGE_SHOE_CARDS once.
        if (number < 1 || number > CHALLENGE_SHOE_CARDS || seen[number]) return std::nullopt;
        seen[number] = true;
        numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

}  // namespace bj
