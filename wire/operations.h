#pragma once
// The game server's operations as they travel, shared by the app, which posts them, and the game
// server, which routes and reads them. Each is one plain struct: where it goes (its path on the
// server and the settings key that can move the app's address for it), the error codes it
// answers, and its body's fields in the order they are sent. Every value is a text; only a
// board's `score` may be left out. Adding an operation is one struct here (and its name in
// Operations), one handler on the server and one reader of its reply in the app.
//
// Nothing here depends on the app or the server: the standard library only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace bj::wire {

struct Endpoint {
    std::string_view path;        // the server serves it at "/" + path
    std::string_view addressKey;  // the PHP_URL_ setting holding the app's address for it
    int lastErrorCode = 0;        // it answers the codes e1..eN (0: none)
    bool codesTrimmed = false;    // its codes are compared after trimming white space
    bool logsIn = false;          // it logs a player in, so it carries no earlier session proof
};

// ---------------------------------------------------------------- accounts
struct CheckUser {
    static constexpr Endpoint endpoint{
        .path = "checkUser.php", .addressKey = "PHP_URL_CHECK_USER", .logsIn = true};
    std::string id;  // the social-network id
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("id", op.id);
    }
};

struct CreateUser {
    static constexpr Endpoint endpoint{.path = "createUser.php",
                                       .addressKey = "PHP_URL_CREATE_USER",
                                       .lastErrorCode = 6,
                                       .codesTrimmed = true,
                                       .logsIn = true};
    std::string id, player1, country, fbID, pwd;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("id", op.id), visit("player1", op.player1), visit("country", op.country);
        visit("fbID", op.fbID), visit("pwd", op.pwd);
    }
};

struct LoginUser {
    static constexpr Endpoint endpoint{
        .path = "loginUser.php", .addressKey = "PHP_URL_LOGIN_USER", .logsIn = true};
    std::string player1, pwd;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("player1", op.player1), visit("pwd", op.pwd);
    }
};

struct UpdateCountry {
    static constexpr Endpoint endpoint{.path = "updateCountry2.php",
                                       .addressKey = "PHP_URL_UPDATE_COUNTRY2"};
    std::string id, player1, country, fbID, os;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("id", op.id), visit("player1", op.player1), visit("country", op.country);
        visit("fbID", op.fbID), visit("os", op.os);
    }
};

// ---------------------------------------------------------------- games
struct SelectGame {
    static constexpr Endpoint endpoint{
        .path = "selectGame.php", .addressKey = "PHP_URL_SELECT_GAME", .lastErrorCode = 2};
    std::string player;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("player", op.player);
    }
};

struct InsertGame {
    static constexpr Endpoint endpoint{
        .path = "insertGame.php", .addressKey = "PHP_URL_INSERT_GAME", .lastErrorCode = 6};
    std::string player, playerName, deck, oppNot;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("player", op.player), visit("playerName", op.playerName), visit("deck", op.deck);
        visit("oppNot", op.oppNot);
    }
};

struct ScoreGame {
    static constexpr Endpoint endpoint{.path = "scoreGame.php", .addressKey = "PHP_URL_SCORE_GAME"};
    std::string id, score, hands, playerID;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("id", op.id), visit("score", op.score), visit("hands", op.hands);
        visit("playerID", op.playerID);
    }
};

struct DiscoGame {
    static constexpr Endpoint endpoint{.path = "discoGame.php", .addressKey = "PHP_URL_DISCO_GAME"};
    std::string player, id;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("player", op.player), visit("id", op.id);
    }
};

struct UpdateGameSeen {
    static constexpr Endpoint endpoint{.path = "updateGameSeen.php",
                                       .addressKey = "PHP_URL_UPDATE_GAME_SEEN"};
    std::string playerID, id;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("playerID", op.playerID), visit("id", op.id);
    }
};

// ---------------------------------------------------------------- boards
struct SelectLeaderboard {
    static constexpr Endpoint endpoint{.path = "selectLeaderboard.php",
                                       .addressKey = "PHP_URL_SELECT_LEADERBOARD",
                                       .lastErrorCode = 3};
    std::string player, type, leaderboardID;
    std::optional<std::string> score;  // the player's value for the board, when it is sent
    std::string playerName, world;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("player", op.player), visit("type", op.type);
        visit("leaderboardID", op.leaderboardID), visit("score", op.score);
        visit("playerName", op.playerName), visit("world", op.world);
    }
};

struct SelectLeaderboardCountry {
    static constexpr Endpoint endpoint{.path = "selectLeaderboardCountry.php",
                                       .addressKey = "PHP_URL_SELECT_LEADERBOARD_COUNTRY",
                                       .lastErrorCode = 3};
    std::string type, country, world;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("type", op.type), visit("country", op.country), visit("world", op.world);
    }
};

// ---------------------------------------------------------------- rating, coins, parameters
struct Elo {
    static constexpr Endpoint endpoint{
        .path = "elo.php", .addressKey = "PHP_URL_ELO", .lastErrorCode = 1};
    std::string id;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("id", op.id);
    }
};

struct UpdateCoins {
    static constexpr Endpoint endpoint{.path = "updateCoins.php",
                                       .addressKey = "PHP_URL_UPDATE_COINS"};
    std::string playerID;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("playerID", op.playerID);
    }
};

struct GetParams {
    static constexpr Endpoint endpoint{
        .path = "getParams.php", .addressKey = "PHP_URL_GET_PARAMS", .lastErrorCode = 1};
    std::string type;
    template <class Op, class Visit>
    static void fields(Op& op, Visit&& visit) {
        visit("type", op.type);
    }
};

// Every operation, for what walks them all (the server's routes are checked against it).
using Operations = std::tuple<CheckUser, CreateUser, LoginUser, UpdateCountry, SelectGame,
                              InsertGame, ScoreGame, DiscoGame, UpdateGameSeen, SelectLeaderboard,
                              SelectLeaderboardCountry, Elo, UpdateCoins, GetParams>;

// Calls visit(Op{}) once for each operation.
template <class Visit>
void forEachOperation(Visit&& visit) {
    std::apply([&](auto... op) { (visit(op), ...); }, Operations{});
}

// ---------------------------------------------------------------- bodies
// A body's fields in the order they are sent.
using Body = std::vector<std::pair<std::string, std::string>>;
// A body's fields as received, by key (the first of a repeated key counts).
using Fields = std::map<std::string, std::string>;

namespace detail {
inline void put(Body& body, const char* key, const std::string& value) {
    body.emplace_back(key, value);
}
inline void put(Body& body, const char* key, const std::optional<std::string>& value) {
    if (value) body.emplace_back(key, *value);
}
// A missing key reads as the empty text, or as none where the field may be left out.
inline void take(const Fields& fields, const char* key, std::string& value) {
    auto it = fields.find(key);
    value = it == fields.end() ? std::string() : it->second;
}
inline void take(const Fields& fields, const char* key, std::optional<std::string>& value) {
    auto it = fields.find(key);
    value = it == fields.end() ? std::nullopt : std::optional<std::string>(it->second);
}
}  // namespace detail

// The body a request of the operation sends.
template <class Op>
Body body(const Op& op) {
    Body out;
    Op::fields(op, [&](const char* key, const auto& value) { detail::put(out, key, value); });
    return out;
}

// The operation a body received stands for.
template <class Op>
Op read(const Fields& fields) {
    Op op;
    Op::fields(op, [&](const char* key, auto& value) { detail::take(fields, key, value); });
    return op;
}

// The body's keys in the order they are sent.
template <class Op>
std::vector<std::string> keys() {
    std::vector<std::string> out;
    Op op;
    Op::fields(op, [&](const char* key, auto&) { out.emplace_back(key); });
    return out;
}

}  // namespace bj::wire
