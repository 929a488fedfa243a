#pragma once
// Tables indexed by 1-based ids. Every id family of the app runs from 1, so a
// table keeps slot 0 unused and every access is bounds-checked: an id read from
// a file or a server reply can never index past the end.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace bj {

[[noreturn]] inline void throwBadId(int id, int count) {
    throw std::out_of_range("id " + std::to_string(id) + " outside 1.." + std::to_string(count));
}

// A fixed family of N ids: operator[](id) for id in 1..N; range-for visits ids 1..N.
template <class T, int N>
class IdTable {
public:
    static_assert(N >= 0);
    IdTable() = default;
    // Values for ids 1, 2, ... in order; ids beyond the list keep T{}.
    IdTable(std::initializer_list<T> values) {
        if (static_cast<int>(values.size()) > N) throwBadId(static_cast<int>(values.size()), N);
        int id = 1;
        for (const T& v : values) slots_[id++] = v;
    }

    static constexpr int count() { return N; }
    static constexpr bool contains(int id) { return id >= 1 && id <= N; }

    T& operator[](int id) {
        if (!contains(id)) throwBadId(id, N);
        return slots_[static_cast<std::size_t>(id)];
    }
    const T& operator[](int id) const {
        if (!contains(id)) throwBadId(id, N);
        return slots_[static_cast<std::size_t>(id)];
    }

    void fill(const T& value) {
        for (T& v : *this) v = value;
    }

    auto begin() { return slots_.begin() + 1; }
    auto end() { return slots_.end(); }
    auto begin() const { return slots_.begin() + 1; }
    auto end() const { return slots_.end(); }

    friend bool operator==(const IdTable&, const IdTable&) = default;

private:
    std::array<T, static_cast<std::size_t>(N) + 1> slots_{};
};

// A growable 1-based list (option lists, card records, the shoe): ids 1..count().
template <class T>
class IdList {
public:
    IdList() = default;
    IdList(std::initializer_list<T> values) : items_(values) {}

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool contains(int id) const { return slot(id) < items_.size(); }

    T& operator[](int id) {
        if (!contains(id)) throwBadId(id, count());
        return items_[slot(id)];
    }
    const T& operator[](int id) const {
        if (!contains(id)) throwBadId(id, count());
        return items_[slot(id)];
    }

    // Appends and returns the new item's id.
    int add(T value) {
        items_.push_back(std::move(value));
        return count();
    }
    void clear() { items_.clear(); }
    void resize(int n) { items_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const IdList&, const IdList&) = default;

private:
    // The item's place, id - 1, worked out unsigned: an id below 1 wraps round past any count,
    // so one comparison checks both bounds, and the place needs no sign extension.
    static std::size_t slot(int id) { return static_cast<unsigned>(id) - 1u; }

    std::vector<T> items_;
};

}  // namespace bj
