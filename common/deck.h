#pragma once
// The card records and the shoe: makeDeck builds the 416 records of eight decks, shuffle turns a
// permutation of card ids into cardPile, from the local generator or a fetched true-random order.

#include <vector>

#include "app/ids.h"

namespace bj {

// What a shuffle used; the table compares these numbers literally.
inline constexpr int SHUFFLE_RESULT_LOCAL = 0;     // the local generator, as the mode asked
inline constexpr int SHUFFLE_RESULT_FALLBACK = 1;  // a true-random order was asked, none ready
inline constexpr int SHUFFLE_RESULT_RNG = 2;       // the fetched true-random order

inline constexpr int CARDS_PER_DECK = 52;

// The id of a card: decks 1..8, suits 1..4, values 2..14 (11 the ace).
int cardId(int deck, int suit, int value);

// Rebuilds all 416 records of `card`; aceMode 1: aces count only 11, 0: they count 1 or 11.
void makeDeck(int aceMode);

// Fills cardPile from position 1 with the ids 1..n in the order the mode prepares (one of
// SHUFFLE_INIT_NONE, SHUFFLE_INIT_PRNG, SHUFFLE_INIT_RNG), leaving out the pip tens when noTens
// is set and every card held in a hand; positions after the last written one are left as they
// were. Returns a SHUFFLE_RESULT_ value. n is 52 x decks, at most the number of card records.
int shuffle(bool noTens, int mode, int n);
// The same into the given pile (a table's own shoe).
int shuffle(IdList<int>& pile, bool noTens, int mode, int n);

// The steps of shuffle, public as the table's design names them.
void shuffleFisherYates(int n);
void shuffleListInitPRNG(int n);
int shuffleListInitRNG(int n);

// A shoe received from outside (the challenge host's) may be dealt only when it holds each id
// 1..n exactly once.
bool isShoePermutation(const std::vector<int>& shoe, int n);

// False for the unbalanced counting systems 2, 9 and 13 (no true count is shown for them).
bool isBalanced(int countingSystem);

}  // namespace bj
