/*
 * Computes what the online screens show or pay out from single rows and lists of rows. Nearly all
 * of it depends on the arguments alone; the win payment is the exception, as it keeps a list of
 * game ids on disk and adds to the player's coins. The status word, the opponent column and the
 * result record share one test for a broken-off game, so they agree about it. The picture helpers
 * form a chain: the id is filtered, the file is downloaded to the temporary folder, and the
 * picture is drawn from there.
 */
#include "online/online_rows.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "app/texts.h"
#include "common/utils.h"
#include "engine/files.h"

namespace bj {
namespace {

constexpr std::size_t OPP_NOT_GAMES = 15;
constexpr std::size_t PAID_WINS_KEPT = 500;
const std::string PAID_WINS_FILE = "paidWins.txt";

std::string numberText(double v) { return numberString(v); }

// No path, no file and text that is not a JSON array all give an empty list. The false argument
// keeps the parser from throwing; broken text then yields a value that is no array. Entries other
// than texts are skipped.
std::vector<std::string> readPaidWins() {
    std::vector<std::string> ids;
    std::optional<std::string> path = engine::pathFor(engine::Folder::Documents, PAID_WINS_FILE);
    if (!path) return ids;
    std::optional<std::string> text = engine::readFile(*path);
    if (!text) return ids;
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) return ids;
    for (const nlohmann::json& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

}  // namespace

// The range covers two bits, as resultOf() reads them: 1 says that the host left, 2 that the
// joining player did, and 3 has both set.
bool isDisconnectedStatus(int status) { return status >= 1 && status <= 3; }

std::string pickOppNot(const std::vector<ChallengeGameRow>& games) {
    std::vector<std::string> taken;
    for (const ChallengeGameRow& game : games) {
        if (taken.size() == OPP_NOT_GAMES) break;
        if (game.opponentID) taken.push_back(*game.opponentID);
    }
    // Below three games there is too little to go by, and the check of the first three needs that
    // many entries.
    if (taken.size() < 3) return "";
    if (taken[0] == taken[1] && taken[1] == taken[2]) return taken[0];
    std::map<std::string, std::size_t> counts;
    for (const std::string& id : taken) ++counts[id];
    // No two ids can both hold more than half, so the order of the walk does not matter. Of 15
    // games 8 are enough (16 > 15) and 7 are not (14 < 15).
    for (const std::string& id : taken)
        if (2 * counts[id] > taken.size()) return id;
    return "";
}

// The order of the tests decides. An unseen finished game reads as new, which keeps its outcome
// back, and waiting or broken-off games are sorted out before meWon is looked at. Whatever is
// neither a draw nor a win then counts as lost.
StatusWord statusWord(const ChallengeGameRow& game) {
    if (game.saw == 0 && game.status == CHALLENGE_FINISHED)
        return {STATUS_NEW, {255, 200, 0}, true};
    if (game.status == CHALLENGE_WAITING) return {STATUS_WAITING, {255, 255, 255}};
    if (isDisconnectedStatus(game.status)) return {STATUS_DISC, {255, 70, 0}};
    if (game.meWon == CHALLENGE_DRAW) return {STATUS_DRAW, {255, 255, 0}};
    if (game.meWon == CHALLENGE_WON) return {STATUS_WON, {0, 255, 0}};
    return {STATUS_LOST, {255, 0, 0}};
}

std::string opponentColumn(const ChallengeGameRow& game) {
    if (isDisconnectedStatus(game.status)) return DISCONNECTED_OPPONENT;
    if (game.opponent.empty() || game.status == CHALLENGE_WAITING) return UNKNOWN_OPPONENT;
    return game.opponent;
}

TempResultRecord resultOf(const ChallengeGameRow& game, const std::string& username) {
    TempResultRecord result;
    // The row gives the rating change from the joining player's side, so the host takes it with
    // the sign turned. With ELO 12, a host at 1500 gets 1488 and -12, while the opponent at 1480
    // gets 1492 and 12.
    const double s = game.isHost == 1 ? -1 : 1;
    TempResultSide& mine = result[1];
    mine.name = username;
    mine.hands = numberText(game.myHands);
    mine.bankroll = numberText(game.myScore);
    mine.winner = game.meWon;
    mine.gameID = game.gameID;
    mine.saw = game.saw;
    mine.status = game.status;
    if (isDisconnectedStatus(game.status)) {
        // Only the player who left loses the points; a score against a disconnect keeps them.
        const bool left = game.isHost == 1 ? (game.status & 1) != 0 : (game.status & 2) != 0;
        // For a host at 1500, status 1 gives 1480 and -20, while status 2 leaves 1500 and 0.
        mine.ELO = numberText(game.myELO + (left ? DISCONNECT_ELO : 0));
        mine.gameELO = numberText(left ? DISCONNECT_ELO : 0);
    } else {
        mine.ELO = numberText(game.myELO + game.ELO * s);
        mine.gameELO = numberText(game.ELO * s);
    }
    TempResultSide& theirs = result[2];
    // A waiting game takes neither branch, so the opponent's side stays as it was constructed.
    if (game.status == CHALLENGE_FINISHED) {
        result.hasOpponent = true;
        theirs.name = game.opponent;
        theirs.hands = numberText(game.opponentHands);
        theirs.bankroll = numberText(game.opponentScore);
        theirs.ELO = numberText(game.opponentELO - game.ELO * s);
        theirs.gameELO = numberText(-game.ELO * s);
    } else if (isDisconnectedStatus(game.status)) {
        result.hasOpponent = true;
        theirs.hands = theirs.bankroll = theirs.ELO = "-";
    }
    result.opponentCountry = std::to_string(game.opponentCountry);
    result.opponentFB_id = game.opponentFB_id.value_or("");
    return result;
}

bool challengeWinPaid(const std::string& gameID) {
    std::vector<std::string> ids = readPaidWins();
    return std::find(ids.begin(), ids.end(), gameID) != ids.end();
}

bool payChallengeWin(const std::string& gameID) {
    if (gameID.empty()) return false;
    std::vector<std::string> ids = readPaidWins();
    if (std::find(ids.begin(), ids.end(), gameID) != ids.end()) return false;
    ids.push_back(gameID);
    // New ids are added at the back, so trimming the front drops the oldest: with 501 ids the
    // first one goes.
    if (ids.size() > PAID_WINS_KEPT) ids.erase(ids.begin(), ids.end() - PAID_WINS_KEPT);
    std::optional<std::string> path = engine::pathFor(engine::Folder::Documents, PAID_WINS_FILE);
    // Without the record the coins are not paid: paying twice is the worse fault.
    if (!path || !engine::writeFile(*path, nlohmann::json(ids).dump())) return false;
    // Only the amount is changed here; refreshing the display is left to the caller.
    info[INFO_COINS] += CHALLENGE_WIN_COINS;
    return true;
}

// On a ranked board the values 900, 900 and 800 give the places 1, 1 and 3, since a new value
// takes its row number. Values are compared as text. A row without a place also breaks a tie: the
// next row does not take over its 0 but counts from its own position.
std::vector<int> boardPlaces(const std::vector<BoardRow>& rows, int type) {
    std::vector<int> places;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].no) {
            places.push_back(0);
        } else if (type == BOARD_MY_POSITION) {
            places.push_back(static_cast<int>(*rows[i].no));
        } else if (i > 0 && places.back() > 0 && rows[i].value == rows[i - 1].value) {
            places.push_back(places.back());
        } else {
            places.push_back(static_cast<int>(i) + 1);
        }
    }
    return places;
}

int ownRowIndex(const std::vector<BoardRow>& rows, const std::string& playerId) {
    int own = 0;
    // Without this test an empty player id would match a row whose id is empty.
    if (playerId.empty()) return 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == playerId) own = static_cast<int>(i) + 1;
    return own;
}

// Index 3 gives 160 * 3 - 320 = 160, and each further row adds 160.
double rowScroll(int index) { return index >= 3 ? 160.0 * index - 320 : 0; }

std::string placeText(int place) { return std::to_string(place) + "." + PLACE_SUFFIX; }

std::string eloClass(double elo) {
    struct Band {
        double below;
        const char* title;
    };
    static const Band bands[] = {{1200, "NOVICE"},           {1400, "CLASS D"},
                                 {1600, "CLASS C"},          {1800, "CLASS B"},
                                 {2000, "CLASS A"},          {2200, "EXPERT"},
                                 {2300, "CANDIDATE MASTER"}, {2400, "INTERNATIONAL MASTER"}};
    // The first band above the rating wins, so the table must stay in ascending order. A limit
    // itself belongs to the next band: 1199 is NOVICE, 1200 is CLASS D, and 2400 passes them all.
    for (const Band& band : bands)
        if (elo < band.below) return band.title;
    return "GRANDMASTER";
}

std::optional<std::string> plainSocialId(const std::optional<std::string>& id) {
    // "NULL" consists of letters and would pass the character test, so it is refused by name. The
    // characters matter because profilePictureAddress() joins the id into the address without
    // escaping it.
    if (!id || id->empty() || id->size() > 64 || *id == "NULL") return std::nullopt;
    for (char c : *id) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     c == '_' || c == '-';
        if (!plain) return std::nullopt;
    }
    return id;
}

std::string profilePictureAddress(const std::string& socialId) {
    return setting(SOCIAL_PICTURE_URL) + socialId + "/picture?width=150&height=150";
}

engine::RequestId fetchProfilePicture(const std::string& socialId, const std::string& file,
                                      std::function<void(const std::string& path)> onDone) {
    std::optional<std::string> path = engine::pathFor(engine::Folder::Temporary, file);
    // Here onDone is not called at all; the 0 is the only sign.
    if (!path) return 0;
    return engine::httpDownload(profilePictureAddress(socialId), *path,
                                [onDone = std::move(onDone)](const engine::HttpResponse& r) {
                                    onDone(r.isError ? std::string() : r.path);
                                },
                                {.bodyLimit = PROFILE_PICTURE_BYTES});
}

// Reads from the temporary folder, where fetchProfilePicture() puts its files.
engine::ImagePtr profilePicture(const engine::GroupPtr& parent, const std::string& path,
                                double size) {
    return engine::display::newPictureRect(parent, path, size, size, PROFILE_PICTURE_MAX_SIDE,
                                           engine::Folder::Temporary);
}

std::string countryTitle(int id) {
    auto it = countryName.find(id);
    return it == countryName.end() ? UNKNOWN_COUNTRY : it->second.name;
}

}  // namespace bj
