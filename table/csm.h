#pragma once
// A model of a continuous shuffling machine: compartments of a few cards each and an
// output stack the dealer draws from. Collected cards drop straight back in, so the
// machine never needs a shuffle.

#include <vector>

#include "table/ports.h"

namespace bj {

class Csm {
public:
    static constexpr int CAPACITY = 14;  // a compartment has room below this
    static constexpr int FIRST_FILL_EMPTY_AT =
        10;                                      // first fill: a compartment this full empties...
    static constexpr int FIRST_FILL_LIMIT = 20;  // ...onto an output stack smaller than this
    static constexpr int DRAW_THRESHOLD = 10;    // draw straight from a stack larger than this

    explicit Csm(RandomSource& random) : random_(random) {}

    // An empty machine for a shoe of `cards` cards (52 per deck), loaded with the shoe's
    // card ids in dealing order.
    void CSM_initCompartments(int cards, const std::vector<int>& shoe);
    // The next card id; refills the output stack first when it runs low. -1 only when
    // the machine holds no card at all.
    int CSM_dealCardOrRefill();
    // A collected card drops into a random compartment that has room.
    void putCardInCompartment(int cardId);

    static int compartmentCountFor(int cards);
    static int refillMinimumFor(int cards);

    std::vector<std::vector<int>> compartments;
    std::vector<int> second_receiver;  // the card drawn is always the last
    int refillMinimum = 0;

private:
    int compartmentWithRoom();
    int getCompartmentToEmpty();
    void reFillSecondReceiver();
    RandomSource& random_;
    // The candidates of a draw, kept between draws so that a deal allocates nothing.
    std::vector<int> candidates_;
};

}  // namespace bj
