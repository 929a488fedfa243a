// Picker windows: a full-screen black modal window with a list of options, behind list buttons
// and check lists.
#include <algorithm>

#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine::widget {

// Builds a window over the whole screen and puts one list in the middle of the space below its
// caption. The window comes first, because its theme metrics and body top tell how much room the
// list has. Row and list heights follow from that room, and the finished list is centred by its
// real size. Choosing a row or tapping an icon only runs the caller's callbacks; neither closes
// the window.
WindowPtr showPicker(const PickerOptions& o) {
    WindowOptions wo;
    wo.name = o.name;
    wo.caption = o.caption;
    wo.color = Color{0, 0, 0, 1};
    wo.theme = o.theme, wo.scale = o.scale;
    auto onClose = o.onClose;
    // A handler set here replaces the window's own close(), so the picker stays up until the
    // handler removes it.
    if (onClose) wo.onClose = [onClose](Window&) { onClose(); };
    WindowPtr win = newWindow(wo);
    const ThemeMetrics& m = win->theme().metrics;
    ListOptions lo;
    lo.name = o.name.empty() ? "" : o.name + ".list";
    lo.items = o.items;
    lo.scrolls = o.scrolls;
    lo.width = o.listWidth;
    lo.background = o.background;
    lo.textColor = o.textColor;
    lo.selectSound = o.selectSound;
    lo.theme = o.theme;
    lo.scale = o.listScale > 0 ? o.listScale : o.scale;
    double bodyH = win->windowHeight() - win->bodyTop() - m.pickerBottom * o.scale / 2;
    double rowH = m.listRowHeight * lo.scale / 2;
    double all = rowH * double(o.items.size());
    lo.fontSize = o.fontSize;
    // Ten rows of 60 need 600. In a body of 500 a list that does not scroll gets 500, and its rows
    // shrink to 50 below.
    lo.height = o.listHeight > 0             ? o.listHeight
                : o.fillsWindow || o.scrolls ? bodyH
                                             : std::min(all, bodyH);
    // A list that does not scroll shows every row: they share its height.
    if (!o.scrolls && !o.items.empty() && (all > lo.height || o.fillsWindow))
        lo.rowHeight = lo.height / double(o.items.size());
    auto onSelect = o.onSelect;
    auto onIconTap = o.onIconTap;
    if (onSelect) lo.onSelect = [onSelect](List&, int i) { onSelect(i); };
    if (onIconTap) lo.onIconTap = [onIconTap](List&, int i) { onIconTap(i); };
    ListPtr list = newList(win->content(), lo);
    list->x = (win->windowWidth() - list->listWidth()) / 2;
    list->y = win->bodyTop() + (bodyH - list->listHeight()) / 2;
    return win;
}

}  // namespace engine::widget
