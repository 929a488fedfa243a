/*
 * Hands each timer and transition to the lifetime of its list and keeps no record of its own.
 */
#include "table/table_work.h"

#include <memory>

#include "engine/clock.h"

namespace bj {

void TableWork::after(WorkList list, int ms, const Continuation& fn) {
    // A negative delay counts as 0; fn is copied into the timer.
    of(list).timer(ms < 0 ? 0 : ms, [fn] { fn(); });
}

long long TableWork::nowMs() const { return engine::nowMs(); }

engine::Transition TableWork::to(WorkList list, const engine::ObjectPtr& target,
                                 engine::TransitionParams params) {
    return of(list).to(target, std::move(params));
}

void TableWork::cancelAll() {
    for (engine::Lifetime& l : lists_) l.end();
}

}  // namespace bj
