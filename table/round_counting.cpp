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

void RoundEngine::countCard(int cardValue) {
    counts_.add(cardValue, decks(), cardsUsed);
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

namespace {
// The panel's lines, apart from the check whether any is shown: a card dealt with the panel
// off costs two comparisons, not the frame of the counts and the string work.
[[gnu::noinline]] void printCountLines(TutorMarks& marks, bool trueShown, bool runShown, int system,
                                       const Counts& counts) {
    if (trueShown)
        marks.printCountTrue(isBalanced(system) ? std::to_string(counts.trueCount(system)) : "x");
    if (runShown) marks.printCountRun(counts.running(system));
}
}  // namespace

void RoundEngine::printCounts() {
    if (isChallange) return;
    const bool trueShown = tutorSettings[TUTOR_TRUE_COUNT] == 1;
    const bool runShown = tutorSettings[TUTOR_RUNNING_COUNT] == 1;
    if (!trueShown && !runShown) return;
    printCountLines(ports_.tutorMarks, trueShown, runShown, countingSystem(), counts_);
}

}  // namespace bj
