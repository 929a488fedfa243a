/*
 * Moves numeric properties of display objects over time. to() and from() both go through add(),
 * which stores a record with the end values that were given. step() visits the records in creation
 * order, waits out the delay, settles the start values, writes eased values and at the end lands
 * and erases the record. Its callbacks may add or cancel transitions, so it works from a list of
 * ids and looks a record up again after onStart.
 */
#include "engine/transition.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "engine/core.h"
#include "engine/display_object.h"

namespace engine::transition {
namespace {

constexpr int PROPS = 8;

double& prop(DisplayObject& o, int i) {
    switch (i) {
        case 0:
            return o.x;
        case 1:
            return o.y;
        case 2:
            return o.xScale;
        case 3:
            return o.yScale;
        case 4:
            return o.rotation;
        case 5:
            return o.alpha;
        case 6:
            return o.width;
        default:
            return o.height;
    }
}

// The position in this array is the index prop() takes, so both must keep one order: slot 5 is
// alpha in each.
std::array<std::optional<double>, PROPS> valuesOf(const TransitionParams& p) {
    return {p.x, p.y, p.xScale, p.yScale, p.rotation, p.alpha, p.width, p.height};
}

struct Rec {
    std::weak_ptr<DisplayObject> target;
    DisplayObject* raw = nullptr;  // identity only, for cancel(target)
    std::array<std::optional<double>, PROPS> to;
    std::array<double, PROPS> from{};
    TimeMs startTime = 0;  // when the values start moving (creation + delay)
    TimeMs time = 0;
    Easing easing = easing::linear;
    bool started = false;
    bool fixedFrom = false;  // from(): the start values were set at creation
    bool paused = false;
    TimeMs pausedAt = 0;
    std::function<void(DisplayObject&)> onComplete, onStart;
};

std::map<std::uint64_t, Rec> active;  // by id = creation order
std::uint64_t lastId = 0;

// An object that is still held somewhere but already removed counts as gone.
std::shared_ptr<DisplayObject> liveTarget(const Rec& r) {
    auto t = r.target.lock();
    return t && !t->isRemoved() ? t : nullptr;
}

Transition add(const std::shared_ptr<DisplayObject>& target, TransitionParams& p, bool isFrom) {
    if (!target || target->isRemoved()) return {};
    Rec r;
    r.target = target;
    r.raw = target.get();
    r.startTime = nowMs() + std::max<TimeMs>(p.delay, 0);
    r.time = std::max<TimeMs>(p.time, 0);
    // step() calls the easing without a check, so an unset one is replaced here.
    r.easing = p.easing ? p.easing : easing::linear;
    r.onComplete = std::move(p.onComplete);
    r.onStart = std::move(p.onStart);
    auto given = valuesOf(p);
    if (isFrom) {
        // Jump to the given values now and travel back to the current ones; the start values
        // are fixed here, not read when the delay ends.
        for (int i = 0; i < PROPS; ++i) {
            if (!given[i]) continue;
            // The current value must be read before it is overwritten. With x at 100 and 300
            // given, the object jumps to 300, from is 300 and to is 100.
            r.to[i] = prop(*target, i);
            r.from[i] = *given[i];
            prop(*target, i) = *given[i];
        }
        r.fixedFrom = true;
    } else {
        // Properties not given stay empty and step() leaves them alone, so several transitions can
        // move different properties of one object. Where two move the same one, the later created
        // writes last.
        r.to = given;
    }
    std::uint64_t id = ++lastId;
    active.emplace(id, std::move(r));
    return {id};
}
}  // namespace

Transition to(const std::shared_ptr<DisplayObject>& target, TransitionParams params) {
    return add(target, params, false);
}

Transition from(const std::shared_ptr<DisplayObject>& target, TransitionParams params) {
    return add(target, params, true);
}

bool cancel(Transition t) { return active.erase(t.id) > 0; }

bool pause(Transition t) {
    auto it = active.find(t.id);
    if (it == active.end() || it->second.paused) return false;
    it->second.paused = true;
    it->second.pausedAt = nowMs();
    return true;
}

bool resume(Transition t) {
    auto it = active.find(t.id);
    if (it == active.end() || !it->second.paused) return false;
    it->second.paused = false;
    // Shifting the start by the pause keeps the progress: started at 1000, paused at 1200 and
    // resumed at 1700, it now starts at 1500 and is still 200 ms in. A remaining delay is kept in
    // the same way.
    it->second.startTime += nowMs() - it->second.pausedAt;
    return true;
}

bool isActive(Transition t) { return active.count(t.id) > 0; }

void cancel(const DisplayObject& target) {
    std::erase_if(active, [&](const auto& kv) { return kv.second.raw == &target; });
}

void cancelAll() { active.clear(); }
std::size_t activeCount() { return active.size(); }

void step(TimeMs now) {
    // A transition added by a callback is not in this list and first moves in the next step; one
    // cancelled by a callback is skipped by the lookup.
    std::vector<std::uint64_t> ids;
    ids.reserve(active.size());
    for (auto& [id, r] : active) ids.push_back(id);
    for (auto id : ids) {
        auto it = active.find(id);
        if (it == active.end()) continue;
        Rec& r = it->second;
        // This shared pointer keeps the target alive through the callbacks below. The check comes
        // before the pause test, so a paused transition of a removed target is erased too.
        auto target = liveTarget(r);
        if (!target) {
            active.erase(it);
            continue;
        }
        if (r.paused || now < r.startTime) continue;
        if (!r.started) {
            r.started = true;
            // Start values are read only now, so changes made to the object during the delay
            // count.
            if (!r.fixedFrom)
                for (int i = 0; i < PROPS; ++i)
                    if (r.to[i]) r.from[i] = prop(*target, i);
            if (r.onStart) {
                // A copy, because the handler may cancel this transition and destroy the record
                // with its function. For the same reason the iterator is fetched anew afterwards.
                auto fn = r.onStart;
                runtime::guard("transition onStart", [&] { fn(*target); });
                it = active.find(id);
                if (it == active.end() || !liveTarget(it->second)) continue;
            }
        }
        Rec& cur = it->second;
        // With a time of 400 and a start at 1000, a frame at 1100 gives 0.25. A time of 0 lands at
        // once and avoids the division.
        double t =
            cur.time <= 0 ? 1.0 : std::min(1.0, double(now - cur.startTime) / double(cur.time));
        // The end values are written directly, so they are exact whatever the easing returns at 1.
        if (t >= 1.0) {
            for (int i = 0; i < PROPS; ++i)
                if (cur.to[i]) prop(*target, i) = *cur.to[i];
            // Moved out before the erase, which destroys cur. By the time the handler runs the
            // transition is no longer active, and it may start the next one.
            auto done = std::move(cur.onComplete);
            active.erase(it);
            if (done) runtime::guard("transition onComplete", [&] { done(*target); });
            continue;
        }
        // From 100 to 300 with k at 0.25 gives 150. k is not clamped, so an easing that goes
        // beyond 1 overshoots the end value.
        double k = cur.easing(t);
        for (int i = 0; i < PROPS; ++i)
            if (cur.to[i]) prop(*target, i) = cur.from[i] + (*cur.to[i] - cur.from[i]) * k;
    }
}

}  // namespace engine::transition
