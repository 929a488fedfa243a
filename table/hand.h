#pragma once
// One hand on the table and its totals.

#include <utility>
#include <vector>

#include "app/ids.h"

namespace bj {

// What a hand's totals need of a card.
struct CardCount {
    int gameValues = 1;  // 2 for an ace that counts 1 or 11
    int gameValue1 = 0;  // the card's count: 1 for such an ace, 11 for an ace counting only 11
};

// value[1] the hard total, value[2] the soft total.
using HandTotals = IdTable<int, 2>;

// Every card counts its gameValue1; an ace that may count 11 and was not among the
// cards held before a double (positions up to preDouble) lifts the soft total by 10,
// once however many aces. Cards: any range of CardCount, such as a view of a hand's cards.
template <class Cards>
HandTotals handTotals(const Cards& cards, int preDouble) {
    int hard = 0;
    int aces = 0;
    int position = 0;
    for (const CardCount& c : cards) {
        ++position;
        hard += c.gameValue1;
        if (c.gameValues > 1 && position > preDouble) ++aces;
    }
    return {hard, aces > 0 ? hard + 10 : hard};
}

// One more card, the position-th, added to the totals of a hand worked out with the same
// preDouble: the totals become handTotals of all the cards.
inline void addCard(HandTotals& totals, const CardCount& c, int position, int preDouble) {
    const int hard = totals[1] + c.gameValue1;
    // A soft total apart from the hard one means an ace already counts 11.
    const bool ace = totals[2] != totals[1] || (c.gameValues > 1 && position > preDouble);
    totals[1] = hard;
    totals[2] = ace ? hard + 10 : hard;
}

// Both totals above 21.
inline bool isBustTotals(const HandTotals& value) { return value[1] > 21 && value[2] > 21; }
// The soft total when it is at most 21, else the hard total.
inline int bestTotal(const HandTotals& value) { return value[2] <= 21 ? value[2] : value[1]; }

// The numbers and the flags together at the start of the record, so that a reset clears them
// in a few wide stores. A hand fills a cache line of its own: a hand's place in the table is its
// index shifted, not multiplied, and the engine looks hands up at every step.
struct alignas(64) HandRecord {
    HandTotals value;
    int splits = 0;     // times this hand was split
    int preDouble = 0;  // cards held when doubled under the predouble rule
    bool isBust = false;
    bool isDone = false;
    bool isSplit = false;
    bool isDeclared = false;  // settled
    bool aceSplit = false;
    std::vector<int> cardNumber;  // card ids in the order dealt

    // Back to an empty hand; the card list keeps its storage, so dealing allocates nothing.
    // Inline: every round resets every hand.
    void reset() {
        cardNumber.clear();
        *this = HandRecord{.cardNumber = std::move(cardNumber)};
    }
};

}  // namespace bj
