#include "table/csm.h"

namespace bj {

int Csm::compartmentCountFor(int cards) {
    if (cards >= 209 && cards <= 266) return 19;
    return (cards + CAPACITY - 1) / CAPACITY + 2;
}

int Csm::refillMinimumFor(int cards) { return cards < 209 ? 4 : 7; }

// Uniform among the compartments that have room. Total room always covers the shoe,
// so one has room; should none, the least full takes the card rather than losing it.
int Csm::compartmentWithRoom() {
    std::vector<int>& withRoom = candidates_;
    withRoom.clear();
    int leastFull = 0;
    for (int i = 0; i < static_cast<int>(compartments.size()); ++i) {
        if (static_cast<int>(compartments[i].size()) < CAPACITY) withRoom.push_back(i);
        if (compartments[i].size() < compartments[leastFull].size()) leastFull = i;
    }
    if (withRoom.empty()) return leastFull;
    return withRoom[random_.between(1, static_cast<int>(withRoom.size())) - 1];
}

// Uniform among the compartments holding at least the refill minimum; with many cards
// on the table none may, and then the fullest one that holds any card. -1 when the
// machine is empty.
int Csm::getCompartmentToEmpty() {
    std::vector<int>& qualifying = candidates_;
    qualifying.clear();
    int fullest = -1;
    for (int i = 0; i < static_cast<int>(compartments.size()); ++i) {
        const int size = static_cast<int>(compartments[i].size());
        if (size >= refillMinimum) qualifying.push_back(i);
        if (size > 0 && (fullest < 0 || size > static_cast<int>(compartments[fullest].size())))
            fullest = i;
    }
    if (qualifying.empty()) return fullest;
    return qualifying[random_.between(1, static_cast<int>(qualifying.size())) - 1];
}

void Csm::reFillSecondReceiver() {
    const int chosen = getCompartmentToEmpty();
    if (chosen < 0) return;
    // The compartment's cards go under the ones left, so those are drawn first; both keep
    // their storage.
    std::vector<int>& emptied = compartments[chosen];
    second_receiver.insert(second_receiver.begin(), emptied.begin(), emptied.end());
    emptied.clear();
}

void Csm::CSM_initCompartments(int cards, const std::vector<int>& shoe) {
    compartments.assign(compartmentCountFor(cards), {});
    second_receiver.clear();
    refillMinimum = refillMinimumFor(cards);
    for (int cardId : shoe) {
        const int c = compartmentWithRoom();
        compartments[c].push_back(cardId);
        if (static_cast<int>(compartments[c].size()) == FIRST_FILL_EMPTY_AT &&
            static_cast<int>(second_receiver.size()) < FIRST_FILL_LIMIT) {
            second_receiver.insert(second_receiver.end(), compartments[c].begin(),
                                   compartments[c].end());
            compartments[c].clear();
        }
    }
}

int Csm::CSM_dealCardOrRefill() {
    if (static_cast<int>(second_receiver.size()) <= DRAW_THRESHOLD) reFillSecondReceiver();
    if (second_receiver.empty()) return -1;
    const int cardId = second_receiver.back();
    second_receiver.pop_back();
    return cardId;
}

void Csm::putCardInCompartment(int cardId) {
    compartments[compartmentWithRoom()].push_back(cardId);
}

}  // namespace bj
