// The loopback game server. What it decides where the protocol leaves the server's side open:
//
// Accounts
// - A player id is 1 to 30 digits (the app makes them from the clock, or uses the social id).
//   User names are 1 to 100 bytes, not only blanks, and compared byte for byte: "Bob" and "bob"
//   are two players, and a name is taken exactly as it was sent.
// - Creation answers "e1" for a missing or malformed field, "e2" when the name is taken and "e3"
//   when the id is. A country is 1 to 197 or "NULL"; "NULL" social ids and countries are stored
//   as none. The password digest is stored as sent and compared as sent.
// - Check-user answers "e2" followed by the player id when an account has that social id, else
//   "e1". The country update answers "e1" for an unknown player, "e2" for a country that is no
//   id; it stores the country and the platform code and ignores the name and social id sent.
//
// Games
// - Every player starts at a rating of 1500. A game records both players' ratings when they
//   enter it (the host when it opens, the joiner when it joins).
// - A new game joins the oldest waiting game (nobody joined yet, host not disconnected) whose
//   host is neither the player, nor the player's `oppNot`, nor avoids the player by the `oppNot`
//   the host sent; otherwise it opens a new game with the player as host and the shoe sent.
//   "e1" a missing player, "e2" an unknown player, "e3" a shoe that is not the numbers 1..208.
// - Scores and disconnects may come in any order and any number of times: the first one of a
//   player in a game counts, a repeat of it answers "OK", a score after a disconnect (or the
//   other way round) answers "e3"; "e1" missing or malformed fields, "e2" an unknown game or a
//   player who is not in it.
// - A disconnect costs the player who left 20 rating points and counts one disconnect at once.
// - Once both players are done: two scores exchange rating by ELO with K = 32 (a higher score
//   wins, equal scores draw) and count a win, a loss or a tie; a score against a disconnect is a
//   win for the scorer with no rating change; two disconnects change nothing more.
// - The game list shows a player's 50 newest games, newest first. Status 0 while the game is
//   open, 1 the host left, 2 the joiner left, 3 both left, 9 both scored. The ELO field is the
//   joiner's rating change for a scored game and 20 for a disconnected one. `meWon` is 1 won,
//   3 draw, 2 lost, 0 not decided yet. Field 4 holds the host's id. The list's last element is
//   [the number of games listed].
//
// Boards
// - The challenge board ranks players who finished or left at least one game by rating; the
//   bankroll and achievement boards rank the best value each player has sent with `score`.
//   Places follow the value, highest first, then the name. "My position" shows 20 places from
//   nine above the player's own (the first 20 when the player is not on the board).
//   `world` 0 keeps the player's country only. "e1" bad parameters, "e2" an unknown player where
//   one is needed, "e3" the country scope for a player without a country.
// - A country's rating is the mean rating of its five best rated players, rounded; countries
//   are ranked by it. A country's best players are its five best rated players. `world` is
//   accepted and not used by the country boards. "e1" a bad type, "e2" a bad country.
//
// Ratings, coins, parameters
// - The rating request answers "[]" for a player with no games, no disconnect and no coins
//   waiting, else one row [rating, wins, losses, ties, disconnects, games, promo coins]; "e1" for
//   an unknown player. Promo coins are granted by the operator (--grant-coins); collecting them
//   answers "OK" and sets them to 0.
// - Parameters start as [1, 3], [2, 1], [3, 2]; any `type` but 2 answers "e1".
//
// Any failure of the database answers "e6".
#include "server/game_server.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

#include <httplib.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "store/sqlite.h"

namespace bj::server {
namespace {

using nlohmann::json;

constexpr std::int64_t START_RATING = 1500;
constexpr double ELO_K = 32;
constexpr std::int64_t DISCONNECT_PENALTY = 20;
constexpr int SHOE_CARDS = 208;
constexpr int COUNTRY_COUNT = 197;
constexpr std::size_t MAX_ID_DIGITS = 30;
constexpr std::size_t MAX_NAME_BYTES = 100;
constexpr int GAME_LIST_LIMIT = 50;
constexpr int BOARD_ROWS = 20;
constexpr int ROWS_ABOVE_OWN = 9;
constexpr int COUNTRY_BEST = 5;

// A side's progress in a game.
constexpr int PLAYING = 0;
constexpr int SCORED = 1;
constexpr int LEFT = 2;

const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    pwd TEXT NOT NULL,
    fbID TEXT,
    country INTEGER,
    os INTEGER,
    elo INTEGER NOT NULL DEFAULT 1500,
    wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0,
    ties INTEGER NOT NULL DEFAULT 0,
    disconnects INTEGER NOT NULL DEFAULT 0,
    games INTEGER NOT NULL DEFAULT 0,
    promo_coins INTEGER NOT NULL DEFAULT 0,
    best_bankroll REAL,
    achievement_points REAL
);
CREATE INDEX IF NOT EXISTS players_fb ON players (fbID);
CREATE TABLE IF NOT EXISTS games (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    created TEXT NOT NULL,
    deck TEXT NOT NULL,
    host TEXT NOT NULL,
    host_avoid TEXT NOT NULL DEFAULT '',
    host_elo INTEGER NOT NULL,
    host_state INTEGER NOT NULL DEFAULT 0,
    host_score INTEGER,
    host_hands INTEGER,
    host_saw INTEGER NOT NULL DEFAULT 0,
    joiner TEXT,
    joiner_elo INTEGER,
    joiner_state INTEGER NOT NULL DEFAULT 0,
    joiner_score INTEGER,
    joiner_hands INTEGER,
    joiner_saw INTEGER NOT NULL DEFAULT 0,
    elo_change INTEGER NOT NULL DEFAULT 0,
    settled INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS games_host ON games (host);
CREATE INDEX IF NOT EXISTS games_joiner ON games (joiner);
CREATE TABLE IF NOT EXISTS parameters (id INTEGER PRIMARY KEY, value REAL NOT NULL);
INSERT OR IGNORE INTO parameters (id, value) VALUES (1, 3), (2, 1), (3, 2);
)sql";

bool isDigits(const std::string& text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// "NULL" or a country id 1..197; nothing for anything else.
struct CountryField {
    bool valid = false;
    std::optional<std::int64_t> id;
};
CountryField countryField(const std::string& text) {
    if (text == "NULL") return {true, std::nullopt};
    std::optional<std::int64_t> id = wholeNumber(text);
    if (!id || *id < 1 || *id > COUNTRY_COUNT) return {};
    return {true, id};
}

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// A stored value as JSON: null, a whole number, or a real.
json valueAt(const sql::Statement& row, int column) {
    if (row.type(column) == sql::ValueType::Null) return nullptr;
    if (row.type(column) == sql::ValueType::Integer) return row.integer(column);
    if (row.isNumber(column)) {
        double value = row.number(column);
        if (std::floor(value) == value && std::fabs(value) < 1e15)
            return static_cast<std::int64_t>(value);
        return value;
    }
    return row.text(column);
}

std::int64_t integerOr(const sql::Statement& row, int column, std::int64_t fallback) {
    return row.type(column) == sql::ValueType::Null ? fallback : row.integer(column);
}

std::optional<std::string> field(const Fields& fields, const std::string& key) {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

std::string fieldOrEmpty(const Fields& fields, const std::string& key) {
    return field(fields, key).value_or("");
}

}  // namespace

struct GameServer::Store {
    sql::Database db;

    explicit Store(const std::string& file) : db(sql::Database::openOrCreate(file)) {
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        exec(SCHEMA);
    }

    void exec(const char* script) {
        char* error = nullptr;
        if (sqlite3_exec(db.handle(), script, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "exec failed";
            sqlite3_free(error);
            throw sql::Error(message, SQLITE_ERROR);
        }
    }

    bool playerExists(const std::string& id) {
        sql::Statement q(db, "SELECT 1 FROM players WHERE id = ?1");
        q.bind(1, id);
        return q.step();
    }

    std::int64_t rating(const std::string& id) {
        sql::Statement q(db, "SELECT elo FROM players WHERE id = ?1");
        q.bind(1, id);
        return q.step() ? q.integer(0) : START_RATING;
    }

    // ------------------------------------------------------------ accounts
    std::string checkUser(const Fields& f) {
        std::string socialId = fieldOrEmpty(f, "id");
        if (socialId.empty() || socialId == "NULL") return "e1";
        sql::Statement q(db, "SELECT id FROM players WHERE fbID = ?1 ORDER BY rowid LIMIT 1");
        q.bind(1, socialId);
        return q.step() ? "e2" + q.text(0) : "e1";
    }

    std::string createUser(const Fields& f) {
        std::string id = fieldOrEmpty(f, "id"), name = fieldOrEmpty(f, "player1"),
                    pwd = fieldOrEmpty(f, "pwd"), fbID = fieldOrEmpty(f, "fbID");
        CountryField country = countryField(fieldOrEmpty(f, "country"));
        if (!isDigits(id, MAX_ID_DIGITS) || isBlank(name) || name.size() > MAX_NAME_BYTES ||
            pwd.empty() || !country.valid)
            return "e1";
        {
            sql::Statement q(db, "SELECT 1 FROM players WHERE name = ?1");
            q.bind(1, name);
            if (q.step()) return "e2";
        }
        if (playerExists(id)) return "e3";
        sql::Statement insert(
            db, "INSERT INTO players (id, name, pwd, fbID, country) VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, id).bind(2, name).bind(3, pwd);
        if (!fbID.empty() && fbID != "NULL") insert.bind(4, fbID);
        if (country.id) insert.bind(5, *country.id);
        insert.run();
        return "OK";
    }

    std::string loginUser(const Fields& f) {
        sql::Statement q(db, "SELECT name, id, country FROM players WHERE name = ?1 AND pwd = ?2");
        q.bind(1, fieldOrEmpty(f, "player1")).bind(2, fieldOrEmpty(f, "pwd"));
        json rows = json::array();
        if (q.step()) rows.push_back(json::array({q.text(0), q.text(1), valueAt(q, 2)}));
        return rows.dump();
    }

    std::string updateCountry(const Fields& f) {
        std::string id = fieldOrEmpty(f, "id");
        if (!playerExists(id)) return "e1";
        CountryField country = countryField(fieldOrEmpty(f, "country"));
        if (!country.valid) return "e2";
        sql::Statement update(db, "UPDATE players SET country = ?2, os = ?3 WHERE id = ?1");
        update.bind(1, id);
        if (country.id) update.bind(2, *country.id);
        if (std::optional<std::int64_t> os = wholeNumber(fieldOrEmpty(f, "os")))
            update.bind(3, *os);
        update.run();
        return "OK";
    }

    // ------------------------------------------------------------ games
    static bool isShoe(const std::string& text) {
        json shoe = json::parse(text, nullptr, false);
        if (!shoe.is_array() || shoe.size() != SHOE_CARDS) return false;
        std::vector<bool> seen(SHOE_CARDS + 1, false);
        for (const json& card : shoe) {
            if (!card.is_number_integer()) return false;
            auto n = card.get<std::int64_t>();
            if (n < 1 || n > SHOE_CARDS || seen[n]) return false;
            seen[n] = true;
        }
        return true;
    }

    std::string insertGame(const Fields& f) {
        std::string player = fieldOrEmpty(f, "player"), deck = fieldOrEmpty(f, "deck"),
                    avoid = fieldOrEmpty(f, "oppNot");
        if (player.empty()) return "e1";
        if (!playerExists(player)) return "e2";
        if (!isShoe(deck)) return "e3";
        sql::Transaction transaction(db);
        sql::Statement waiting(
            db,
            "SELECT id, deck FROM games WHERE joiner IS NULL AND host_state != ?1 "
            "AND host != ?2 AND host != ?3 AND host_avoid != ?2 "
            "ORDER BY id LIMIT 1");
        waiting.bind(1, LEFT).bind(2, player).bind(3, avoid);
        json reply;
        if (waiting.step()) {
            std::int64_t game = waiting.integer(0);
            std::string hostDeck = waiting.text(1);
            sql::Statement join(db, "UPDATE games SET joiner = ?2, joiner_elo = ?3 WHERE id = ?1");
            join.bind(1, game).bind(2, player).bind(3, rating(player)).run();
            reply = json::array({0, game, hostDeck});
        } else {
            sql::Statement open(db,
                                "INSERT INTO games (created, deck, host, host_avoid, host_elo) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)");
            open.bind(1, utcNow()).bind(2, deck).bind(3, player).bind(4, avoid);
            open.bind(5, rating(player)).run();
            reply = json::array({1, sqlite3_last_insert_rowid(db.handle()), ""});
        }
        transaction.commit();
        return reply.dump();
    }

    // Which side of the game the player is: "host", "joiner", or nothing.
    std::optional<std::string> sideOf(std::int64_t game, const std::string& player) {
        sql::Statement q(db, "SELECT host, joiner FROM games WHERE id = ?1");
        q.bind(1, game);
        if (!q.step()) return std::nullopt;
        if (q.text(0) == player) return "host";
        if (q.type(1) != sql::ValueType::Null && q.text(1) == player) return "joiner";
        return std::nullopt;
    }

    int stateOf(std::int64_t game, const std::string& side) {
        sql::Statement q(db, "SELECT " + side + "_state FROM games WHERE id = ?1");
        q.bind(1, game);
        return q.step() ? static_cast<int>(q.integer(0)) : PLAYING;
    }

    std::string scoreGame(const Fields& f) {
        std::optional<std::int64_t> game = wholeNumber(fieldOrEmpty(f, "id"));
        std::optional<std::int64_t> score = wholeNumber(fieldOrEmpty(f, "score"));
        std::optional<std::int64_t> hands = wholeNumber(fieldOrEmpty(f, "hands"));
        std::string player = fieldOrEmpty(f, "playerID");
        if (!game || !score || !hands || *hands < 0 || player.empty()) return "e1";
        sql::Transaction transaction(db);
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e2";
        int state = stateOf(*game, *side);
        if (state == LEFT) return "e3";
        if (state == PLAYING) {
            sql::Statement q(db, "UPDATE games SET " + *side + "_state = ?2, " + *side +
                                     "_score = ?3, " + *side + "_hands = ?4 WHERE id = ?1");
            q.bind(1, *game).bind(2, SCORED).bind(3, *score).bind(4, *hands).run();
            settle(*game);
        }
        transaction.commit();
        return "OK";
    }

    std::string discoGame(const Fields& f) {
        std::optional<std::int64_t> game = wholeNumber(fieldOrEmpty(f, "id"));
        std::string player = fieldOrEmpty(f, "player");
        if (!game || player.empty()) return "e1";
        sql::Transaction transaction(db);
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e2";
        int state = stateOf(*game, *side);
        if (state == SCORED) return "e3";
        if (state == PLAYING) {
            sql::Statement q(db, "UPDATE games SET " + *side + "_state = ?2 WHERE id = ?1");
            q.bind(1, *game).bind(2, LEFT).run();
            sql::Statement penalty(db,
                                   "UPDATE players SET elo = elo - ?2, disconnects = disconnects + "
                                   "1, games = games + 1 WHERE id = ?1");
            penalty.bind(1, player).bind(2, DISCONNECT_PENALTY).run();
            settle(*game);
        }
        transaction.commit();
        return "OK";
    }

    void record(const std::string& player, const char* column) {
        sql::Statement q(db, std::string("UPDATE players SET ") + column + " = " + column +
                                 " + 1, games = games + 1 WHERE id = ?1");
        q.bind(1, player).run();
    }

    // Both sides done: the outcome and the rating exchange, once.
    void settle(std::int64_t game) {
        sql::Statement q(db,
                         "SELECT host, joiner, host_state, joiner_state, host_score, joiner_score, "
                         "host_elo, joiner_elo, settled FROM games WHERE id = ?1");
        q.bind(1, game);
        if (!q.step() || q.type(1) == sql::ValueType::Null || q.integer(8) != 0) return;
        std::string host = q.text(0), joiner = q.text(1);
        int hostState = static_cast<int>(q.integer(2)),
            joinerState = static_cast<int>(q.integer(3));
        if (hostState == PLAYING || joinerState == PLAYING) return;
        std::int64_t change = 0;
        if (hostState == SCORED && joinerState == SCORED) {
            std::int64_t hostScore = q.integer(4), joinerScore = q.integer(5);
            double hostElo = static_cast<double>(q.integer(6));
            double joinerElo = static_cast<double>(integerOr(q, 7, START_RATING));
            double expected = 1.0 / (1.0 + std::pow(10.0, (hostElo - joinerElo) / 400.0));
            double result = joinerScore > hostScore ? 1.0 : joinerScore == hostScore ? 0.5 : 0.0;
            change = std::llround(ELO_K * (result - expected));
            sql::Statement rate(db, "UPDATE players SET elo = elo + ?2 WHERE id = ?1");
            rate.bind(1, joiner).bind(2, change).run();
            rate.bind(1, host).bind(2, -change).run();
            if (result == 0.5) {
                record(host, "ties");
                record(joiner, "ties");
            } else {
                record(result == 1.0 ? joiner : host, "wins");
                record(result == 1.0 ? host : joiner, "losses");
            }
        } else if (hostState == SCORED) {
            record(host, "wins");
        } else if (joinerState == SCORED) {
            record(joiner, "wins");
        }
        sql::Statement done(db, "UPDATE games SET settled = 1, elo_change = ?2 WHERE id = ?1");
        done.bind(1, game).bind(2, change).run();
    }

    std::string selectGame(const Fields& f) {
        std::string player = fieldOrEmpty(f, "player");
        if (player.empty()) return "e1";
        if (!playerExists(player)) return "e2";
        sql::Statement q(
            db,
            "SELECT g.id, g.host, g.host_state, g.joiner_state, g.created, g.host_saw, "
            "g.joiner_saw, g.elo_change, g.host_score, g.host_hands, g.host_elo, g.joiner_score, "
            "g.joiner_hands, g.joiner_elo, g.joiner, "
            "h.name, h.country, h.fbID, j.name, j.country, j.fbID "
            "FROM games g JOIN players h ON h.id = g.host LEFT JOIN players j ON j.id = g.joiner "
            "WHERE g.host = ?1 OR g.joiner = ?1 ORDER BY g.id DESC LIMIT ?2");
        q.bind(1, player).bind(2, GAME_LIST_LIMIT);
        json rows = json::array();
        while (q.step()) rows.push_back(gameRow(q, q.text(1) == player));
        rows.push_back(json::array({static_cast<std::int64_t>(rows.size())}));
        return rows.dump();
    }

    static json gameRow(const sql::Statement& q, bool isHost) {
        int hostState = static_cast<int>(q.integer(2)),
            joinerState = static_cast<int>(q.integer(3));
        bool joined = q.type(14) != sql::ValueType::Null;
        int status = (hostState == LEFT ? 1 : 0) + (joinerState == LEFT ? 2 : 0);
        if (status == 0 && hostState == SCORED && joinerState == SCORED) status = 9;
        int mine = isHost ? hostState : joinerState, theirs = isHost ? joinerState : hostState;
        // My columns and the opponent's: score, hands, rating before; then name, country, fbID.
        int me = isHost ? 8 : 11, them = isHost ? 11 : 8;
        int other = isHost ? 18 : 15;
        std::int64_t myScore = integerOr(q, me, 0), theirScore = integerOr(q, them, 0);
        int meWon = 0;
        if (status == 9) {
            meWon = myScore > theirScore ? 1 : myScore == theirScore ? 3 : 2;
        } else if (mine == LEFT) {
            meWon = 2;
        } else if (theirs == LEFT && mine == SCORED) {
            meWon = 1;
        }
        json opponentFb = joined ? valueAt(q, other + 2) : json(nullptr);
        if (opponentFb.is_null() && joined) opponentFb = "NULL";
        return json::array({
            q.integer(0),
            joined ? json(q.text(other)) : json(""),
            status,
            q.text(1),
            q.text(4),
            isHost ? q.integer(5) : q.integer(6),
            status == 9   ? q.integer(7)
            : status != 0 ? DISCONNECT_PENALTY
                          : 0,
            myScore,
            integerOr(q, me + 1, 0),
            integerOr(q, me + 2, START_RATING),
            theirScore,
            integerOr(q, them + 1, 0),
            joined ? integerOr(q, them + 2, START_RATING) : 0,
            meWon,
            isHost ? 1 : 0,
            joined ? valueAt(q, other + 1) : json(nullptr),
            opponentFb,
            joined ? json(isHost ? q.text(14) : q.text(1)) : json(nullptr),
        });
    }

    std::string updateGameSeen(const Fields& f) {
        std::optional<std::int64_t> game = wholeNumber(fieldOrEmpty(f, "id"));
        std::string player = fieldOrEmpty(f, "playerID");
        if (!game) return "e1";
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e1";
        sql::Statement q(db, "UPDATE games SET " + *side + "_saw = 1 WHERE id = ?1");
        q.bind(1, *game).run();
        return "OK";
    }

    // ------------------------------------------------------------ boards
    struct Ranked {
        std::string id, name;
        json value, fbID, country;
    };

    // The players on a board, best first. value is the SQL of the measure.
    std::vector<Ranked> ranking(const std::string& value, const std::string& onBoard,
                                std::optional<std::int64_t> country) {
        std::string sql = "SELECT id, name, " + value + ", fbID, country FROM players WHERE " +
                          onBoard + (country ? " AND country = ?1" : "") + " ORDER BY " + value +
                          " DESC, name ASC";
        sql::Statement q(db, sql);
        if (country) q.bind(1, *country);
        std::vector<Ranked> rows;
        while (q.step()) {
            json fb = valueAt(q, 3);
            rows.push_back({q.text(0), q.text(1), valueAt(q, 2), fb.is_null() ? json("0") : fb,
                            valueAt(q, 4)});
        }
        return rows;
    }

    static json boardRows(const std::vector<Ranked>& rows, std::size_t first, std::size_t count) {
        json out = json::array();
        for (std::size_t i = first; i < rows.size() && i < first + count; ++i) {
            const Ranked& r = rows[i];
            out.push_back(json::array(
                {static_cast<std::int64_t>(i + 1), r.name, r.value, r.id, r.fbID, r.country}));
        }
        return out;
    }

    std::optional<std::int64_t> countryOf(const std::string& player) {
        sql::Statement q(db, "SELECT country FROM players WHERE id = ?1");
        q.bind(1, player);
        if (!q.step() || q.type(0) == sql::ValueType::Null) return std::nullopt;
        return q.integer(0);
    }

    std::string selectLeaderboard(const Fields& f) {
        std::optional<std::int64_t> type = wholeNumber(fieldOrEmpty(f, "type"));
        std::optional<std::int64_t> board = wholeNumber(fieldOrEmpty(f, "leaderboardID"));
        std::optional<std::int64_t> world = wholeNumber(fieldOrEmpty(f, "world"));
        std::string player = fieldOrEmpty(f, "player");
        if (!type || *type < 1 || *type > 2 || !board || *board < 1 || *board > 3 || !world ||
            *world < 0 || *world > 1)
            return "e1";
        bool known = playerExists(player);
        if (!known && (*type == 2 || *world == 0)) return "e2";
        static const char* const measures[] = {"", "elo", "best_bankroll", "achievement_points"};
        std::string measure = measures[*board];
        if (std::optional<std::string> sent = field(f, "score"); sent && known && *board != 1) {
            std::optional<double> score = number(*sent);
            if (!score) return "e1";
            sql::Statement q(db, "UPDATE players SET " + measure + " = MAX(COALESCE(" + measure +
                                     ", ?2), ?2) WHERE id = ?1");
            q.bind(1, player).bind(2, *score).run();
        }
        std::optional<std::int64_t> country;
        if (*world == 0) {
            country = countryOf(player);
            if (!country) return "e3";
        }
        std::string onBoard = *board == 1 ? "games > 0" : measure + " IS NOT NULL";
        std::vector<Ranked> rows = ranking(measure, onBoard, country);
        std::size_t first = 0;
        if (*type == 2) {
            auto own = std::find_if(rows.begin(), rows.end(),
                                    [&](const Ranked& r) { return r.id == player; });
            if (own != rows.end())
                first = static_cast<std::size_t>(
                    std::max<std::ptrdiff_t>(0, own - rows.begin() - ROWS_ABOVE_OWN));
        }
        return boardRows(rows, first, BOARD_ROWS).dump();
    }

    std::string selectLeaderboardCountry(const Fields& f) {
        std::optional<std::int64_t> type = wholeNumber(fieldOrEmpty(f, "type"));
        std::optional<std::int64_t> country = wholeNumber(fieldOrEmpty(f, "country"));
        if (!type || *type < 1 || *type > 2) return "e1";
        if (*type == 1) {
            if (!country || *country < 1 || *country > COUNTRY_COUNT) return "e2";
            return boardRows(ranking("elo", "games > 0", country), 0, COUNTRY_BEST).dump();
        }
        sql::Statement q(db,
                         "SELECT country, elo FROM players WHERE games > 0 AND country IS NOT NULL "
                         "AND country != ?1 ORDER BY country, elo DESC");
        q.bind(1, COUNTRY_COUNT);
        std::map<std::int64_t, std::vector<std::int64_t>> best;
        while (q.step()) {
            auto& ratings = best[q.integer(0)];
            if (ratings.size() < COUNTRY_BEST) ratings.push_back(q.integer(1));
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> countries;
        for (const auto& [id, ratings] : best) {
            double sum = 0;
            for (std::int64_t r : ratings) sum += static_cast<double>(r);
            countries.emplace_back(id, std::llround(sum / static_cast<double>(ratings.size())));
        }
        std::stable_sort(countries.begin(), countries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        json rows = json::array();
        for (const auto& [id, elo] : countries) rows.push_back(json::array({id, elo}));
        return rows.dump();
    }

    // ------------------------------------------------------------ rating, coins, parameters
    std::string elo(const Fields& f) {
        sql::Statement q(db,
                         "SELECT elo, wins, losses, ties, disconnects, games, promo_coins FROM "
                         "players WHERE id = ?1");
        q.bind(1, fieldOrEmpty(f, "id"));
        if (!q.step()) return "e1";
        if (q.integer(5) == 0 && q.integer(4) == 0 && q.integer(6) == 0) return "[]";
        json row = json::array();
        for (int c = 0; c < 7; ++c) row.push_back(q.integer(c));
        return json::array({row}).dump();
    }

    std::string updateCoins(const Fields& f) {
        std::string player = fieldOrEmpty(f, "playerID");
        if (!playerExists(player)) return "e1";
        sql::Statement q(db, "UPDATE players SET promo_coins = 0 WHERE id = ?1");
        q.bind(1, player).run();
        return "OK";
    }

    using Handler = std::string (Store::*)(const Fields&);
    static const std::map<std::string, Handler>& routes() {
        static const std::map<std::string, Handler> table = {
            {"/checkUser.php", &Store::checkUser},
            {"/createUser.php", &Store::createUser},
            {"/loginUser.php", &Store::loginUser},
            {"/updateCountry2.php", &Store::updateCountry},
            {"/selectGame.php", &Store::selectGame},
            {"/insertGame.php", &Store::insertGame},
            {"/scoreGame.php", &Store::scoreGame},
            {"/discoGame.php", &Store::discoGame},
            {"/updateGameSeen.php", &Store::updateGameSeen},
            {"/selectLeaderboard.php", &Store::selectLeaderboard},
            {"/selectLeaderboardCountry.php", &Store::selectLeaderboardCountry},
            {"/elo.php", &Store::elo},
            {"/updateCoins.php", &Store::updateCoins},
            {"/getParams.php", &Store::getParams},
        };
        return table;
    }

    std::string getParams(const Fields& f) {
        if (fieldOrEmpty(f, "type") != "2") return "e1";
        sql::Statement q(db, "SELECT id, value FROM parameters ORDER BY id");
        json rows = json::array();
        while (q.step()) rows.push_back(json::array({valueAt(q, 0), valueAt(q, 1)}));
        return rows.dump();
    }
};

GameServer::GameServer(const std::string& databaseFile, bool keepAlive)
    : store_(std::make_unique<Store>(databaseFile)), http_(std::make_unique<httplib::Server>()) {
    if (!keepAlive) http_->set_keep_alive_max_count(1);
    // Replies are small: each goes out at once instead of waiting on the client's delayed ack.
    http_->set_tcp_nodelay(true);
    constexpr std::size_t MAX_BODY_BYTES = 1 << 20;
    http_->set_payload_max_length(MAX_BODY_BYTES);
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        httplib::Params params;
        httplib::detail::parse_query_text(request.body, params);
        Fields fields;
        for (const auto& [key, value] : params) fields.emplace(key, value);  // the first counts
        std::unique_ptr<std::string> reply = answer(request.path, fields);
        if (!reply) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.set_content(*reply, "text/plain; charset=utf-8");
    });
}

GameServer::~GameServer() { stop(); }

int GameServer::bind(int port) {
    const std::string host = "127.0.0.1";
    port_ =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    return port_;
}

void GameServer::run() { http_->listen_after_bind(); }

void GameServer::start() {
    thread_ = std::thread([this] { run(); });
    // A stop() that came before the listener ran would be lost and leave the thread waiting.
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop() {
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

std::unique_ptr<std::string> GameServer::answer(const std::string& path, const Fields& fields) {
    auto it = Store::routes().find(path);
    if (it == Store::routes().end()) return nullptr;
    std::lock_guard lock(mutex_);
    try {
        return std::make_unique<std::string>((store_.get()->*(it->second))(fields));
    } catch (const std::exception&) {
        return std::make_unique<std::string>("e6");
    }
}

bool GameServer::grantCoins(const std::string& playerId, std::int64_t coins) {
    std::lock_guard lock(mutex_);
    if (!store_->playerExists(playerId)) return false;
    sql::Statement q(store_->db, "UPDATE players SET promo_coins = promo_coins + ?2 WHERE id = ?1");
    q.bind(1, playerId).bind(2, coins).run();
    return true;
}

}  // namespace bj::server
