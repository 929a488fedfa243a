#pragma once
// Card counting in fifteen systems at once: the tag table, the start values of a shoe,
// and the running and true counts of every system.

#include <array>
#include <optional>

#include "app/ids.h"
#include "common/deck.h"  // isBalanced

namespace bj {

inline constexpr int COUNT_SYSTEMS = 15;
// Ranks 2..10, A, J, Q, K: a card's column is its value (2..14) - 1.
inline constexpr int COUNT_RANKS = 13;

// countS[s][value - 1]: the tag of a card of value 2..14 in system s.
extern const IdTable<IdTable<int, COUNT_RANKS>, COUNT_SYSTEMS> countS;

// One number per system: countRun and countTrue.
using CountTable = IdTable<int, COUNT_SYSTEMS>;

// The running count at the start of a shoe of `decks` decks.
int countStart(int system, int decks);
// running / decks left (52 cards to a deck), rounded half up. None when no full card
// is left in the shoe: the caller keeps the true count it had.
std::optional<int> trueCount(int running, int decks, int cardsUsed);

// Every running count to its start value, every true count to 0.
void resetCounts(CountTable& countRun, CountTable& countTrue, int decks);
// One visible card of value 2..14 in all fifteen systems; any other value counts nothing.
void addCardToCounts(CountTable& countRun, CountTable& countTrue, int cardValue, int decks,
                     int cardsUsed);

// The table's counts: the same numbers as resetCounts and addCardToCounts give, but a card
// costs one addition: the counts keep how many cards of each value were seen, and a running
// count is worked out when it is read, from those and the shoe's start value. A true count is
// worked out from the running count and the last card that left a full card in the shoe.
class Counts {
public:
    // A shoe of `decks` decks before any card; every card added until the next reset is one
    // of that shoe.
    void reset(int decks);
    void add(int cardValue, int cardsUsed);
    int running(int system) const;
    int trueCount(int system) const;

private:
    enum class TrueCounts { zero, fromRunning, kept };
    void keepTrueCounts();
    // Slot 0 unused, as in the id tables.
    using Row = std::array<int, COUNT_SYSTEMS + 1>;
    Row start_{};                 // the running counts of the shoe before any card
    Row kept_{};                  // the true counts held while no full card is left
    std::array<int, 15> seen_{};  // cards seen by value 2..14
    TrueCounts mode_ = TrueCounts::zero;
    int decks_ = 1;
    int cardsUsed_ = 0;  // of the last card that left a full card
};

// Inline: every card dealt face up is counted.
inline void Counts::add(int cardValue, int cardsUsed) {
    if (cardValue < 2 || cardValue > 14) return;
    const bool fullCardLeft = cardsUsed < decks_ * 52;
    // No full card left: the true counts stay what they were before this card.
    if (!fullCardLeft && mode_ == TrueCounts::fromRunning) keepTrueCounts();
    ++seen_[static_cast<size_t>(cardValue)];
    if (fullCardLeft) {
        cardsUsed_ = cardsUsed;
        mode_ = TrueCounts::fromRunning;
    }
}

}  // namespace bj
