// Sliders: a knob on a track that takes only the values on its steps.
#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Turns touches along a track into values that lie on steps between a minimum and a maximum. A
// touch becomes a fraction of the knob's travel, valueAt() and snap() turn that into a value, and
// place() moves the knob and redraws the fill from value_. Only touches run the sound and the
// callbacks; setValue() changes the value silently.
void Slider::build(const SliderOptions& o) {
    opts_ = o;
    if (opts_.step <= 0) opts_.step = 1;
    // snap() clamps between these two, and std::clamp needs them in order.
    if (opts_.maximum < opts_.minimum) std::swap(opts_.maximum, opts_.minimum);
    x = o.x, y = o.y;
    double u = unit();
    double kh = partHeight(*theme_, "slider_knob", u), th = partHeight(*theme_, "slider_track", u);
    width = o.width, height = std::max(kh, th);
    GroupPtr self = asGroup(ptr());
    // An invisible strip over the whole widget takes touches anywhere along the track.
    RectPtr area = display::newRect(self, 0, 0, width, height);
    topLeft(*area);
    area->alpha = 0;
    area->isHitTestable = true;
    GroupPtr track = nineSlice(self, *theme_, "slider_track", width, th, u);
    track->y = (height - th) / 2;
    fill_ = display::newGroup(self);
    knob_ = partImage(self, *theme_, "slider_knob", u);
    if (knob_) knob_->y = height / 2;
    value_ = snap(o.value);
    place();
    onTouch = [this](const TouchEvent& e) { return touch(e); };
}

// The knob's centre stays half a knob from each end: a 20 wide knob on a 200 wide slider travels
// from 10 to 190.
double Slider::trackLeft() const { return knob_ ? knob_->width / 2 : 0; }
double Slider::trackRight() const { return width - trackLeft(); }

double Slider::snap(double v) const {
    v = std::clamp(v, opts_.minimum, opts_.maximum);
    // Rounds to the nearest step, counted from the minimum. From 0 to 10 in steps of 4, the value
    // 10 rounds to 3 steps, or 12, and is cut to 10; in steps of 3 it gives 9.
    double steps = std::floor((v - opts_.minimum) / opts_.step + 0.5);
    return std::min(opts_.maximum, opts_.minimum + steps * opts_.step);
}

double Slider::valueAt(double fraction) const {
    return snap(opts_.minimum + std::clamp(fraction, 0.0, 1.0) * (opts_.maximum - opts_.minimum));
}

void Slider::setValue(double v) {
    value_ = snap(v);
    place();
}

void Slider::place() {
    double range = opts_.maximum - opts_.minimum;
    // With equal ends the knob rests at the left instead of dividing by zero.
    double f = range > 0 ? (value_ - opts_.minimum) / range : 0;
    double kx = trackLeft() + f * (trackRight() - trackLeft());
    if (knob_) knob_->x = kx;
    fill_->removeChildren();
    double u = unit();
    double th = partHeight(*theme_, "slider_fill", u);
    if (kx > 0) {
        // The fill reaches the knob's centre but is never narrower than the theme's minimum.
        GroupPtr g = nineSlice(fill_, *theme_, "slider_fill",
                               std::max(kx, theme_->metrics.sliderFillMinimum * u), th, u);
        g->y = (height - th) / 2;
    }
}

bool Slider::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    // The callbacks may remove the slider while this call still uses it.
    auto keep = hold(this);
    if (e.phase == TouchPhase::Began) input::setFocus(ptr(), e.id);
    Point local = contentToLocal(e.x, e.y);
    double span = trackRight() - trackLeft();
    double v = valueAt(span > 0 ? (local.x - trackLeft()) / span : 0);
    // Movement within one step changes nothing, so sound and onChange come once for each new
    // value.
    if (v != value_ && e.phase != TouchPhase::Cancelled) {
        value_ = v;
        place();
        playSound(opts_.changeSound);
        if (opts_.onChange) opts_.onChange(*this, value_);
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        input::setFocus(nullptr, e.id);
        if (opts_.onRelease) opts_.onRelease(*this, value_);
    }
    return true;
}

namespace widget {

SliderPtr newSlider(const GroupPtr& parent, const SliderOptions& o) {
    return makeBuilt<Slider>(parent, o);
}

}  // namespace widget
}  // namespace engine
