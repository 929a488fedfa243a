#include "common/deck.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/records.h"
#include "app/setting_ids.h"
#include "common/random_list.h"
#include "engine/random.h"

namespace bj {
namespace {

constexpr int DECKS = 8;
constexpr int SUITS = 4;
constexpr int ACE = 11;

// The permutation the shoe is built from; keeps its order between shuffles, so a re-shuffle
// without a new source permutes the previous order again. Always a permutation of 1..count().
IdList<int> shuffleList;

void requireShoeSize(int n) {
    if (n < 1 || n > card.count())
        throw std::out_of_range("shoe of " + std::to_string(n) + " cards with " +
                                std::to_string(card.count()) + " card records");
}

// Gathers the ids that go into the shoe: every card not held in a hand, less the pip tens when
// leaveOutTens is set. It is handed the ids of the order from the last place down and fills kept
// from its end, so that the ids kept lie in the order's order from kept[first] to the end. A
// template parameter, so that a shoe with its tens tests no card's value.
template <bool leaveOutTens>
struct Keeper {
    const CardRecord* cards;  // ids 1..records at 0..records-1
    unsigned records;
    int* kept;
    std::size_t first;  // kept's size to start with

    void operator()(int id) {
        // 1 <= id <= records in one unsigned comparison, as the id lists check theirs.
        if (static_cast<unsigned>(id) - 1u >= records) throwBadId(id, static_cast<int>(records));
        const CardRecord& c = cards[id - 1];
        kept[first - 1] = id;
        first -= !((leaveOutTens && c.value == 10) || c.player != 0);
    }
};

// Takes no card.
struct KeepNone {
    void operator()(int) const {}
};

// Fisher-Yates over shuffleList's first n ids, k from n down to 2 drawing engine::random(k). A
// place is final once the pass has gone below it: each id goes to settled as its place becomes
// final, from the last place down to the first, in the same pass.
template <class Settled>
void drawOrder(int n, Settled& settled) {
    if (n > shuffleList.count()) throwBadId(n, shuffleList.count());
    if (n < 1) return;
    int* list = &*shuffleList.begin();  // ids 1..n at 0..n-1
    if (n == 1) {
        settled(list[0]);
        return;
    }
    // engine::random(k) drawn from the source straight: the same draws, without a look-up of
    // the source and a check of k per card.
    const std::shared_ptr<engine::RandomSource> source = engine::randomSource();
    auto permute = [list, n, &settled](auto& generator) {
        for (int k = n; k >= 2; --k) {
            // 1 + floor(u * k) for u = next / 2^32, as engine::random(k) draws it.
            const auto j = static_cast<int>((std::uint64_t{generator.next()} * unsigned(k)) >> 32);
            const int id = list[j];
            list[j] = list[k - 1];
            list[k - 1] = id;
            settled(id);
        }
        settled(list[0]);
    };
    // The app's own generator called directly (its draws inline), any other through the source.
    // It draws from a copy, stored back after the last card: the list's numbers might alias its
    // state, so drawing from the original would write the state back to memory at every card.
    if (auto* mwc = dynamic_cast<engine::MultiplyWithCarry*>(source.get())) {
        engine::MultiplyWithCarry generator = *mwc;
        permute(generator);
        *mwc = generator;
    } else {
        permute(*source);
    }
}

// The rest of shuffle once the shoe's size is checked: the order drawn or made, and the cards
// kept of it written to the pile, grown once to hold them.
template <bool leaveOutTens>
int shuffleInto(IdList<int>& pile, int mode, int n) {
    static std::vector<int> kept;
    kept.resize(static_cast<std::size_t>(n));
    Keeper<leaveOutTens> keep{&*card.begin(), static_cast<unsigned>(card.count()), kept.data(),
                              kept.size()};
    int result = SHUFFLE_RESULT_LOCAL;
    if (mode == SHUFFLE_INIT_NONE && shuffleList.count() == n) {
        // The common re-shuffle: the cards are kept as the draws settle them.
        drawOrder(n, keep);
    } else {
        if (mode == SHUFFLE_INIT_NONE || mode == SHUFFLE_INIT_PRNG) {
            // NONE with no earlier order of this size: a fresh local order, never a shoe of ids
            // outside 1..n.
            shuffleListInitPRNG(n);
        } else {
            result = shuffleListInitRNG(n);
        }
        if (n > shuffleList.count()) throwBadId(n, shuffleList.count());
        for (int i = n; i >= 1; --i) keep(shuffleList[i]);
    }
    const int k = n - static_cast<int>(keep.first);
    if (pile.count() < k) pile.resize(k);
    std::copy(kept.begin() + static_cast<std::ptrdiff_t>(keep.first), kept.end(), pile.begin());
    return result;
}

}  // namespace

int cardId(int deck, int suit, int value) {
    return CARDS_PER_DECK * (deck - 1) + 13 * (suit - 1) + (value - 1);
}

void makeDeck(int aceMode) {
    card.clear();
    for (int deck = 1; deck <= DECKS; ++deck) {
        for (int suit = 1; suit <= SUITS; ++suit) {
            for (int value = 2; value <= 14; ++value) {
                CardRecord c;
                c.suit = suit;
                c.value = value;
                c.player = 0;
                if (value == ACE && aceMode == 0) {
                    c.gameValues = 2;
                    c.gameValue1 = 1;
                    c.gameValue2 = 11;
                } else {
                    c.gameValues = 1;
                    c.gameValue1 = value == ACE ? 11 : value <= 10 ? value : 10;
                    c.gameValue2 = 0;
                }
                card.add(c);
            }
        }
    }
}

void shuffleFisherYates(int n) {
    KeepNone none;
    drawOrder(n, none);
}

void shuffleListInitPRNG(int n) {
    shuffleList.resize(n);
    for (int i = 1; i <= n; ++i) shuffleList[i] = i;
    shuffleFisherYates(n);
}

int shuffleListInitRNG(int n) {
    if (auto order = takeRandomList(n)) {
        shuffleList = IdList<int>();
        for (int id : *order) shuffleList.add(id);
        return SHUFFLE_RESULT_RNG;
    }
    shuffleListInitPRNG(n);
    return SHUFFLE_RESULT_FALLBACK;
}

int shuffle(bool noTens, int mode, int n) { return shuffle(cardPile, noTens, mode, n); }

int shuffle(IdList<int>& pile, bool noTens, int mode, int n) {
    requireShoeSize(n);
    return noTens ? shuffleInto<true>(pile, mode, n) : shuffleInto<false>(pile, mode, n);
}

bool isShoePermutation(const std::vector<int>& shoe, int n) {
    if (n < 0 || static_cast<int>(shoe.size()) != n) return false;
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    for (int id : shoe) {
        if (id < 1 || id > n || seen[static_cast<std::size_t>(id)]) return false;
        seen[static_cast<std::size_t>(id)] = true;
    }
    return true;
}

bool isBalanced(int countingSystem) {
    return countingSystem != 2 && countingSystem != 9 && countingSystem != 13;
}

}  // namespace bj
