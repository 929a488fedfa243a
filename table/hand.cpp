/*
 * Resets a hand to defaults, carrying its card storage across the assignment.
 */
#include "table/hand.h"

#include <utility>

namespace bj {

void HandRecord::reset() {
    std::vector<int> cards = std::move(cardNumber);
    cards.clear();
    *this = HandRecord{};
    cardNumber = std::move(cards);
}

}  // namespace bj
