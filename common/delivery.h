#pragma once
// Sending a challenge's result to the game server: the score of a finished challenge, or its
// loss by disconnect. The stored pending result stays in the store until the server answers
// "OK" for that very game, so it is sent again, quietly, at every start, resume and menu touch
// until it arrives.

#include <string>

#include "engine/network.h"

namespace bj {

// Sends the stored pending result, if any, quietly: a finished one as a score, an unfinished
// one as a disconnect. The challenge being played right now is left alone.
void checkOfflineGames();

// Reports a finished challenge: score = bankroll + 5 x hands. Not quiet: the loading layer is
// removed when the reply comes, failures are alerted (an error code as the server sent it, any
// other text, such as a redirect's or a proxy's page, as the server being down), and an
// "OK" while the main menu is still shown opens the challenge lobby. Both reports carry the
// session proof when they are for the player logged in.
void scoreGame(const std::string& gameID, double bankroll, int hands, const std::string& playerID,
               bool quiet = false);

// Reports a challenge that was left before its end. Not quiet: "Challenge lost!" shows at
// once, connected or not, and failures are alerted.
void declareDisconnect(const std::string& playerID, const std::string& gameID, bool quiet = false);

using engine::isNetworkOn;

// Waits for the results in flight to be answered, at most maxMs of real time, handling each
// reply as it comes (an "OK" removes the stored result); true when none is left in flight. The
// app's exit calls it, so a disconnect sent as the window closes reaches the server first, or
// stays stored for the next start.
bool finishDeliveries(int maxMs);

// True once the challenge being played (status P_PLAYING in `me`) has been reported lost while
// the table still runs it, which a desktop suspend does. The next resume then ends it locally:
// the main menu, no score sent.
bool runningChallengeReportedLost();

// Forgets results in flight and the lost challenge (tests, between boots).
void resetDelivery();

}  // namespace bj
