// Buttons: a themed frame (or a picture) with a caption and up to two icons; a toggle flips on
// each release. List buttons are buttons with the list icon at the right.
#include <algorithm>

#include "engine/input.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Draws a button and turns touches into press, toggle and release reports. The label is made once
// and stays, while the frame and icons are thrown away and drawn anew by refresh() after a change
// of state, caption or picture. The size is settled in build() and later changes keep it. touch()
// drives pressed_ and toggled_, and redraws before it calls the release handler, so that handler
// finds the final state. The theme must be set before build() runs, an order makeBuilt() keeps.
void Button::build(const ButtonOptions& o) {
    opts_ = o;
    toggled_ = o.toggled;
    x = o.x, y = o.y;
    const ThemeMetrics& m = theme_->metrics;
    double u = unit();
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    label_ =
        makeText(asGroup(ptr()), *theme_, o.caption, fontSize, o.textColor.value_or(theme_->text));
    double h = o.height.value_or(o.image.empty() ? partHeight(*theme_, "button", u) : 0);
    double w = o.width;
    if (w <= 0)
        w = label_->width + m.buttonFitWidth * u + (o.icon ? h * m.buttonIconFit : 0) +
            (o.iconRight ? h * m.buttonIconFit : 0);
    if (h <= 0) h = label_->height + m.buttonFitHeight * u;
    width = w, height = h;
    refresh();
    // A bare this is enough, as the closure lives in the button itself; a shared pointer here
    // would form a cycle and keep the button alive.
    onTouch = [this](const TouchEvent& e) { return touch(e); };
}

void Button::refresh() {
    // The icons are children of the frame, so they go with it, while the label stays.
    if (frame_) frame_->removeSelf();
    GroupPtr self = asGroup(ptr());
    const ThemeMetrics& m = theme_->metrics;
    double u = unit(), w = width, h = height;
    if (!opts_.image.empty()) {
        frame_ = display::newGroup(nullptr);
        ImagePtr img = display::newImageRect(frame_, opts_.image, w, h);
        topLeft(*img);
        if (pressed_) img->fill = theme_->pressedImage;
    } else {
        // Pressed is tested before toggled, so a toggled button still shows a press.
        frame_ = nineSlice(nullptr, *theme_,
                           pressed_   ? "button_pressed"
                           : toggled_ ? "button_toggled"
                                      : "button",
                           w, h, u);
    }
    // Index 0 puts the new frame behind the label, which it would otherwise cover.
    self->insert(0, frame_);
    double iconSize = h * m.buttonIconSize, left = 0, right = w;
    if (opts_.icon) {
        // The caption's bounds move in only when an icon was really made; a number the theme lacks
        // costs no room.
        if (ImagePtr i = iconImage(frame_, *theme_, opts_.icon, iconSize)) {
            i->x = m.buttonIconLeft * u + iconSize / 2, i->y = h / 2;
            left = m.buttonIconLeft * u + iconSize;
        }
    }
    if (opts_.iconRight) {
        if (ImagePtr i = iconImage(frame_, *theme_, opts_.iconRight, iconSize)) {
            i->x = w - m.buttonIconRight * u - iconSize / 2, i->y = h / 2;
            right = w - m.buttonIconRight * u - iconSize;
        }
    }
    double margin = m.buttonPadding * u;
    label_->y = h / 2 + (pressed_ ? m.buttonPressedDrop * u : 0);
    switch (opts_.textAlign) {
        case TextAlign::Left:
            label_->anchorX = 0, label_->x = left + margin;
            break;
        case TextAlign::Right:
            label_->anchorX = 1, label_->x = right - margin;
            break;
        case TextAlign::Center:
            label_->anchorX = 0.5, label_->x = (left + right) / 2;
            break;
    }
    // A caption longer than the room is narrowed rather than drawn past the edges.
    double room = std::max(1.0, right - left - 2 * margin);
    // With left 0, right 200 and margin 10 the room is 180, so a label 240 wide is scaled to 0.75.
    // The scale must return to 1 for a shorter caption, because the same label serves every
    // redraw.
    label_->xScale = label_->width > room ? room / label_->width : 1;
}

void Button::setCaption(const std::string& caption) {
    opts_.caption = caption;
    label_->setText(caption);
    refresh();
}

std::string Button::caption() const { return opts_.caption; }

void Button::setToggled(bool t) {
    toggled_ = t;
    refresh();
}

void Button::setImage(const std::string& file) {
    opts_.image = file;
    refresh();
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    // Once disabled, touch() turns events away, so no later release would lift the pressed look;
    // it is lifted here.
    if (!enabled && pressed_) {
        pressed_ = false;
        refresh();
    }
}

bool Button::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    // The handlers below may remove the button, and this reference keeps its members valid until
    // the switch is done.
    auto keep = hold(this);
    switch (e.phase) {
        case TouchPhase::Began:
            input::setFocus(ptr(), e.id);
            pressed_ = true;
            refresh();
            playSound(opts_.tapSound);
            if (opts_.onPress) opts_.onPress(*this);
            break;
        case TouchPhase::Moved: {
            bool inside = hits(e.x, e.y);
            // Redraws only when the finger crosses the edge, not on every move.
            if (inside != pressed_) {
                pressed_ = inside;
                refresh();
            }
            break;
        }
        case TouchPhase::Ended: {
            input::setFocus(nullptr, e.id);
            bool inside = hits(e.x, e.y);
            pressed_ = false;
            // Only a release inside flips the toggle; sliding off before letting go changes
            // nothing and calls no handler.
            if (inside && opts_.toggle) toggled_ = !toggled_;
            refresh();
            if (inside && opts_.onRelease) opts_.onRelease(*this);
            break;
        }
        case TouchPhase::Cancelled:
            input::setFocus(nullptr, e.id);
            pressed_ = false;
            refresh();
            break;
    }
    return true;
}

namespace widget {

ButtonPtr newButton(const GroupPtr& parent, const ButtonOptions& o) {
    return makeBuilt<Button>(parent, o);
}

}  // namespace widget
}  // namespace engine
