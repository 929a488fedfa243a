// The round engine's counts: every visible card in the fifteen systems, and the counter panel.

#include <string>
#include <vector>

#include "app/records.h"
#include "table/counting.h"
#include "table/round.h"

namespace bj {

void RoundEngine::initCount() {
    counts_.reset(decks());
    printCounts();
}

void RoundEngine::initCountOnTable() {
    const std::vector<int>& dealer = hand(SIDE_DEALER, 1).cardNumber;
    for (size_t i = 0; i < dealer.size(); ++i) {
        // The hole card is counted when it is turned.
        if (i == 1 && showFacedown) continue;
        countCard(card[dealer[i]].value);
    }
    for (int h = 1; h <= PLAYER_HANDS; ++h)
        for (int id : hand(SIDE_PLAYER, h).cardNumber) countCard(card[id].value);
}

int RoundEngine::countingSystem() const {
    const int system = static_cast<int>(tutorSettings[TUTOR_COUNTING_SYSTEM]);
    return CountTable::contains(system) ? system : 1;
}

void RoundEngine::printCounts() {
    if (!countsShown()) return;
    const int system = countingSystem();
    if (tutorSettings[TUTOR_TRUE_COUNT] == 1)
        ports_.tutorMarks.printCountTrue(
            isBalanced(system) ? std::to_string(counts_.trueCount(system)) : "x");
    if (tutorSettings[TUTOR_RUNNING_COUNT] == 1)
        ports_.tutorMarks.printCountRun(counts_.running(system));
}

}  // namespace bj
