/*
 * Keeps running and true counts for all the systems in two ways. resetCounts and addCardToCounts
 * update the caller's tables card by card, while Counts tallies the seen values and derives a
 * count when it is read. Both rest on countS, countStart and the free trueCount, and both need a
 * reset with the shoe's deck count before its first card.
 */
#include "table/counting.h"

#include <array>
#include <cstddef>

namespace bj {

// Columns: 2, 3, 4, 5, 6, 7, 8, 9, 10, A, J, Q, K; the faces carry the ten's tag.
const IdTable<IdTable<int, COUNT_RANKS>, COUNT_SYSTEMS> countS = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0},      {1, 1, 1, 1, 1, 1, 0, 0, -1, -1, -1, -1, -1},
    {0, 1, 1, 1, 1, 1, 0, 0, -1, -1, -1, -1, -1},  {1, 1, 1, 1, 1, 0, 0, 0, -1, -1, -1, -1, -1},
    {0, 1, 1, 1, 1, 0, 0, 0, -1, 0, -1, -1, -1},   {1, 1, 2, 2, 1, 1, 0, 0, -2, 0, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, -1, -2, -1, -2, -2, -2}, {1, 1, 2, 2, 2, 1, 0, 0, -2, -1, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, 0, -2, -1, -2, -2, -2},  {1, 1, 2, 2, 2, 1, 0, -1, -2, 0, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, 0, -2, -2, -2, -2, -2},  {1, 2, 2, 3, 2, 2, 1, -1, -3, 0, -3, -3, -3},
    {2, 2, 2, 3, 2, 1, 0, -1, -2, -2, -2, -2, -2}, {1, 2, 2, 3, 2, 1, 0, -1, -2, -2, -2, -2, -2},
    {2, 3, 3, 4, 3, 2, 0, -1, -3, -4, -3, -3, -3},
};

int countStart(int system, int decks) {
    // The tags of systems 2, 9 and 13 add up to +4 per deck, so these start below zero. With 6
    // decks, 2 and 9 run from -20 to +4 over the whole shoe, and 13 from -12 to +12.
    if (system == 2 || system == 9) return -4 * (decks - 1);
    if (system == 13) return -2 * decks;
    return 0;
}

std::optional<int> trueCount(int running, int decks, int cardsUsed) {
    const int cardsLeft = decks * 52 - cardsUsed;
    if (cardsLeft <= 0) return std::nullopt;
    // running * 52 / cardsLeft + 1/2, floored, in whole numbers so a half is exact. The
    // division truncates towards zero: a negative quotient with a remainder is one too high.
    const int num = 2 * 52 * running + cardsLeft;
    const int den = 2 * cardsLeft;
    // Running -3 with 234 cards left gives -78 / 468: the quotient is 0 with a negative remainder,
    // so the result is -1.
    return num / den - (num % den < 0);
}

void resetCounts(CountTable& countRun, CountTable& countTrue, int decks) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) countRun[s] = countStart(s, decks);
    countTrue.fill(0);
}

void addCardToCounts(CountTable& countRun, CountTable& countTrue, int cardValue, int decks,
                     int cardsUsed) {
    if (cardValue < 2 || cardValue > 14) return;
    const int column = cardValue - 1;
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
        countRun[s] += countS[s][column];
        // With no full card left there is no value, and the table keeps its previous true count.
        if (auto t = trueCount(countRun[s], decks, cardsUsed)) countTrue[s] = *t;
    }
}

void Counts::reset(int decks) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) start_[s] = countStart(s, decks);
    seen_.fill(0);
    // cardsUsed_ can stay stale: this mode does not read it, and the add that leaves the mode sets
    // it first.
    mode_ = TrueCounts::zero;
    decks_ = decks;
}

int Counts::running(int system) const {
    const IdTable<int, COUNT_RANKS>& tags = countS[system];
    int run = start_[static_cast<size_t>(system)];
    for (int value = 2; value <= 14; ++value) run += seen_[value] * tags[value - 1];
    return run;
}

void Counts::keepTrueCounts() {
    // Must run before mode_ changes, since trueCount would otherwise read back the old kept_
    // values. add calls this before tallying the new card, so that card stays out of the held
    // counts.
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) kept_[s] = trueCount(s);
    mode_ = TrueCounts::kept;
}

int Counts::trueCount(int system) const {
    switch (mode_) {
        case TrueCounts::zero:
            return 0;
        case TrueCounts::kept:
            return kept_[system];
        case TrueCounts::fromRunning:
            break;
    }
    // This mode is entered only with a full card left, so the fallback 0 is not reached. The bj::
    // is needed because the member hides the free function.
    return bj::trueCount(running(system), decks_, cardsUsed_).value_or(0);
}

}  // namespace bj
