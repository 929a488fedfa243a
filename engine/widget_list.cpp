// Lists: rows with a caption and icons at either end, in a view that scrolls or clips them. A
// check list is a list whose right icons are the check marks: a tap on one reports an icon tap.
#include <algorithm>

#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Lays out numbered rows inside a scroll view and turns taps on them into select or icon reports.
// build() settles row height, width and view height first, because scrollHeight() and rebuild()
// read them. A change of items throws all rows away and makes them again, so opts_.items is the
// source and rowGroups_ only mirrors it. Indexes are 1-based for callers and 0-based in the
// vectors. A tap enters through the row's closure and ends in tapRow().
void List::build(const ListOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    const ThemeMetrics& m = theme_->metrics;
    double u = unit();
    rowHeight_ = o.rowHeight > 0 ? o.rowHeight : m.listRowHeight * u;
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    width_ = o.width;
    if (width_ <= 0) {
        // Fitted to the widest caption with room for the icons.
        double widest = 0;
        for (const ListItem& it : o.items) {
            TextPtr probe = makeText(nullptr, *theme_, it.caption, fontSize, theme_->text);
            widest = std::max(widest, probe->width);
            probe->removeSelf();
        }
        // Two row heights are set aside for icons whether or not the items have them: widest 120,
        // rows of 40 and a fit width of 20 give 220.
        width_ = widest + 2 * rowHeight_ + m.listFitWidth * u;
    }
    double all = rowHeight_ * double(o.items.size());
    height_ = o.height > 0 ? o.height : all;
    width = width_, height = height_;
    GroupPtr self = asGroup(ptr());
    if (o.background) {
        RectPtr bg = display::newRect(self, 0, 0, width_, height_);
        topLeft(*bg);
        bg->fill = *o.background;
    }
    // The rows stand in a scroll view either way: a list that does not scroll still never draws
    // past its height.
    ScrollViewOptions so;
    so.width = width_, so.height = height_;
    so.contentHeight = scrollHeight();
    so.theme = o.theme, so.scale = o.scale;
    scroll_ = widget::newScrollView(self, so);
    rows_ = scroll_->content();
    rebuild();
}

// Throws std::out_of_range for a bad index; 0 wraps to a huge position and is caught by at() too.
// row() returns null instead.
const ListItem& List::item(int index) const { return opts_.items.at(std::size_t(index - 1)); }

GroupPtr List::row(int index) const {
    if (index < 1 || index > int(rowGroups_.size())) return nullptr;
    return rowGroups_[std::size_t(index - 1)];
}

void List::setItemIconR(int index, int icon) {
    if (index < 1 || index > count()) return;
    opts_.items[std::size_t(index - 1)].iconR = icon;
    // All rows are made anew, so a group fetched earlier from row() is no longer part of the list.
    rebuild();
}

void List::setItems(std::vector<ListItem> items) {
    opts_.items = std::move(items);
    // Only the content height follows the new items; the view keeps the height settled in build(),
    // even if that was taken from the first set of rows.
    if (scroll_) scroll_->setContentHeight(scrollHeight());
    rebuild();
}

double List::scrollHeight() const {
    double all = rowHeight_ * double(opts_.items.size());
    // Ten rows of 40 in a view of 300 give 400 when the list scrolls, and 300 when it does not,
    // which leaves nothing to scroll to.
    return opts_.scrolls && all > height_ ? all : height_;
}

void List::rebuild() {
    rows_->removeChildren();
    // Cleared together with the children, so that row() never hands out a group from the previous
    // build.
    rowGroups_.clear();
    const ThemeMetrics& m = theme_->metrics;
    double u = unit(), h = rowHeight_;
    double fontSize = opts_.fontSize > 0 ? opts_.fontSize : theme_->def.widgetFontSize * u;
    double gap = m.listRowGap * u, iconGap = m.listIconGap * u;
    for (std::size_t i = 0; i < opts_.items.size(); ++i) {
        const ListItem& it = opts_.items[i];
        GroupPtr row = display::newGroup(rows_);
        row->name = name.empty() ? "" : name + ".row" + std::to_string(i + 1);
        row->y = h * double(i);
        // The gap is taken off at top and bottom: a row of 40 with gap 2 gets a box 36 high, and
        // neighbouring boxes stand 4 apart.
        GroupPtr bg = nineSlice(row, *theme_, "list_row", width_, h - 2 * gap, u);
        bg->y = gap;
        if (it.fill) {
            RoundedRectPtr swatch =
                display::newRoundedRect(row, 0, gap, width_, h - 2 * gap, m.listSwatchRadius * u);
            topLeft(*swatch);
            swatch->fill = *it.fill;
        }
        double left = m.listPadding * u, iconSize = h * m.listIconSize;
        if (it.iconL) {
            if (ImagePtr ic = iconImage(row, *theme_, it.iconL, iconSize)) {
                ic->x = left + iconSize / 2, ic->y = h / 2;
                left += iconSize + iconGap;
            }
        }
        double right = width_ - m.listPadding * u;
        if (it.iconR) {
            if (ImagePtr ic = iconImage(row, *theme_, it.iconR, iconSize)) {
                ic->x = right - iconSize / 2, ic->y = h / 2;
                ic->name = row->name.empty() ? "" : row->name + ".iconR";
                right -= iconSize + iconGap;
            }
        }
        // The item's own colour comes first, then the list's, then the theme's.
        TextPtr t = makeText(row, *theme_, it.caption, fontSize,
                             it.textColor.value_or(opts_.textColor.value_or(theme_->text)));
        t->anchorX = 0, t->x = left, t->y = h / 2;
        if (t->width > right - left)
            t->xScale = std::max(m.listMinTextScale, (right - left) / t->width);
        int index = int(i) + 1;
        row->onTap = [this, index](const TapEvent& e) { return tapRow(index, e); };
        rowGroups_.push_back(row);
    }
}

bool List::tapRow(int index, const TapEvent& e) {
    if (!enabled_ || !isVisible) return false;
    // Rows scrolled out of sight are not there to tap.
    if (scroll_ && !scroll_->isInView(e.x, e.y)) return false;
    auto keep = hold(this);
    // Holding the row matters as well: a handler that changes the items makes rebuild() drop the
    // very row whose closure is running. For the same reason the item reference is not read after
    // a handler was called.
    GroupPtr r = row(index);
    const ListItem& it = item(index);
    if (it.iconR && opts_.onIconTap && r) {
        const ThemeMetrics& m = theme_->metrics;
        Point l = r->contentToLocal(e.x, e.y);
        // With width 300, padding 10, icon 24 and slack 6, taps from x 260 to the right edge count
        // as icon taps. Without an icon or an icon handler, the tap selects the row.
        double iconLeft = width_ - m.listPadding * unit() - rowHeight_ * m.listIconSize -
                          m.listIconTapSlack * unit();
        if (l.x >= iconLeft) {
            playSound(opts_.selectSound);
            opts_.onIconTap(*this, index);
            return true;
        }
    }
    if (opts_.onSelect) {
        playSound(opts_.selectSound);
        opts_.onSelect(*this, index);
    }
    // The tap counts as handled even when no select handler is set, but then no sound plays.
    return true;
}

namespace widget {

ListPtr newList(const GroupPtr& parent, const ListOptions& o) { return makeBuilt<List>(parent, o); }

}  // namespace widget
}  // namespace engine
