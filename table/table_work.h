#pragma once
// The table's lists of running work over the engine's timers and transitions: one lifetime per
// work list, so cancelling a list ends exactly its timers and transitions and nothing of the
// others. The table scene's presenter, voice and round engine all schedule through it.

#include <array>
#include <cstddef>
#include <functional>

#include "engine/display_object.h"
#include "engine/scene_lifetime.h"
#include "engine/transition.h"
#include "table/ports.h"

namespace bj {

class TableWork : public Scheduler, public Clock {
public:
    void after(WorkList list, int ms, const Continuation& fn) override;
    void cancel(WorkList list) override { of(list).end(); }
    long long nowMs() const override;
    // A timer of the list for the table's own steps (any callable).
    void later(WorkList list, int ms, std::function<void()> fn) {
        of(list).timer(ms < 0 ? 0 : ms, std::move(fn));
    }

    // A transition of the list; fn (may be empty) when it lands.
    engine::Transition to(WorkList list, const engine::ObjectPtr& target,
                          engine::TransitionParams params);
    engine::Lifetime& of(WorkList list) { return lists_[static_cast<std::size_t>(list)]; }
    // Every list ended (the table's exit).
    void cancelAll();
    // Timers and transitions still running in a list.
    std::size_t live(WorkList list) const {
        return lists_[static_cast<std::size_t>(list)].liveCount();
    }

private:
    std::array<engine::Lifetime, WORK_LISTS> lists_;
};

}  // namespace bj
