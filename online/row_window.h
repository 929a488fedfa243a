#pragma once
// The rows of a long list, built only near what the list shows: a board of many rows costs the
// objects of a screenful or two, not of every row. Each row is a group of its own in the list's
// content; a row that scrolls far out of view is removed and built again when it comes back.
// The window follows the list's scrolling by itself.
#include <cstddef>
#include <functional>
#include <map>

#include "engine/widget.h"

namespace bj {

class RowWindow {
public:
    // Builds row index (from 0) into its group.
    using BuildRow = std::function<void(const engine::GroupPtr& row, std::size_t index)>;

    // Rows lie pitch units apart from top of the content on, each height units high. The window
    // takes the list's onScroll.
    RowWindow(engine::ScrollViewPtr list, double top, double pitch, double height);
    ~RowWindow();
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;

    // Shows count rows from now on (the ones built before are removed).
    void show(std::size_t count, BuildRow build);
    // Removes every row; nothing is built until show() again.
    void clear();
    // Builds the rows that came near the view and removes those that went far from it.
    void update();

    std::size_t count() const { return count_; }
    // The rows that have objects now.
    std::size_t built() const { return rows_.size(); }
    // The group of row index, null when it is not built.
    engine::GroupPtr row(std::size_t index) const;

private:
    void removeAll();
    engine::ScrollViewPtr list_;
    double top_, pitch_, height_;
    std::size_t count_ = 0;
    BuildRow build_;
    std::map<std::size_t, engine::GroupPtr> rows_;
    double shownY_ = 1;  // the content position the rows were last fitted to (1: none yet)
};

}  // namespace bj
