#include "table/hand.h"

#include <utility>

namespace bj {

HandTotals handTotals(const std::vector<CardCount>& cards, int preDouble) {
  int hard = 0;
  int aces = 0;
  for (int i = 1; i <= static_cast<int>(cards.size()); ++i) {
    const CardCount& c = cards[i - 1];
    hard += c.gameValue1;
    if (c.gameValues > 1 && i > preDouble) ++aces;
  }
  return {hard, aces > 0 ? hard + 10 : hard};
}

bool isBustTotals(const HandTotals& value) { return value[1] > 21 && value[2] > 21; }

int bestTotal(const HandTotals& value) { return value[2] <= 21 ? value[2] : value[1]; }

void HandRecord::reset() {
  std::vector<int> cards = std::move(cardNumber);
  cards.clear();
  *this = HandRecord{};
  cardNumber = std::move(cards);
}

}  // namespace bj
