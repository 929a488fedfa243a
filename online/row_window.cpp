/*
 * Keeps groups only for the list rows near the view. show() stores a count and a builder, then
 * update() turns the content position into an index range, drops the rows outside it and builds
 * those missing. The list's onScroll repeats that step.
 */
#include "online/row_window.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"

namespace bj {

RowWindow::RowWindow(engine::ScrollViewPtr list, double top, double pitch, double height)
    : list_(std::move(list)), top_(top), pitch_(pitch), height_(height) {
    if (list_) list_->onScroll = [this] { update(); };
}

RowWindow::~RowWindow() {
    // The handler captures this, so it must not outlive the window.
    if (list_) list_->onScroll = nullptr;
    removeAll();
}

void RowWindow::removeAll() {
    for (auto& [index, group] : rows_)
        if (group && !group->isRemoved()) group->removeSelf();
    rows_.clear();
    // Forgets the fitted position, so the next update() refits even if the list has not moved.
    shownY_ = 1;
}

void RowWindow::show(std::size_t count, BuildRow build) {
    removeAll();
    count_ = count;
    build_ = std::move(build);
    update();
}

void RowWindow::clear() {
    removeAll();
    count_ = 0;
    build_ = nullptr;
}

engine::GroupPtr RowWindow::row(std::size_t index) const {
    auto it = rows_.find(index);
    return it == rows_.end() ? nullptr : it->second;
}

void RowWindow::update() {
    if (!list_ || list_->isRemoved() || !build_) return;
    const double y = list_->contentY();
    if (y == shownY_) return;
    shownY_ = y;
    // Half a view above and below what is shown, so a row is there before it scrolls in.
    const double margin = list_->viewHeight() / 2;
    const double from = -y - margin, to = -y + list_->viewHeight() + margin;
    std::size_t first = 0, last = 0;  // [first, last)
    if (count_ > 0 && to > top_) {
        // The first row whose bottom edge lies past from: with top 0, pitch 50, height 40 and from
        // 100, floor(60 / 50) + 1 = 2, since row 1 ends at 90.
        first = from <= top_ + height_
                    ? 0
                    : static_cast<std::size_t>(std::floor((from - top_ - height_) / pitch_)) + 1;
        last = std::min(count_, static_cast<std::size_t>(std::floor((to - top_) / pitch_)) + 1);
    }
    // Scrolled beyond the last row, first can exceed last; then every group goes and none is
    // built.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it->first < first || it->first >= last) {
            if (it->second && !it->second->isRemoved()) it->second->removeSelf();
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        if (rows_.count(i)) continue;
        engine::GroupPtr group = engine::display::newGroup(nullptr);
        list_->insertContent(group);
        rows_[i] = group;
        build_(group, i);
    }
}

}  // namespace bj
