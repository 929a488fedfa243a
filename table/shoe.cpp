/*
 * Computes shoe sizes, the cut card's place and the drawn heights from plain numbers, without
 * keeping a shoe.
 */
#include "table/shoe.h"

#include <cmath>

#include "table/rules.h"

namespace bj {

int shoeSizeOf(int decks) { return 52 * decks; }

int penetrationPctOf(int option) {
    if (option < 2 || option > 10) return 0;
    // Each option adds 5: option 7 gives 50 + 5 * 5 = 75.
    return 50 + (option - 2) * 5;
}

int penetrationBorderOf(int shoeSize, int penetrationPct) {
    // Whole-number arithmetic: floor(size - size * pct / 100) without rounding error.
    const int cut = shoeSize * penetrationPct;
    // Adding 99 rounds the dealt part up: 52 cards at 55% give (2860 + 99) / 100 = 29, leaving 23.
    return shoeSize - (cut + 99) / 100;
}

int shoeCardsOf(int shoeSize, int decks, bool noTens) {
    return noTens ? shoeSize - 4 * decks : shoeSize;
}

double shoeBandHeight(int cardsLeft) { return (428 - cardsLeft) * 0.62; }

int cutLineOffset(int cardsLeftAtStart, int penetrationPct) {
    return static_cast<int>(std::lround((1 - penetrationPct / 100.0) * (cardsLeftAtStart * 0.62)));
}

}  // namespace bj
