#include "table/hand.h"

#include <utility>

namespace bj {

bool isBustTotals(const HandTotals& value) { return value[1] > 21 && value[2] > 21; }

int bestTotal(const HandTotals& value) { return value[2] <= 21 ? value[2] : value[1]; }

void HandRecord::reset() {
    std::vector<int> cards = std::move(cardNumber);
    cards.clear();
    *this = HandRecord{};
    cardNumber = std::move(cards);
}

}  // namespace bj
