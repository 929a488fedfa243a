// Windows: a themed frame or a plain colour with a caption and a close button; a modal window
// takes every touch and tap meant for what lies below it.
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Lays out a window from back to front: a touch blocker if it is modal, a plain or themed
// background, the caption, a group for the caller's content and the close button. Sizes come from
// the theme's metrics times the unit, and a missing position or size falls back to the screen's.
// The caption also decides bodyTop_, where the space for content begins.
void Window::build(const WindowOptions& o) {
    opts_ = o;
    Bounds screen = display::screenBounds();
    x = o.x.value_or(screen.xMin);
    y = o.y.value_or(screen.yMin);
    width_ = width = o.width.value_or(screen.width());
    height_ = height = o.height.value_or(screen.height());
    const ThemeMetrics& m = theme_->metrics;
    double u = unit();
    GroupPtr self = asGroup(ptr());
    // Children are placed relative to the window, hence the subtraction: with the screen starting
    // at -20 and the window at 100, the blocker starts at -120.
    if (o.modal) {
        // Below the window and above everything else: it takes every touch and tap.
        RectPtr block = display::newRect(self, screen.xMin - x, screen.yMin - y, screen.width(),
                                         screen.height());
        topLeft(*block);
        block->alpha = 0;
        block->isHitTestable = true;
        block->onTouch = [](const TouchEvent&) { return true; };
        block->onTap = [](const TapEvent&) { return true; };
        blocker_ = block;
    }
    if (o.color) {
        RectPtr bg = display::newRect(self, 0, 0, width_, height_);
        topLeft(*bg);
        bg->fill = *o.color;
        bg->isHitTestable = true;
        bg->onTouch = [](const TouchEvent&) { return true; };
    } else {
        GroupPtr frame = nineSlice(self, *theme_, "window", width_, height_, u);
        // Touches on the frame stop here and do not reach what lies behind the window.
        frame->onTouch = [](const TouchEvent&) { return true; };
    }
    double capSize = theme_->def.captionFontSize * u;
    captionText_ = makeText(self, *theme_, o.caption, capSize, theme_->captionText);
    captionText_->x = width_ / 2;
    captionText_->y = m.captionTop * u + capSize * m.captionCentre;
    // Without a caption the body starts at a fixed distance from the top instead of below the
    // text.
    bodyTop_ = o.caption.empty() ? m.bodyTop * u : captionText_->y + capSize * m.captionBelow;
    content_ = display::newGroup(self);
    if (o.closeButton) {
        ButtonOptions b;
        b.name = o.name.empty() ? "" : o.name + ".close";
        b.width = m.closeSize * u;
        b.height = m.closeSize * u;
        b.x = width_ - m.closeSize * u - m.closeInset * u, b.y = m.closeInset * u;
        b.icon = icon::CLOSE;
        b.theme = o.theme, b.scale = o.scale;
        b.onRelease = [this](Button&) {
            // Both ways can remove the window, and with it the button whose handler is running.
            auto keep = hold(this);
            if (opts_.onClose)
                opts_.onClose(*this);
            else
                close();
        };
        ButtonPtr close = widget::newButton(self, b);
    }
    // Keeps a long caption clear of the close button.
    double room = width_ - 2 * (o.closeButton ? m.captionClearClose * u : m.captionClear * u);
    if (captionText_->width > room && room > 0) captionText_->xScale = room / captionText_->width;
}

// Changes only the text; the squeeze and bodyTop_ are not worked out again.
void Window::setCaption(const std::string& caption) {
    opts_.caption = caption;
    captionText_->setText(caption);
}

std::string Window::caption() const { return opts_.caption; }

void Window::close() {
    // Closing a window that is already removed does nothing.
    if (!isRemoved()) removeSelf();
}

namespace widget {

WindowPtr newWindow(const WindowOptions& o) { return makeBuilt<Window>(nullptr, o); }

}  // namespace widget
}  // namespace engine
