#pragma once
// The shoe's arithmetic: sizes, penetration, the cut card, faces of dealt cards.

namespace bj {

// A shoe of 52-card decks.
int shoeSizeOf(int decks);
// penetrationPct of a CASINO_PENETRATION option: 0 for options 1 and 11, else 50..90.
int penetrationPctOf(int option);
// The cards left at which the cut card comes out; counted on 52-card decks even when
// the shoe has no tens, so such a shoe runs deeper.
int penetrationBorderOf(int shoeSize, int penetrationPct);
// Cards in a freshly shuffled shoe: the pip tens are left out of a shoe without tens.
int shoeCardsOf(int shoeSize, int decks, bool noTens);

// faceMode of dealCard: absent lets the rules decide.
inline constexpr int FACE_DOWN = 0;
inline constexpr int FACE_UP = 1;
inline constexpr int FACE_BY_RULES = -1;

// Whether the next card is dealt face up. cardsDealt counts the cards of the round
// before this one: the fourth card (the hole card) lies face down, the third on a
// Double Attack table, never on a table without a hole card.
inline bool dealsFaceUp(int faceMode, int noHole, bool doubleAttack, int cardsDealt) {
    if (faceMode == FACE_DOWN || faceMode == FACE_UP) return faceMode == FACE_UP;
    // The hole card's place worked out rather than branched on: every card asks. Most cards
    // are not dealt there, so the place is asked before the table's kind.
    return cardsDealt != (doubleAttack ? 2 : 3) || noHole > 1;
}

// The shoe's dark band over its top, in units, for the cards left.
double shoeBandHeight(int cardsLeft);
// The cut line's distance below the band's lower edge, rounded to a whole unit.
int cutLineOffset(int cardsLeftAtStart, int penetrationPct);

}  // namespace bj
