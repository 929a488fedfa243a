// The loopback game server. What it decides where the protocol leaves the server's side open:
//
// Accounts
// - A player id is 1 to 30 digits (the app makes them from the clock, or uses the social id).
//   User names are 1 to 100 bytes of valid UTF-8 without control characters, not only blanks,
//   and compared byte for byte: "Bob" and "bob" are two players, and a name is taken exactly as
//   it was sent. A password digest is 1 to 128 bytes, a social id at most 64.
// - Creation answers "e1" for a missing or malformed field, "e2" when the name is taken and "e3"
//   when the id is. A country is 1 to 197 or "NULL"; "NULL" social ids and countries are stored
//   as none. The password digest is stored only as a salted PBKDF2-HMAC-SHA256 of it; a row
//   still holding the digest as sent (an older server's) is upgraded at its next login.
// - Check-user answers "e2" followed by the player id when an account has that social id, else
//   "e1". The country update answers "e1" for an unknown player, "e2" for a country that is no
//   id; it stores the country and the platform code (one of the protocol's osCodes, else none)
//   and ignores the name and social id sent.
//
// Sessions
// - A successful login, account creation and social-network check (the check-user "e2") answer
//   with the header X-Session: a new random secret of 256 bits as 64 hexadecimal digits. The
//   server keeps only its SHA-256, and the five newest per player.
// - A request that changes a player's state or reads what is the player's alone (country, game
//   list, game start, score, disconnect, seen, a board value sent with `score`, the rating,
//   the coins) counts only when its X-Session header is a secret issued to the player it names;
//   otherwise it is answered as for an unknown player: "e2" for the game list, game start,
//   score, disconnect and board, "e1" for the country, seen, rating and coins.
//
// Games
// - Every player starts at a rating of 1500. A game records both players' ratings when they
//   enter it (the host when it opens, the joiner when it joins).
// - A new game joins the oldest waiting game (nobody joined yet, host not disconnected) whose
//   host is neither the player, nor the player's `oppNot`, nor avoids the player by the `oppNot`
//   the host sent; otherwise it opens a new game with the player as host and the shoe sent.
//   "e1" a missing player or an `oppNot` that is no player id, "e2" an unknown player, "e3" a
//   shoe that is not the numbers 1..208.
// - A score is whole numbers a challenge can reach: 0 to 180 hands (one a second of its clock),
//   and a score (the final bankroll plus 5 per hand) of at least 5 per hand and at most the
//   1,000 the challenge starts with plus 2,005 per hand (a hundredfold win at the challenge's
//   bet limit of 20, more than any hand pays, and the hand bonus); anything else answers "e1".
// - Scores and disconnects may come in any order and any number of times: the first one of a
//   player in a game counts, a repeat of it answers "OK", a different score after it, a score
//   after a disconnect or a disconnect after a score answers "e3"; "e1" missing or malformed
//   fields, "e2" an unknown game or a player who is not in it.
// - A side that has sent neither a score nor a disconnect 10 minutes after the 180 s challenge
//   clock of its game start could have run out has left: the server settles it as that side's
//   disconnect, when a game request next comes.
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
//   bankroll and achievement boards rank the best value each player has sent with `score`
//   (a bankroll of 0 to 10^12, achievement points of 0 to 10^6; "e1" for any other).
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
//   an unknown player. Promo coins are granted by the operator (--grant-coins, 1 to 10^9 at a
//   time); collecting them answers "OK" and sets them to 0.
// - Parameters start as [1, 3], [2, 1], [3, 2]; any `type` but 2 answers "e1".
//
// Replies never fail on stored bytes: text that is not valid UTF-8 goes out with U+FFFD in
// place of its bad bytes. Any failure of the database answers "e6".
//
// Board pages, country boards and parameters are read on read-only connections of their own,
// beside the one connection that writes, so they never wait for a write.
//
// Connections: each is served on a thread of its own from a pool that grows to 1,024 threads,
// so slow clients never hold up the others; a connection is closed when a read or a write waits
// 5 s, or after 5 s idle between requests; up to 1,000 requests per kept-alive connection; a
// listen backlog of 1,024.
#include "server/game_server.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <deque>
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
constexpr std::size_t MAX_PASSWORD_BYTES = 128;
constexpr std::size_t MAX_SOCIAL_ID_BYTES = 64;
constexpr int GAME_LIST_LIMIT = 50;
constexpr int BOARD_ROWS = 20;
constexpr int ROWS_ABOVE_OWN = 9;
constexpr int COUNTRY_BEST = 5;

// What a challenge can give.
constexpr std::int64_t CHALLENGE_START_BANKROLL = 1000;
constexpr std::int64_t HAND_BONUS = 5;
constexpr std::int64_t MAX_GAIN_PER_HAND = 2000;
constexpr std::int64_t MAX_HANDS = 180;
constexpr std::int64_t CHALLENGE_SECONDS = 180;
constexpr std::int64_t ABANDON_MARGIN_SECONDS = 600;
constexpr double MAX_BANKROLL_VALUE = 1e12;
constexpr double MAX_ACHIEVEMENT_POINTS = 1e6;
constexpr std::int64_t MAX_GRANTED_COINS = 1000000000;

// Passwords and sessions.
constexpr int PASSWORD_ROUNDS = 20000;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t HASH_BYTES = 32;
constexpr std::size_t SESSION_BYTES = 32;
constexpr int SESSIONS_KEPT = 5;
const std::string HASH_SCHEME = "pbkdf2-sha256";

// Connections.
constexpr std::size_t MAX_WORKERS = 1024;
constexpr int LISTEN_BACKLOG = 1024;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 1000;
constexpr time_t IO_TIMEOUT_SECONDS = 5;
constexpr time_t KEEP_ALIVE_SECONDS = 5;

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
CREATE INDEX IF NOT EXISTS players_by_rating ON players (elo DESC, name) WHERE games > 0;
CREATE INDEX IF NOT EXISTS players_by_country_rating ON players (country, elo DESC, name)
    WHERE games > 0;
CREATE INDEX IF NOT EXISTS players_by_bankroll ON players (best_bankroll DESC, name)
    WHERE best_bankroll IS NOT NULL;
CREATE INDEX IF NOT EXISTS players_by_country_bankroll ON players (country, best_bankroll DESC, name)
    WHERE best_bankroll IS NOT NULL;
CREATE INDEX IF NOT EXISTS players_by_points ON players (achievement_points DESC, name)
    WHERE achievement_points IS NOT NULL;
CREATE INDEX IF NOT EXISTS players_by_country_points
    ON players (country, achievement_points DESC, name) WHERE achievement_points IS NOT NULL;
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
CREATE TABLE IF NOT EXISTS sessions (
    hash TEXT PRIMARY KEY,
    player TEXT NOT NULL,
    issued INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions (player, issued);
CREATE TABLE IF NOT EXISTS parameters (id INTEGER PRIMARY KEY, value REAL NOT NULL);
INSERT OR IGNORE INTO parameters (id, value) VALUES (1, 3), (2, 1), (3, 2);
)sql";

// Columns that files of an older server lack, added when such a file is opened.
const char* const GAME_START_COLUMNS = R"sql(
ALTER TABLE games ADD COLUMN host_started INTEGER;
ALTER TABLE games ADD COLUMN joiner_started INTEGER;
UPDATE games SET host_started = CAST(strftime('%s', created) AS INTEGER),
                 joiner_started = CAST(strftime('%s', created) AS INTEGER);
)sql";
const char* const OPEN_GAMES_INDEX =
    "CREATE INDEX IF NOT EXISTS games_open ON games (settled, host_started, joiner_started)";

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

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) without control
// characters.
bool isCleanUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        std::uint32_t code = 0;
        int more = 0;
        if (c < 0x80) {
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            code = c & 0x1F;
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            code = c & 0x0F;
            more = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            code = c & 0x07;
            more = 3;
        } else {
            return false;
        }
        if (end - p < more + 1) return false;
        ++p;
        for (int k = 0; k < more; ++k, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            code = (code << 6) | (*p & 0x3F);
        }
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    }
    return true;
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

std::string utcText(std::int64_t seconds) {
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Every reply's JSON text: bytes that are no UTF-8 go out as U+FFFD instead of failing.
std::string written(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A stored value as JSON: null, a whole number, or a real.
json valueAt(const sql::Statement& row, int column) {
    if (row.type(column) == sql::ValueType::Null) return nullptr;
    if (row.type(column) == sql::ValueType::Integer) return row.integer(column);
    if (row.isNumber(column)) {
        double value = row.number(column);
        if (!std::isfinite(value)) return nullptr;
        if (std::floor(value) == value && std::fabs(value) < 1e15)
            return static_cast<std::int64_t>(value);
        return value;
    }
    return row.text(column);
}

std::int64_t integerOr(const sql::Statement& row, int column, std::int64_t fallback) {
    return row.type(column) == sql::ValueType::Null ? fallback : row.integer(column);
}

std::string hex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes");
    return hex(buffer.data(), buffer.size());
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no digest");
    return hex(digest, size);
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The stored form of a password digest: scheme$rounds$salt$hash.
std::string passwordHash(const std::string& digest, const std::string& salt, int rounds) {
    unsigned char out[HASH_BYTES];
    if (PKCS5_PBKDF2_HMAC(digest.data(), static_cast<int>(digest.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), sizeof out,
                          out) != 1)
        throw std::runtime_error("no password hash");
    return HASH_SCHEME + "$" + std::to_string(rounds) + "$" + salt + "$" + hex(out, sizeof out);
}

std::string newPasswordHash(const std::string& digest) {
    return passwordHash(digest, randomHex(SALT_BYTES), PASSWORD_ROUNDS);
}

bool isPasswordHash(const std::string& stored) { return stored.rfind(HASH_SCHEME + "$", 0) == 0; }

// Whether the digest sent matches what is stored: a hash, or an older row's digest as sent.
bool passwordMatches(const std::string& stored, const std::string& digest) {
    if (!isPasswordHash(stored)) return sameText(stored, digest);
    std::size_t a = stored.find('$'), b = stored.find('$', a + 1), c = stored.find('$', b + 1);
    if (b == std::string::npos || c == std::string::npos) return false;
    std::optional<std::int64_t> rounds = wholeNumber(stored.substr(a + 1, b - a - 1));
    if (!rounds || *rounds < 1 || *rounds > 10000000) return false;
    std::string salt = stored.substr(b + 1, c - b - 1);
    return sameText(stored, passwordHash(digest, salt, static_cast<int>(*rounds)));
}

// A proof as it may arrive: hexadecimal digits of a secret this server could have issued.
bool looksLikeSession(const std::string& proof) {
    return proof.size() == SESSION_BYTES * 2 && std::all_of(proof.begin(), proof.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

// One request as the protocol's handlers see it, beside its operation's fields.
struct Call {
    std::int64_t now = 0;
    bool trusted = false;    // the operator's own call in process
    std::string issueFor;    // a handler that logs a player in names the player here
    std::string passwordIn;  // a login's stored password, read before the slow hash
};

struct GameServer::Store {
    sql::Database db;
    std::int64_t lastSweep = -1;

    // A connection that only reads, beside the one that writes: board pages are read on one
    // of these without waiting for the writer.
    struct ReadOnly {};
    Store(const std::string& file, ReadOnly) : db(sql::Database::openExisting(file)) {
        sqlite3_busy_timeout(db.handle(), 1000);
        exec("PRAGMA query_only = 1");
    }

    explicit Store(const std::string& file) : db(sql::Database::openOrCreate(file)) {
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        exec(SCHEMA);
        if (!hasColumn("games", "host_started")) exec(GAME_START_COLUMNS);
        exec(OPEN_GAMES_INDEX);
    }

    void exec(const char* script) {
        char* error = nullptr;
        if (sqlite3_exec(db.handle(), script, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "exec failed";
            sqlite3_free(error);
            throw sql::Error(message, SQLITE_ERROR);
        }
    }

    bool hasColumn(const std::string& table, const std::string& column) {
        sql::Statement q(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
        q.bind(1, table).bind(2, column);
        return q.step();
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

    // ------------------------------------------------------------ sessions
    std::string issueSession(const std::string& player, std::int64_t now) {
        std::string secret = randomHex(SESSION_BYTES);
        sql::Statement add(db, "INSERT INTO sessions (hash, player, issued) VALUES (?1, ?2, ?3)");
        add.bind(1, sha256Hex(secret)).bind(2, player).bind(3, now).run();
        sql::Statement trim(db,
                            "DELETE FROM sessions WHERE player = ?1 AND hash NOT IN (SELECT hash "
                            "FROM sessions WHERE player = ?1 ORDER BY issued DESC, rowid DESC "
                            "LIMIT ?2)");
        trim.bind(1, player).bind(2, SESSIONS_KEPT).run();
        return secret;
    }

    bool proves(const std::string& player, const std::string& proof) {
        if (player.empty() || !looksLikeSession(proof)) return false;
        sql::Statement q(db, "SELECT player FROM sessions WHERE hash = ?1");
        q.bind(1, sha256Hex(proof));
        return q.step() && q.text(0) == player;
    }

    // ------------------------------------------------------------ accounts
    std::string checkUser(const wire::CheckUser& op, Call& c) {
        const std::string& socialId = op.id;
        if (socialId.empty() || socialId == "NULL" || socialId.size() > MAX_SOCIAL_ID_BYTES)
            return "e1";
        sql::Statement q(db, "SELECT id FROM players WHERE fbID = ?1 ORDER BY rowid LIMIT 1");
        q.bind(1, socialId);
        if (!q.step()) return "e1";
        c.issueFor = q.text(0);
        return "e2" + c.issueFor;
    }

    // The fields of an account creation that the store can take (the hash is made beforehand,
    // outside the lock).
    static bool creationValid(const wire::CreateUser& op) {
        const std::string &name = op.player1, &pwd = op.pwd, &fbID = op.fbID;
        return isDigits(op.id, MAX_ID_DIGITS) && !isBlank(name) && name.size() <= MAX_NAME_BYTES &&
               isCleanUtf8(name) && !pwd.empty() && pwd.size() <= MAX_PASSWORD_BYTES &&
               fbID.size() <= MAX_SOCIAL_ID_BYTES && isCleanUtf8(fbID) &&
               countryField(op.country).valid;
    }

    std::string createUser(const wire::CreateUser& op, Call& c) {
        const std::string &id = op.id, &name = op.player1, &fbID = op.fbID;
        CountryField country = countryField(op.country);
        if (!creationValid(op)) return "e1";
        {
            sql::Statement q(db, "SELECT 1 FROM players WHERE name = ?1");
            q.bind(1, name);
            if (q.step()) return "e2";
        }
        if (playerExists(id)) return "e3";
        std::string stored = c.passwordIn.empty() ? newPasswordHash(op.pwd) : c.passwordIn;
        sql::Statement insert(
            db, "INSERT INTO players (id, name, pwd, fbID, country) VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, id).bind(2, name).bind(3, stored);
        if (!fbID.empty() && fbID != "NULL") insert.bind(4, fbID);
        if (country.id) insert.bind(5, *country.id);
        insert.run();
        c.issueFor = id;
        return "OK";
    }

    // The stored password of the account a login names (empty when there is none).
    std::string storedPassword(const std::string& name) {
        sql::Statement q(db, "SELECT pwd FROM players WHERE name = ?1");
        q.bind(1, name);
        return q.step() ? q.text(0) : std::string();
    }

    // c.passwordIn holds "match" once the slow comparison (outside the lock) has matched the
    // stored password it read; the row is read again so a password changed meanwhile fails.
    std::string loginUser(const wire::LoginUser& op, Call& c) {
        const std::string &name = op.player1, &pwd = op.pwd;
        if (name.empty() || name.size() > MAX_NAME_BYTES || pwd.empty() ||
            pwd.size() > MAX_PASSWORD_BYTES)
            return "[]";
        sql::Statement q(db, "SELECT name, id, country, pwd FROM players WHERE name = ?1");
        q.bind(1, name);
        if (!q.step()) return "[]";
        std::string stored = q.text(3);
        bool match = c.trusted ? passwordMatches(stored, pwd) : c.passwordIn == stored;
        if (!match) return "[]";
        json rows = json::array({json::array({q.text(0), q.text(1), valueAt(q, 2)})});
        std::string id = q.text(1);
        if (!isPasswordHash(stored)) {
            sql::Statement upgrade(db, "UPDATE players SET pwd = ?2 WHERE id = ?1");
            upgrade.bind(1, id).bind(2, newPasswordHash(pwd)).run();
        }
        c.issueFor = id;
        return written(rows);
    }

    static std::optional<std::int64_t> osCodeOf(const std::string& text) {
        std::optional<std::int64_t> os = wholeNumber(text);
        if (os && (*os == 1 || *os == 2 || *os == 4 || *os == 16 || *os == 32)) return os;
        return std::nullopt;
    }

    std::string updateCountry(const wire::UpdateCountry& op, Call& c) {
        const std::string& id = op.id;
        if (!playerExists(id)) return "e1";
        CountryField country = countryField(op.country);
        if (!country.valid) return "e2";
        sql::Statement update(db, "UPDATE players SET country = ?2, os = ?3 WHERE id = ?1");
        update.bind(1, id);
        if (country.id) update.bind(2, *country.id);
        if (std::optional<std::int64_t> os = osCodeOf(op.os)) update.bind(3, *os);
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

    // Sides that have sent nothing past the clock and its margin have left.
    void settleAbandoned(std::int64_t now) {
        if (now == lastSweep) return;
        lastSweep = now;
        std::int64_t cutoff = now - CHALLENGE_SECONDS - ABANDON_MARGIN_SECONDS;
        struct Gone {
            std::int64_t game;
            std::string side, player;
        };
        std::vector<Gone> gone;
        {
            sql::Statement q(db,
                             "SELECT id, host, joiner, host_state, joiner_state, host_started, "
                             "joiner_started FROM games WHERE settled = 0 AND "
                             "((host_state = 0 AND host_started < ?1) OR (joiner IS NOT NULL AND "
                             "joiner_state = 0 AND joiner_started < ?1))");
            q.bind(1, cutoff);
            while (q.step()) {
                if (q.integer(3) == PLAYING && integerOr(q, 5, 0) < cutoff)
                    gone.push_back({q.integer(0), "host", q.text(1)});
                if (q.type(2) != sql::ValueType::Null && q.integer(4) == PLAYING &&
                    integerOr(q, 6, 0) < cutoff)
                    gone.push_back({q.integer(0), "joiner", q.text(2)});
            }
        }
        if (gone.empty()) return;
        sql::Transaction transaction(db);
        for (const Gone& g : gone) leave(g.game, g.side, g.player);
        transaction.commit();
    }

    std::string insertGame(const wire::InsertGame& op, Call& c) {
        const std::string &player = op.player, &deck = op.deck, &avoid = op.oppNot;
        if (player.empty()) return "e1";
        if (!avoid.empty() && !isDigits(avoid, MAX_ID_DIGITS)) return "e1";
        if (!playerExists(player)) return "e2";
        if (!isShoe(deck)) return "e3";
        settleAbandoned(c.now);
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
            sql::Statement join(db,
                                "UPDATE games SET joiner = ?2, joiner_elo = ?3, joiner_started = "
                                "?4 WHERE id = ?1");
            join.bind(1, game).bind(2, player).bind(3, rating(player)).bind(4, c.now).run();
            reply = json::array({0, game, hostDeck});
        } else {
            sql::Statement open(db,
                                "INSERT INTO games (created, deck, host, host_avoid, host_elo, "
                                "host_started) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            open.bind(1, utcText(c.now)).bind(2, deck).bind(3, player).bind(4, avoid);
            open.bind(5, rating(player)).bind(6, c.now).run();
            reply = json::array({1, sqlite3_last_insert_rowid(db.handle()), ""});
        }
        transaction.commit();
        return written(reply);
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

    static bool possibleScore(std::int64_t score, std::int64_t hands) {
        return hands >= 0 && hands <= MAX_HANDS && score >= HAND_BONUS * hands &&
               score <= CHALLENGE_START_BANKROLL + (MAX_GAIN_PER_HAND + HAND_BONUS) * hands;
    }

    std::string scoreGame(const wire::ScoreGame& op, Call& c) {
        std::optional<std::int64_t> game = wholeNumber(op.id);
        std::optional<std::int64_t> score = wholeNumber(op.score);
        std::optional<std::int64_t> hands = wholeNumber(op.hands);
        const std::string& player = op.playerID;
        if (!game || !score || !hands || player.empty() || !possibleScore(*score, *hands))
            return "e1";
        settleAbandoned(c.now);
        sql::Transaction transaction(db);
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e2";
        int state = stateOf(*game, *side);
        if (state == LEFT) return "e3";
        if (state == SCORED) {
            sql::Statement q(
                db, "SELECT " + *side + "_score, " + *side + "_hands FROM games WHERE id = ?1");
            q.bind(1, *game);
            if (!q.step() || q.integer(0) != *score || q.integer(1) != *hands) return "e3";
            return "OK";
        }
        sql::Statement q(db, "UPDATE games SET " + *side + "_state = ?2, " + *side +
                                 "_score = ?3, " + *side + "_hands = ?4 WHERE id = ?1");
        q.bind(1, *game).bind(2, SCORED).bind(3, *score).bind(4, *hands).run();
        settle(*game);
        transaction.commit();
        return "OK";
    }

    // The side leaves the game: the penalty at once, and the outcome once both are done.
    void leave(std::int64_t game, const std::string& side, const std::string& player) {
        sql::Statement q(db, "UPDATE games SET " + side + "_state = ?2 WHERE id = ?1");
        q.bind(1, game).bind(2, LEFT).run();
        sql::Statement penalty(db,
                               "UPDATE players SET elo = elo - ?2, disconnects = disconnects + "
                               "1, games = games + 1 WHERE id = ?1");
        penalty.bind(1, player).bind(2, DISCONNECT_PENALTY).run();
        settle(game);
    }

    std::string discoGame(const wire::DiscoGame& op, Call& c) {
        std::optional<std::int64_t> game = wholeNumber(op.id);
        const std::string& player = op.player;
        if (!game || player.empty()) return "e1";
        settleAbandoned(c.now);
        sql::Transaction transaction(db);
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e2";
        int state = stateOf(*game, *side);
        if (state == SCORED) return "e3";
        if (state == PLAYING) leave(*game, *side, player);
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

    std::string selectGame(const wire::SelectGame& op, Call& c) {
        const std::string& player = op.player;
        if (player.empty()) return "e1";
        if (!playerExists(player)) return "e2";
        settleAbandoned(c.now);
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
        return written(rows);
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

    std::string updateGameSeen(const wire::UpdateGameSeen& op, Call& c) {
        std::optional<std::int64_t> game = wholeNumber(op.id);
        const std::string& player = op.playerID;
        if (!game) return "e1";
        std::optional<std::string> side = sideOf(*game, player);
        if (!side) return "e1";
        sql::Statement q(db, "UPDATE games SET " + *side + "_saw = 1 WHERE id = ?1");
        q.bind(1, *game).run();
        return "OK";
    }

    // ------------------------------------------------------------ boards
    struct Board {
        std::string measure;  // the column ranked
        std::string onBoard;  // who is on it (the condition of its index)
    };
    static Board boardOf(std::int64_t id) {
        switch (id) {
            case 1:
                return {"elo", "games > 0"};
            case 2:
                return {"best_bankroll", "best_bankroll IS NOT NULL"};
            default:
                return {"achievement_points", "achievement_points IS NOT NULL"};
        }
    }

    static json boardRow(const sql::Statement& q, std::int64_t place) {
        json fb = valueAt(q, 3);
        return json::array({place, q.text(1), valueAt(q, 2), q.text(0),
                            fb.is_null() ? json("0") : fb, valueAt(q, 4)});
    }

    // count rows of the board from place first + 1, best first.
    json boardRows(const Board& board, std::optional<std::int64_t> country, std::int64_t first,
                   std::int64_t count) {
        std::string sql = "SELECT id, name, " + board.measure + ", fbID, country FROM players " +
                          "WHERE " + board.onBoard + (country ? " AND country = ?3" : "") +
                          " ORDER BY " + board.measure + " DESC, name ASC LIMIT ?1 OFFSET ?2";
        sql::Statement q(db, sql);
        q.bind(1, count).bind(2, first);
        if (country) q.bind(3, *country);
        json rows = json::array();
        for (std::int64_t place = first + 1; q.step(); ++place) rows.push_back(boardRow(q, place));
        return rows;
    }

    // Where a player stands on a board: the value and the name that order the player.
    struct Standing {
        sql::ValueType type;
        std::int64_t whole = 0;
        double value = 0;
        std::string name;
        std::int64_t place = 0;  // from 1
    };

    void bindValue(sql::Statement& q, int index, const Standing& own) {
        if (own.type == sql::ValueType::Integer)
            q.bind(index, own.whole);
        else
            q.bind(index, own.value);
    }

    // The player's standing on the board, or nothing when the player is not on it. The place
    // counts the players ranked above along the board's index.
    std::optional<Standing> standingOf(const Board& board, std::optional<std::int64_t> country,
                                       const std::string& player) {
        sql::Statement q(db, "SELECT " + board.measure + ", name FROM players WHERE id = ?1 AND " +
                                 board.onBoard + (country ? " AND country = ?2" : ""));
        q.bind(1, player);
        if (country) q.bind(2, *country);
        if (!q.step()) return std::nullopt;
        Standing own{q.type(0), q.integer(0), q.number(0), q.text(1)};
        // Two counts along the index: the higher values, then the same value with a lower name.
        std::string scope = " WHERE " + board.onBoard + (country ? " AND country = ?3" : "");
        sql::Statement higher(db, "SELECT COUNT(*) FROM players" + scope + " AND " + board.measure +
                                      " > ?1 AND ?2 IS NOT NULL");
        sql::Statement level(db, "SELECT COUNT(*) FROM players" + scope + " AND " + board.measure +
                                     " = ?1 AND name < ?2");
        std::int64_t ahead = 0;
        for (sql::Statement* q : {&higher, &level}) {
            bindValue(*q, 1, own);
            q->bind(2, own.name);
            if (country) q->bind(3, *country);
            q->step();
            ahead += q->integer(0);
        }
        own.place = ahead + 1;
        return own;
    }

    // The page around the player: up to nine places above, then the player and those below,
    // each part read straight from the board's index from the player's own entry.
    json rowsAround(const Board& board, std::optional<std::int64_t> country, const Standing& own) {
        std::int64_t above = std::min<std::int64_t>(own.place - 1, ROWS_ABOVE_OWN);
        std::string scope = " WHERE " + board.onBoard + (country ? " AND country = ?4" : "");
        std::string columns = "SELECT id, name, " + board.measure + ", fbID, country FROM players";
        sql::Statement up(db, columns + scope + " AND " + board.measure + " >= ?1 AND (" +
                                  board.measure + " > ?1 OR name < ?2) ORDER BY " + board.measure +
                                  " ASC, name DESC LIMIT ?3");
        sql::Statement down(db, columns + scope + " AND " + board.measure + " <= ?1 AND (" +
                                    board.measure + " < ?1 OR name >= ?2) ORDER BY " +
                                    board.measure + " DESC, name ASC LIMIT ?3");
        for (sql::Statement* q : {&up, &down}) {
            bindValue(*q, 1, own);
            q->bind(2, own.name);
            if (country) q->bind(4, *country);
        }
        up.bind(3, above);
        down.bind(3, BOARD_ROWS - above);
        std::vector<json> before;
        for (std::int64_t place = own.place - 1; up.step(); --place)
            before.push_back(boardRow(up, place));
        json rows = json::array();
        for (auto it = before.rbegin(); it != before.rend(); ++it) rows.push_back(std::move(*it));
        for (std::int64_t place = own.place; down.step(); ++place)
            rows.push_back(boardRow(down, place));
        return rows;
    }

    std::optional<std::int64_t> countryOf(const std::string& player) {
        sql::Statement q(db, "SELECT country FROM players WHERE id = ?1");
        q.bind(1, player);
        if (!q.step() || q.type(0) == sql::ValueType::Null) return std::nullopt;
        return q.integer(0);
    }

    static bool possibleValue(std::int64_t board, double value) {
        double most = board == 2 ? MAX_BANKROLL_VALUE : MAX_ACHIEVEMENT_POINTS;
        return value >= 0 && value <= most;
    }

    std::string selectLeaderboard(const wire::SelectLeaderboard& op, Call& c) {
        std::optional<std::int64_t> type = wholeNumber(op.type);
        std::optional<std::int64_t> boardId = wholeNumber(op.leaderboardID);
        std::optional<std::int64_t> world = wholeNumber(op.world);
        const std::string& player = op.player;
        if (!type || *type < 1 || *type > 2 || !boardId || *boardId < 1 || *boardId > 3 || !world ||
            *world < 0 || *world > 1)
            return "e1";
        bool known = playerExists(player);
        if (!known && (*type == 2 || *world == 0)) return "e2";
        Board board = boardOf(*boardId);
        if (const std::optional<std::string>& sent = op.score; sent && known && *boardId != 1) {
            std::optional<double> score = number(*sent);
            if (!score || !possibleValue(*boardId, *score)) return "e1";
            sql::Statement q(db, "UPDATE players SET " + board.measure + " = MAX(COALESCE(" +
                                     board.measure + ", ?2), ?2) WHERE id = ?1");
            q.bind(1, player).bind(2, *score).run();
        }
        std::optional<std::int64_t> country;
        if (*world == 0) {
            country = countryOf(player);
            if (!country) return "e3";
        }
        if (*type == 2) {
            if (std::optional<Standing> own = standingOf(board, country, player))
                return written(rowsAround(board, country, *own));
        }
        return written(boardRows(board, country, 0, BOARD_ROWS));
    }

    std::string selectLeaderboardCountry(const wire::SelectLeaderboardCountry& op, Call& c) {
        std::optional<std::int64_t> type = wholeNumber(op.type);
        std::optional<std::int64_t> country = wholeNumber(op.country);
        if (!type || *type < 1 || *type > 2) return "e1";
        if (*type == 1) {
            if (!country || *country < 1 || *country > COUNTRY_COUNT) return "e2";
            return written(boardRows(boardOf(1), country, 0, COUNTRY_BEST));
        }
        // Each country's five best through the country's rating index, one short seek each.
        sql::Statement best(db,
                            "SELECT elo FROM players WHERE games > 0 AND country = ?1 "
                            "ORDER BY elo DESC, name ASC LIMIT ?2");
        std::vector<std::pair<std::int64_t, std::int64_t>> countries;
        for (std::int64_t id = 1; id < COUNTRY_COUNT; ++id) {
            best.bind(1, id).bind(2, COUNTRY_BEST);
            double sum = 0;
            int players = 0;
            while (best.step()) {
                sum += static_cast<double>(best.integer(0));
                ++players;
            }
            best.reset();
            if (players > 0) countries.emplace_back(id, std::llround(sum / players));
        }
        std::stable_sort(countries.begin(), countries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        json rows = json::array();
        for (const auto& [id, elo] : countries) rows.push_back(json::array({id, elo}));
        return written(rows);
    }

    // ------------------------------------------------------------ rating, coins, parameters
    std::string elo(const wire::Elo& op, Call& c) {
        sql::Statement q(db,
                         "SELECT elo, wins, losses, ties, disconnects, games, promo_coins FROM "
                         "players WHERE id = ?1");
        q.bind(1, op.id);
        if (!q.step()) return "e1";
        if (q.integer(5) == 0 && q.integer(4) == 0 && q.integer(6) == 0) return "[]";
        json row = json::array();
        for (int column = 0; column < 7; ++column) row.push_back(q.integer(column));
        return written(json::array({row}));
    }

    std::string updateCoins(const wire::UpdateCoins& op, Call& c) {
        const std::string& player = op.playerID;
        if (!playerExists(player)) return "e1";
        sql::Statement q(db, "UPDATE players SET promo_coins = 0 WHERE id = ?1");
        q.bind(1, player).run();
        return "OK";
    }

    std::string getParams(const wire::GetParams& op, Call& c) {
        if (op.type != "2") return "e1";
        sql::Statement q(db, "SELECT id, value FROM parameters ORDER BY id");
        json rows = json::array();
        while (q.step()) rows.push_back(json::array({valueAt(q, 0), valueAt(q, 1)}));
        return written(rows);
    }

    // Whether the request may act: its proof names the player it acts for, or it needs none.
    bool allowed(const std::string* actor, bool visitorsFree, const std::string& proof) {
        if (!actor) return true;
        // A board value for nobody is not stored: the board answers as for a visitor.
        if (visitorsFree && !playerExists(*actor)) return true;
        return proves(*actor, proof);
    }
};

// Connections each get a worker of their own: a pool that starts a thread whenever more
// connections wait than workers are free, up to MAX_WORKERS; a thread once started stays.
class ElasticPool : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (jobs_.size() > idle_ && threads_.size() < MAX_WORKERS)
            threads_.emplace_back([this] { work(); });
        else
            ready_.notify_one();
    }

    void shutdown() override {
        {
            std::unique_lock lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
            --idle_;
            if (jobs_.empty()) return;  // stopping with nothing left
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

// The library's server with the worker pool above and a deeper listen queue.
class HttpServer : public httplib::Server {
public:
    HttpServer() {
        new_task_queue = [] { return new ElasticPool(); };
    }

    // The listen queue the library sets is short; listen() again on a bound socket deepens it.
    void deepenBacklog() {
        socket_t sock = svr_sock_;
        if (sock != INVALID_SOCKET) ::listen(sock, LISTEN_BACKLOG);
    }
};

GameServer::GameServer(const std::string& databaseFile, bool keepAlive)
    : file_(databaseFile),
      store_(std::make_unique<Store>(databaseFile)),
      http_(std::make_unique<HttpServer>()) {
    http_->set_keep_alive_max_count(keepAlive ? KEEP_ALIVE_REQUESTS : 1);
    http_->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    http_->set_read_timeout(IO_TIMEOUT_SECONDS, 0);
    http_->set_write_timeout(IO_TIMEOUT_SECONDS, 0);
    // Replies are small: each goes out at once instead of waiting on the client's delayed ack.
    http_->set_tcp_nodelay(true);
    constexpr std::size_t MAX_BODY_BYTES = 1 << 20;
    http_->set_payload_max_length(MAX_BODY_BYTES);
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        httplib::Params params;
        httplib::detail::parse_query_text(request.body, params);
        Fields fields;
        for (const auto& [key, value] : params) fields.emplace(key, value);  // the first counts
        std::unique_ptr<Answer> reply =
            respond(request.path, fields, request.get_header_value(SESSION_HEADER));
        if (!reply) {
            response.status = 404;
            response.set_content("not found", "text/plain");
        } else {
            if (!reply->session.empty()) response.set_header(SESSION_HEADER, reply->session);
            response.set_content(reply->body, "text/plain; charset=utf-8");
        }
    });
}

GameServer::~GameServer() { stop(); }

int GameServer::bind(int port) {
    const std::string host = "127.0.0.1";
    port_ =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (port_ > 0) http_->deepenBacklog();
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

void GameServer::setClock(ServerClock clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

std::unique_ptr<GameServer::Store> GameServer::takeReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            std::unique_ptr<Store> reader = std::move(readers_.back());
            readers_.pop_back();
            return reader;
        }
    }
    return std::make_unique<Store>(file_, Store::ReadOnly{});
}

void GameServer::giveBack(std::unique_ptr<Store> reader) {
    constexpr std::size_t READERS_KEPT = 16;
    std::lock_guard lock(readersMutex_);
    if (readers_.size() < READERS_KEPT) readers_.push_back(std::move(reader));
}

// How the server serves each wire operation: one route per operation, naming its handler, the
// player it must prove (and the answer without that proof), and whether it only reads.
struct GameServer::Routes {
    template <class Op>
    struct Route {
        std::string (Store::*handler)(const Op&, Call&);
        // The field naming the player the request acts for, when it must prove that player.
        std::string Op::*actor = nullptr;
        // The answer to a request without that proof.
        const char* refused = nullptr;
        // A request for a player who does not exist needs no proof (it stores nothing).
        bool visitorsFree = false;
        // A request that only reads needs no proof and no turn at the writer.
        bool (*onlyReads)(const Op&) = nullptr;
    };
    using Serve = std::function<std::unique_ptr<Answer>(GameServer&, const Fields&,
                                                        const std::string* proof)>;

    static bool always(const wire::GetParams&) { return true; }
    static bool always(const wire::SelectLeaderboardCountry&) { return true; }
    static bool unlessScoring(const wire::SelectLeaderboard& op) { return !op.score; }

    static const std::map<std::string, Serve>& table() {
        static const std::map<std::string, Serve> routes = {
            route<wire::CheckUser>({&Store::checkUser}),
            route<wire::CreateUser>({&Store::createUser}),
            route<wire::LoginUser>({&Store::loginUser}),
            route<wire::UpdateCountry>({&Store::updateCountry, &wire::UpdateCountry::id, "e1"}),
            route<wire::SelectGame>({&Store::selectGame, &wire::SelectGame::player, "e2"}),
            route<wire::InsertGame>({&Store::insertGame, &wire::InsertGame::player, "e2"}),
            route<wire::ScoreGame>({&Store::scoreGame, &wire::ScoreGame::playerID, "e2"}),
            route<wire::DiscoGame>({&Store::discoGame, &wire::DiscoGame::player, "e2"}),
            route<wire::UpdateGameSeen>(
                {&Store::updateGameSeen, &wire::UpdateGameSeen::playerID, "e1"}),
            route<wire::SelectLeaderboard>({&Store::selectLeaderboard,
                                            &wire::SelectLeaderboard::player, "e2", true,
                                            &unlessScoring}),
            route<wire::SelectLeaderboardCountry>(
                {&Store::selectLeaderboardCountry, nullptr, nullptr, false, &always}),
            route<wire::Elo>({&Store::elo, &wire::Elo::id, "e1"}),
            route<wire::UpdateCoins>({&Store::updateCoins, &wire::UpdateCoins::playerID, "e1"}),
            route<wire::GetParams>({&Store::getParams, nullptr, nullptr, false, &always}),
        };
        return routes;
    }

    template <class Op>
    static std::pair<const std::string, Serve> route(Route<Op> how) {
        return {"/" + std::string(Op::endpoint.path),
                [how](GameServer& server, const Fields& fields, const std::string* proof) {
                    return serve(server, wire::read<Op>(fields), how, proof);
                }};
    }

    // What runs before the lock; nothing for most operations.
    template <class Op>
    static void prepare(GameServer&, const Op&, Call&) {}
    // The slow password hash runs outside the lock, so a login never holds up the others.
    static void prepare(GameServer&, const wire::CreateUser& op, Call& call) {
        if (Store::creationValid(op)) call.passwordIn = newPasswordHash(op.pwd);
    }
    static void prepare(GameServer& server, const wire::LoginUser& op, Call& call) {
        if (call.trusted) return;
        std::string stored;
        {
            std::lock_guard lock(server.mutex_);
            stored = server.store_->storedPassword(op.player1);
        }
        if (!stored.empty() && passwordMatches(stored, op.pwd)) call.passwordIn = stored;
    }

    // proof null: the operator's own call.
    template <class Op>
    static std::unique_ptr<Answer> serve(GameServer& server, const Op& op, const Route<Op>& how,
                                         const std::string* proof) {
        auto answer = std::make_unique<Answer>();
        Call call;
        call.trusted = proof == nullptr;
        try {
            if (how.onlyReads && how.onlyReads(op)) {
                std::unique_ptr<Store> reader = server.takeReader();
                answer->body = (reader.get()->*(how.handler))(op, call);
                server.giveBack(std::move(reader));
                return answer;
            }
            prepare(server, op, call);
            std::lock_guard lock(server.mutex_);
            call.now =
                server.clock_ ? server.clock_() : static_cast<std::int64_t>(std::time(nullptr));
            const std::string* actor = how.actor ? &(op.*how.actor) : nullptr;
            if (!call.trusted && !server.store_->allowed(actor, how.visitorsFree, *proof)) {
                answer->body = how.refused;
                return answer;
            }
            answer->body = (server.store_.get()->*(how.handler))(op, call);
            if (!call.trusted && !call.issueFor.empty())
                answer->session = server.store_->issueSession(call.issueFor, call.now);
        } catch (const std::exception&) {
            answer->body = "e6";
            answer->session.clear();
        }
        return answer;
    }
};

std::unique_ptr<Answer> GameServer::handle(const std::string& path, const Fields& fields,
                                           const std::string* proof) {
    auto it = Routes::table().find(path);
    if (it == Routes::table().end()) return nullptr;
    return it->second(*this, fields, proof);
}

std::unique_ptr<Answer> GameServer::respond(const std::string& path, const Fields& fields,
                                            const std::string& proof) {
    return handle(path, fields, &proof);
}

std::unique_ptr<std::string> GameServer::answer(const std::string& path, const Fields& fields) {
    std::unique_ptr<Answer> reply = handle(path, fields, nullptr);
    return reply ? std::make_unique<std::string>(std::move(reply->body)) : nullptr;
}

bool GameServer::grantCoins(const std::string& playerId, std::int64_t coins) {
    if (coins < 1 || coins > MAX_GRANTED_COINS) return false;
    std::lock_guard lock(mutex_);
    if (!store_->playerExists(playerId)) return false;
    sql::Statement q(store_->db,
                     "UPDATE players SET promo_coins = MIN(promo_coins + ?2, ?3) WHERE id = ?1");
    q.bind(1, playerId).bind(2, coins).bind(3, MAX_GRANTED_COINS).run();
    return true;
}

}  // namespace bj::server
