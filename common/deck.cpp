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

// Writes the ids of list[0..n-1] that go into the shoe to kept, in order, and returns how many:
// every card not held in a hand, less the pip tens when leaveOutTens is set. A template
// parameter, so that a shoe with its tens tests no card's value.
template <bool leaveOutTens>
int keepCards(const int* list, int n, const CardRecord* cards, int records, int* kept) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int id = list[i];
        // 1 <= id <= records in one unsigned comparison, as the id lists check theirs.
        if (static_cast<unsigned>(id) - 1u >= static_cast<unsigned>(records))
            throwBadId(id, records);
        const CardRecord& c = cards[id - 1];
        kept[k] = id;
        k += !((leaveOutTens && c.value == 10) || c.player != 0);
    }
    return k;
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
    if (n > shuffleList.count()) throwBadId(n, shuffleList.count());
    if (n < 2) return;
    // engine::random(k) drawn from the source straight: the same draws, without a look-up of
    // the source and a check of k per card.
    const std::shared_ptr<engine::RandomSource> source = engine::randomSource();
    int* list = &*shuffleList.begin();  // ids 1..n at 0..n-1
    auto permute = [list, n](auto& generator) {
        for (int k = n; k >= 2; --k) {
            // 1 + floor(u * k) for u = next / 2^32, as engine::random(k) draws it.
            const auto j = static_cast<int>((std::uint64_t{generator.next()} * unsigned(k)) >> 32);
            std::swap(list[k - 1], list[j]);
        }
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
    int result = SHUFFLE_RESULT_LOCAL;
    if (mode == SHUFFLE_INIT_NONE && shuffleList.count() == n) {
        shuffleFisherYates(n);
    } else if (mode == SHUFFLE_INIT_NONE || mode == SHUFFLE_INIT_PRNG) {
        // NONE with no earlier order of this size: a fresh local order, never a shoe of ids
        // outside 1..n.
        shuffleListInitPRNG(n);
    } else {
        result = shuffleListInitRNG(n);
    }

    // The cards to write first, then the pile grown once to hold them.
    static std::vector<int> kept;
    kept.resize(static_cast<std::size_t>(n));
    const int records = card.count();
    const CardRecord* cards = &*card.begin();  // ids 1..records at 0..records-1
    if (n > shuffleList.count()) throwBadId(n, shuffleList.count());
    const int* list = &*shuffleList.begin();
    const int k = noTens ? keepCards<true>(list, n, cards, records, kept.data())
                         : keepCards<false>(list, n, cards, records, kept.data());
    if (pile.count() < k) pile.resize(k);
    std::copy(kept.begin(), kept.begin() + k, pile.begin());
    return result;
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
