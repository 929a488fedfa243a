#include "table/round.h"

namespace bj {

RoundEngine::RoundEngine(const Ports& ports) : csm(ports.random), ports_(ports) {}

Continuation RoundEngine::guard(WorkList list, Continuation fn) {
  const auto index = static_cast<size_t>(list);
  const unsigned generation = workGeneration_[index];
  return [this, index, generation, fn = std::move(fn)] {
    if (workGeneration_[index] == generation && fn) fn();
  };
}

void RoundEngine::after(WorkList list, int ms, Continuation fn) {
  ports_.scheduler.after(list, ms, guard(list, std::move(fn)));
}

void RoundEngine::cancelWork(WorkList list) {
  ++workGeneration_[static_cast<size_t>(list)];
  if (list == WorkList::roundTimers || list == WorkList::clockTimers)
    ports_.scheduler.cancel(list);
  else
    ports_.presenter.cancel(list);
}

}  // namespace bj
