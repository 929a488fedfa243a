// Switches: an on/off knob with a caption at its left or right; a release on it flips it.
#include <algorithm>

#include "engine/input.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Draws a caption beside a knob image and flips the state when a touch is released on the widget.
// setOn() swaps the image for the one that matches the state and can also be called from code,
// without sound or callback. The touch handler adds both, and it keeps the knob's place worked out
// here.
void Switch::build(const SwitchOptions& o) {
    opts_ = o;
    on_ = o.on;
    x = o.x, y = o.y;
    const ThemeMetrics& m = theme_->metrics;
    double u = unit();
    const ThemePart* p = theme_->part("switch_on");
    // The theme's image sets the size; without that part the metrics stand in.
    double sw = p ? p->frame.width * u : m.switchWidth * u,
           sh = p ? p->frame.height * u : m.switchHeight * u;
    double w = std::max(o.width, sw);
    label_ =
        makeText(asGroup(ptr()), *theme_, o.caption, theme_->def.widgetFontSize * u, theme_->text);
    label_->y = sh / 2;
    double switchX;
    if (o.captionAlign == TextAlign::Right) {
        switchX = 0;
        label_->anchorX = 1, label_->x = w;
    } else {
        switchX = w - sw;
        label_->anchorX = 0, label_->x = 0;
    }
    width = w, height = sh;
    // Needs height, which centres the knob. The first knob has no earlier one to copy x from, so x
    // is set on the next line.
    setOn(on_);
    if (knob_) knob_->x = switchX + sw / 2;
    onTouch = [this, switchX, sw](const TouchEvent& e) {
        if (!enabled_ || !isVisible) return false;
        auto keep = hold(this);
        if (e.phase == TouchPhase::Began) input::setFocus(ptr(), e.id);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            input::setFocus(nullptr, e.id);
            // A finger that slides off before lifting, or a cancelled touch, leaves the state as
            // it was.
            if (e.phase == TouchPhase::Ended && hits(e.x, e.y)) {
                setOn(!on_);
                // setOn() carries over the old knob's x, which is 0 if there was no knob.
                if (knob_) knob_->x = switchX + sw / 2;
                playSound(opts_.changeSound);
                if (opts_.onChange) opts_.onChange(*this, on_);
            }
        }
        return true;
    };
}

void Switch::setOn(bool on) {
    on_ = on;
    // Read before the old image is removed, so the new one takes its place.
    double oldX = knob_ ? knob_->x : 0;
    if (knob_) knob_->removeSelf();
    knob_ = partImage(asGroup(ptr()), *theme_, on ? "switch_on" : "switch_off", unit());
    if (knob_) knob_->x = oldX, knob_->y = height / 2;
}

void Switch::setCaption(const std::string& caption) {
    opts_.caption = caption;
    label_->setText(caption);
}

std::string Switch::caption() const { return opts_.caption; }

namespace widget {

SwitchPtr newSwitch(const GroupPtr& parent, const SwitchOptions& o) {
    return makeBuilt<Switch>(parent, o);
}

}  // namespace widget
}  // namespace engine
