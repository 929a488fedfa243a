/*
 * Keeps callbacks in a map by id and runs those whose time has come. The creating functions all
 * end in add(), which stores a record and returns its id as the handle; cancelling, pausing and
 * querying look the record up by that id. nextDue() tells when the next one is due and fireDue()
 * runs them, written so that a handler may add, cancel or pause timers, its own included.
 */
#include "engine/timer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/core.h"
#include "engine/display_object.h"

namespace engine::timer {
namespace {

struct Rec {
    TimeMs due = 0;
    TimeMs period = 0;
    int iterations = 1;  // <= 0: forever
    int count = 0;
    bool paused = false;
    TimeMs remaining = 0;  // while paused
    bool hasTarget = false;
    std::weak_ptr<DisplayObject> target;
    std::function<void(const TimerEvent&)> fn;
};

std::map<std::uint64_t, Rec> timers;  // by id = creation order
std::uint64_t lastId = 0;

// hasTarget separates a timer made without a target from one whose target has expired, since both
// lock to null.
bool targetGone(const Rec& r) {
    if (!r.hasTarget) return false;
    auto t = r.target.lock();
    return !t || t->isRemoved();
}

Timer add(TimeMs delayMs, std::function<void(const TimerEvent&)> fn, int iterations,
          const std::shared_ptr<DisplayObject>* target) {
    if (!fn) return {};
    Rec r;
    r.period = std::max<TimeMs>(delayMs, 0);
    r.due = nowMs() + r.period;
    r.iterations = iterations;
    r.fn = std::move(fn);
    if (target) {
        r.hasTarget = true;
        r.target = *target;
    }
    // Counting starts at 1, which keeps 0 free for the empty handle. cancelAll() does not reset
    // it, so an old handle never matches a newer timer.
    std::uint64_t id = ++lastId;
    timers.emplace(id, std::move(r));
    return {id};
}
}  // namespace

Timer performWithDelay(TimeMs delayMs, std::function<void(const TimerEvent&)> fn, int iterations) {
    return add(delayMs, std::move(fn), iterations, nullptr);
}

Timer performWithDelay(TimeMs delayMs, std::function<void()> fn, int iterations) {
    // Checked before wrapping, because the lambda would make a non-empty function that add()
    // accepts and that throws when called.
    if (!fn) return {};
    return add(
        delayMs, [f = std::move(fn)](const TimerEvent&) { f(); }, iterations, nullptr);
}

Timer performWithDelay(TimeMs delayMs, const std::shared_ptr<DisplayObject>& target,
                       std::function<void()> fn, int iterations) {
    if (!fn) return {};
    return add(
        delayMs, [f = std::move(fn)](const TimerEvent&) { f(); }, iterations, &target);
}

bool cancel(Timer t) { return timers.erase(t.id) > 0; }

bool pause(Timer t) {
    auto it = timers.find(t.id);
    if (it == timers.end() || it->second.paused) return false;
    it->second.paused = true;
    // Due at 1000 and paused at 700 leaves 300; resumed at 5000, it is due at 5300. An overdue
    // timer keeps 0.
    it->second.remaining = std::max<TimeMs>(it->second.due - nowMs(), 0);
    return true;
}

bool resume(Timer t) {
    auto it = timers.find(t.id);
    if (it == timers.end() || !it->second.paused) return false;
    it->second.paused = false;
    it->second.due = nowMs() + it->second.remaining;
    return true;
}

bool isActive(Timer t) { return timers.count(t.id) > 0; }

void cancelAll() { timers.clear(); }
std::size_t pendingCount() { return timers.size(); }

TimeMs nextDue() {
    TimeMs best = std::numeric_limits<TimeMs>::max();
    for (auto& [id, r] : timers)
        if (!r.paused) best = std::min(best, r.due);
    return best;
}

void fireDue(TimeMs now) {
    // The due ids are collected before a handler runs, so a timer created by a handler waits for
    // the next call, and changes to the map cannot upset the loop.
    std::vector<std::pair<TimeMs, std::uint64_t>> due;
    for (auto& [id, r] : timers)
        if (!r.paused && r.due <= now) due.emplace_back(r.due, id);
    std::sort(due.begin(), due.end());
    for (auto [when, id] : due) {
        auto it = timers.find(id);
        // Cancelled, paused or moved by an earlier handler of this pass.
        if (it == timers.end() || it->second.paused || it->second.due != when) continue;
        Rec& r = it->second;
        if (targetGone(r)) {
            timers.erase(it);
            continue;
        }
        TimerEvent ev{id, ++r.count};
        // A copy, because the handler may cancel its own timer and so destroy the record.
        auto fn = r.fn;
        // The last firing erases the record first, so isActive() is already false inside the
        // handler. Otherwise the next time counts from the old due time: due at 100 with period 50
        // and fired at 130, it is next due at 150. A late timer catches up by one firing per call.
        if (r.iterations > 0 && r.count >= r.iterations) {
            timers.erase(it);
        } else {
            // A repeating timer keeps its period; 0 ms repeats once per millisecond at most.
            r.due += std::max<TimeMs>(r.period, 1);
        }
        runtime::guard("timer", [&] { fn(ev); });
    }
}

}  // namespace engine::timer
