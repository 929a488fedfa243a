#pragma once
// What the lobby, the result screen, the profile and the boards derive from the server's rows,
// without drawing anything: the opponent to avoid, a game's status word, the result handed to
// the result screen, the win coins (paid once per game), board places and the own row, the ELO
// class and the profile pictures' addresses.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/colors.h"
#include "app/records.h"
#include "engine/display.h"
#include "engine/network.h"
#include "online/protocol.h"

namespace bj {

// The number of hands a challenge player should reach.
inline constexpr int CHALLENGE_HAND_LIMIT = 10;
inline constexpr int CHALLENGE_WIN_COINS = 5;
inline constexpr int DISCONNECT_ELO = -20;

bool isDisconnectedStatus(int status);

// The opponent a new game must not be paired with: among the first 15 games with an opponent,
// the opponent of the first three when they are the same, else one who holds more than half.
std::string pickOppNot(const std::vector<ChallengeGameRow>& games);

struct StatusWord {
    std::string word;
    Rgb colour;
    bool pulses = false;
};
StatusWord statusWord(const ChallengeGameRow& game);
// The opponent column: "???" while nobody joined or the name is empty, dashes when one left.
std::string opponentColumn(const ChallengeGameRow& game);

// The result screen's record of a game, the player's side seen from the hosting or joining seat.
TempResultRecord resultOf(const ChallengeGameRow& game, const std::string& username);

// Pays the win coins of a game once: the ids paid are kept in the documents folder, so a result
// shown as new again (its seen mark lost) pays nothing more. True when it paid now.
bool payChallengeWin(const std::string& gameID);
bool challengeWinPaid(const std::string& gameID);

// Places of the rows from 1: Top 20 shares a place between equal values, My position takes the
// server's; a row without a place gets 0.
std::vector<int> boardPlaces(const std::vector<BoardRow>& rows, int type);
// The own row's index from 1 (the last row whose id is the player's), 0 for none.
int ownRowIndex(const std::vector<BoardRow>& rows, const std::string& playerId);
// How far the content moves up to bring the row at index (from 1) near the top; 0 below 3.
double rowScroll(int index);
// "1. place".
std::string placeText(int place);

// The class title of a rating.
std::string eloClass(double elo);

// A social id that may go into a picture address: letters, digits, "_" and "-" only.
std::optional<std::string> plainSocialId(const std::optional<std::string>& id);
// The public profile picture of a plain social id, 150 x 150.
std::string profilePictureAddress(const std::string& socialId);
// A profile picture is asked for at 150 x 150 and shown at about 110 units: a file of more bytes
// or pixels a side than these is refused, so pictures cost little whatever a service sends.
inline constexpr int PROFILE_PICTURE_MAX_SIDE = 512;
inline constexpr std::size_t PROFILE_PICTURE_BYTES = std::size_t(1) << 20;
// Downloads the profile picture of a plain social id into the file of the temporary folder;
// onDone gets the path, or "" after a failure. 0 when the file has no place.
engine::RequestId fetchProfilePicture(const std::string& socialId, const std::string& file,
                                      std::function<void(const std::string& path)> onDone);
// A downloaded profile picture at size x size units; one too large draws nothing.
engine::ImagePtr profilePicture(const engine::GroupPtr& parent, const std::string& path,
                                double size);

// The name of a country id, "Unknown" for one the table lacks.
std::string countryTitle(int id);

}  // namespace bj
