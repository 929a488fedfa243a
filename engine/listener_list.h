#pragma once
// Engine-internal: an ordered list of listeners with ids. Removal is safe at any time, also
// from inside a delivery of the same list: a delivery walks a snapshot of the ids and skips the
// ones removed meanwhile.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core.h"

namespace engine {

class ListenerListBase {
public:
    ListenerListBase();
    virtual ~ListenerListBase();
    virtual bool remove(ListenerId id) = 0;
    virtual bool holds(ListenerId id) const = 0;
    virtual std::size_t size() const = 0;
    virtual void clear() = 0;
    // Tries every list; true when one held the id.
    static bool removeAnywhere(ListenerId id);
    static bool heldAnywhere(ListenerId id);
    // Listeners and pumps of every list.
    static std::size_t countAll();
    static ListenerId nextId();
};

template <class Fn>
class ListenerList : public ListenerListBase {
public:
    ListenerId add(Fn fn) {
        ListenerId id = nextId();
        entries_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    bool remove(ListenerId id) override {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    bool holds(ListenerId id) const override { return contains(id); }
    void clear() override { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const override { return entries_.size(); }

    // Calls visit(fn) for each listener in order, until visit returns true. Returns whether one
    // did. Listeners added during the walk are not called; removed ones are skipped.
    template <class Visit>
    bool visit(Visit visitOne) {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!contains(e.id)) continue;
            if (visitOne(*e.fn)) return true;
        }
        return false;
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Fn> fn;  // shared so a listener may remove itself while it runs
    };
    bool contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
