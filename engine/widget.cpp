// The widget kit's core: the pieces widgets are drawn from, the registry of named widgets, the
// sound hook, and what every widget shares.
#include "engine/widget.h"

#include "engine/app.h"
#include "engine/display.h"
#include "engine/widget_kit.h"

namespace engine {

namespace {

widget::SoundHook soundHook;
// Weak pointers, so a registered name does not keep its widget alive.
std::map<std::string, std::weak_ptr<Widget>>& registry() {
    static std::map<std::string, std::weak_ptr<Widget>> all;
    return all;
}
bool resetOnShutdown = false;

}  // namespace

namespace widget_kit {

// Called by each widget's setup, but the flag lets only the first call register the handler.
// resetWidgets() clears the flag, so widgets made after a shutdown register it again.
void forgetAtShutdown() {
    if (resetOnShutdown) return;
    resetOnShutdown = true;
    onShutdown([] { widget::resetWidgets(); });
}

// Corners keep their scaled size, edges stretch in one direction and the centre in both. A part
// the theme lacks gives an empty group, not null.
GroupPtr nineSlice(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double w, double h, double u) {
    GroupPtr g = display::newGroup(parent);
    const ThemePart* p = theme.part(partName);
    if (!p) return g;
    double L = p->left * u, R = p->right * u, T = p->top * u, B = p->bottom * u;
    // Borders wider than the target shrink in proportion: 20 and 20 in a width of 30 become 15 and
    // 15, and the middle column, now 0 wide, is skipped below.
    if (L + R > w && L + R > 0) {
        double k = w / (L + R);
        L *= k, R *= k;
    }
    // Without top and bottom insets the outer rows have no height, so only the middle row is
    // drawn, over the full height.
    bool rows = p->top > 0 || p->bottom > 0;
    if (rows && T + B > h) {
        double k = h / (T + B);
        T *= k, B *= k;
    }
    double colX[3] = {0, L, w - R}, colW[3] = {L, w - L - R, R};
    double rowY[3] = {0, T, h - B}, rowH[3] = {T, h - T - B, B};
    if (!rows) rowY[1] = 0, rowH[1] = h;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Frames are stored row by row: row 1, column 2 is index 5.
            int frame = p->frames[r * 3 + c];
            if (frame == 0 || colW[c] <= 0 || rowH[r] <= 0) continue;
            ImagePtr img = display::newImageRect(g, theme.widgets, frame, colW[c], rowH[r]);
            topLeft(*img);
            img->x = colX[c], img->y = rowY[r];
        }
    return g;
}

ImagePtr partImage(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double u) {
    const ThemePart* p = theme.part(partName);
    if (!p) return nullptr;
    // The centre frame alone is drawn at the size of the whole part, without the border pieces.
    return display::newImageRect(parent, theme.widgets, p->frames[4], p->frame.width * u,
                                 p->frame.height * u);
}

double partHeight(const Theme& theme, const std::string& partName, double u) {
    const ThemePart* p = theme.part(partName);
    return p ? p->frame.height * u : 0;
}

// Icons count from 1. The result is null for a number outside the sheet or a theme without icons,
// so callers must check it.
ImagePtr iconImage(const GroupPtr& parent, const Theme& theme, int n, double size) {
    if (n < 1 || n > theme.iconCount || !theme.icons) return nullptr;
    return display::newImageRect(parent, theme.icons, n, size, size);
}

TextPtr makeText(const GroupPtr& parent, const Theme& theme, const std::string& s, double size,
                 const Color& c) {
    TextOptions o;
    o.text = s;
    o.font = theme.def.font;
    o.fontSize = size;
    TextPtr t = display::newText(parent, o);
    t->fill = c;
    return t;
}

}  // namespace widget_kit

// ---------------------------------------------------------------- Widget

void Widget::setup(const std::string& name, const std::string& themeName, double scale) {
    widget_kit::forgetAtShutdown();
    this->name = name;
    theme_ = themeName.empty() ? widget::defaultTheme() : widget::theme(themeName);
    // An unknown theme name falls back to the default theme. After these steps theme_ is never
    // null, which setEnabled() and playSound() rely on, so setup() must run before them.
    if (!theme_) theme_ = widget::defaultTheme();
    if (!theme_) {
        // Widgets still work without a theme (nothing themed is drawn).
        static Theme empty;
        theme_ = &empty;
    }
    // A scale of 0 or less becomes 2, where unit() is 1.
    scale_ = scale > 0 ? scale : 2;
    // A widget made earlier under the same name is not removed, but find() no longer reaches it.
    if (!name.empty()) registry()[name] = std::static_pointer_cast<Widget>(ptr());
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // This overwrites alpha, so an opacity set by other code is lost.
    alpha = enabled ? 1 : theme_->metrics.disabledAlpha;
}

void Widget::playSound(int n) const {
    // Sounds count from 1: with three in the theme, 0 and 4 both stay silent.
    if (!soundHook || n < 1 || n > int(theme_->def.sounds.size())) return;
    soundHook(theme_->def.sounds[std::size_t(n - 1)]);
}

void Widget::markRemoved() {
    auto it = registry().find(name);
    if (it != registry().end()) {
        auto w = it->second.lock();
        // The entry may belong to a newer widget of the same name, which must stay registered. It
        // is erased only when it points here or has expired.
        if (!w || w.get() == this) registry().erase(it);
    }
    Group::markRemoved();
}

namespace widget {

void setSoundHook(SoundHook hook) { soundHook = std::move(hook); }

WidgetPtr find(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    auto w = it->second.lock();
    // A removed widget can still be held by other code, so a successful lock is not enough.
    return w && !w->isRemoved() ? w : nullptr;
}

bool setCaption(const std::string& name, const std::string& caption) {
    WidgetPtr w = find(name);
    if (!w) return false;
    w->setCaption(caption);
    return true;
}

bool destroy(const std::string& name) {
    WidgetPtr w = find(name);
    if (!w) return false;
    w->removeSelf();
    return true;
}

// Drops only the kit's own records; widgets held elsewhere are not removed from the display. The
// sound hook goes as well and has to be set again.
void resetWidgets() {
    registry().clear();
    widget_kit::forgetThemes();
    widget_kit::forgetConfirm();
    widget_kit::forgetTextInput();
    soundHook = nullptr;
    resetOnShutdown = false;
}

}  // namespace widget
}  // namespace engine
