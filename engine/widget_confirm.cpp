// The modal confirm window: a title, a text fitted to the window, and a row or a stack of
// buttons. One at a time.
#include <algorithm>

#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

namespace {
// Builds a modal question window and remembers it so that the next one can replace it. The
// reference is weak, so it never keeps a closed window alive. showConfirm() first settles the
// sizes, then shrinks the text if needed, and only then makes the window, its body and its buttons
// from those numbers. A button reports its number to the caller's handler and does nothing else,
// so closing the window is up to that handler.
std::weak_ptr<Window> theConfirm;
}  // namespace

namespace widget_kit {
void forgetConfirm() { theConfirm.reset(); }
}  // namespace widget_kit

namespace widget {

WindowPtr showConfirm(const ConfirmOptions& o) {
    if (auto old = theConfirm.lock()) old->close();
    const Theme* th = o.theme.empty() ? defaultTheme() : theme(o.theme);
    // An unknown theme name falls back to the default theme; with no default either, the metrics
    // of an empty Theme are used. That one is static, so the reference m stays valid.
    if (!th) th = defaultTheme();
    static const Theme noTheme;
    const ThemeMetrics& m = (th ? *th : noTheme).metrics;
    double u = o.scale / 2;
    double w = o.width > 0 ? o.width : display::contentWidth() * m.confirmWidth;
    double pad = m.confirmPadding * u, btnH = m.confirmButtonHeight * u,
           gap = m.confirmButtonGap * u;
    // At least one, because n - 1 is unsigned and would wrap to a huge gap count for an empty
    // list. Three stacked buttons of 40 with gaps of 10 take 140.
    std::size_t n = std::max<std::size_t>(1, o.buttons.size());
    double buttonsH = o.stackButtons ? double(n) * btnH + double(n - 1) * gap : btnH;
    double capSize = (th ? th->def.captionFontSize : noTheme.def.captionFontSize) * u;
    double textSize = (th ? th->def.widgetFontSize : noTheme.def.widgetFontSize) * u;
    double captionH = o.title.empty() ? pad : m.captionTop * u + capSize * m.confirmCaption;
    // Measure the text at its size; a fixed height that cannot hold it makes it smaller.
    TextOptions to;
    to.text = o.text;
    to.font = th ? th->def.font : "";
    to.fontSize = textSize;
    to.width = w - 2 * pad;
    to.align = TextAlign::Center;
    TextPtr probe = std::make_shared<Text>(to);
    double textH = o.text.empty() ? 0 : probe->height;
    double h = o.height.value_or(captionH + textH + 2 * pad + buttonsH + pad);
    double room = h - captionH - 2 * pad - buttonsH - pad;
    // Each pass measures again, since a smaller font also wraps differently. The metric
    // confirmShrink must lie below 1 for the loop to end by size. At the minimum the text is left
    // as it is, even if still too tall.
    while (!o.text.empty() && textH > room && to.fontSize > m.confirmMinFontSize) {
        to.fontSize *= m.confirmShrink;
        probe = std::make_shared<Text>(to);
        textH = probe->height;
    }
    WindowOptions wo;
    wo.name = o.name;
    wo.caption = o.title;
    wo.closeButton = false;
    wo.width = w, wo.height = h;
    wo.x = o.centreX.value_or(display::contentCenterX()) - w / 2;
    wo.y = display::contentCenterY() - h / 2;
    wo.theme = o.theme, wo.scale = o.scale;
    WindowPtr win = newWindow(wo);
    TextPtr body = display::newText(win->content(), to);
    body->fill = th ? th->text : Color{};
    body->x = w / 2;
    // Spare room is split above and below: captionH 50, pad 20, room 100 and textH 60 give a
    // centre at 120. Without spare room the text starts right under the padding.
    body->y = captionH + pad + (room > textH ? (room - textH) / 2 : 0) + textH / 2;
    // Copied because the closures outlive the options passed in.
    auto onPress = o.onPress;
    double top = h - pad - buttonsH;
    for (std::size_t i = 0; i < o.buttons.size(); ++i) {
        ButtonOptions b;
        b.name = o.name.empty() ? "" : o.name + ".button" + std::to_string(i + 1);
        b.caption = o.buttons[i].caption;
        b.icon = o.buttons[i].icon;
        b.theme = o.theme, b.scale = o.scale;
        b.height = btnH;
        if (o.stackButtons) {
            b.width = w - 2 * pad;
            b.x = pad;
            b.y = top + double(i) * (btnH + gap);
        } else {
            // For w 400, pad 20, gap 10 and two buttons each is 175 wide, at x 20 and 205, ending
            // at 380.
            double bw = (w - 2 * pad - double(n - 1) * gap) / double(n);
            b.width = bw;
            b.x = pad + double(i) * (bw + gap);
            b.y = top;
        }
        int number = int(i) + 1;
        b.onRelease = [onPress, number](Button&) {
            if (onPress) onPress(number);
        };
        newButton(win->content(), b);
    }
    theConfirm = win;
    return win;
}

WindowPtr confirmWindow() {
    auto w = theConfirm.lock();
    // Someone may still hold a window that was already removed, so a successful lock alone does
    // not mean it is on show.
    return w && !w->isRemoved() ? w : nullptr;
}

}  // namespace widget
}  // namespace engine
