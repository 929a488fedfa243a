// Vertical scroll views: the content follows a drag, keeps gliding after a flick, and is drawn
// only inside the view.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

using namespace widget_kit;

// Moves a content group up and down inside a clipped rectangle. A drag sets the content's position
// directly and records a velocity; after the release a frame listener applies that velocity until
// friction or an end of the content stops it. scrollToY() moves the content at once or through a
// transition, and the same listener then reports the transition's progress. moved() compares the
// position with the last one it told, so onScroll runs only on a real change.
void ScrollView::build(const ScrollViewOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    width_ = width = o.width;
    height_ = height = o.height;
    GroupPtr self = asGroup(ptr());
    RectPtr area = display::newRect(self, 0, 0, width_, height_);
    topLeft(*area);
    if (o.background) {
        area->fill = *o.background;
    } else {
        area->alpha = 0;
    }
    // Lets a drag start on an empty spot between the content's objects, even when the rectangle is
    // transparent.
    area->isHitTestable = true;
    content_ = display::newGroup(self);
    contentHeight_ = o.contentHeight;
    onTouch = [this](const TouchEvent& e) { return touch(e); };
}

double ScrollView::contentY() const { return content_->y; }

double ScrollView::clampY(double y) const {
    // A view 400 high over content 1000 high lets y run from -600 to 0. Content shorter than the
    // view gives 0 as the lowest value, so it stays at the top.
    double lowest = std::min(0.0, height_ - contentHeight_);
    return std::clamp(y, lowest, 0.0);
}

void ScrollView::setContentHeight(double h) {
    contentHeight_ = h;
    // Shorter content can leave the old position beyond the new end, so it is clamped again.
    content_->y = clampY(content_->y);
    moved();
}

void ScrollView::scrollToY(double y, TimeMs timeMs) {
    // Ends any glide, which would otherwise push the content against the transition.
    velocity_ = 0;
    if (scrollTransition_) transition::cancel(scrollTransition_);
    scrollTransition_ = {};
    double target = clampY(y);
    if (timeMs <= 0) {
        content_->y = target;
        moved();
        return;
    }
    TransitionParams p;
    p.y = target;
    p.time = timeMs;
    p.easing = easing::outQuad;
    scrollTransition_ = transition::to(content_, p);
    // The transition moves the content by itself; frames are watched only to report the movement.
    if (onScroll) watchFrames();
}

void ScrollView::moved() {
    if (content_->y == toldY_) return;
    toldY_ = content_->y;
    if (onScroll) onScroll();
}

void ScrollView::watchFrames() {
    if (!frameListener_)
        frameListener_ = runtime::addEnterFrameListener([this](const FrameEvent& f) { frame(f); });
}

bool ScrollView::isInView(double cx, double cy) const {
    Point l = contentToLocal(cx, cy);
    return l.x >= 0 && l.y >= 0 && l.x <= width_ && l.y <= height_;
}

bool ScrollView::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    // onScroll may remove the view, so it is held until the touch is handled.
    auto keep = hold(this);
    switch (e.phase) {
        case TouchPhase::Began:
            if (scrollTransition_) transition::cancel(scrollTransition_);
            input::setFocus(ptr(), e.id);
            dragging_ = true;
            velocity_ = 0;
            dragStartY_ = lastY_ = e.y;
            dragContentY_ = content_->y;
            lastTime_ = e.time;
            break;
        case TouchPhase::Moved: {
            if (!dragging_) break;
            // Measured from the start of the drag: a finger that went 50 past an end must come
            // back 50 before the content moves again.
            double newY = clampY(dragContentY_ + (e.y - dragStartY_));
            // At least 1 ms, so two events with the same time do not divide by zero. At 50 frames
            // a second, 10 units in 20 ms make 10 units a frame.
            TimeMs dt = std::max<TimeMs>(1, e.time - lastTime_);
            // Units per frame, from the latest movement.
            velocity_ = (e.y - lastY_) / double(dt) * (1000.0 / FRAMES_PER_SECOND);
            lastY_ = e.y;
            lastTime_ = e.time;
            content_->y = newY;
            moved();
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            input::setFocus(nullptr, e.id);
            dragging_ = false;
            // A finger that stopped before lifting leaves no momentum.
            if (e.time - lastTime_ > 100) velocity_ = 0;
            // The content coasts frame by frame; the listener goes when it stops.
            if (velocity_ != 0) watchFrames();
            break;
    }
    return true;
}

void ScrollView::frame(const FrameEvent&) {
    if (!dragging_ && velocity_ != 0) {
        double y = clampY(content_->y + velocity_);
        // No movement after clamping means an end was reached, so the glide stops there.
        if (y == content_->y) {
            velocity_ = 0;
        } else {
            content_->y = y;
            velocity_ *= opts_.friction;
            if (std::fabs(velocity_) < 0.05) velocity_ = 0;
        }
    }
    moved();
    // A drag reports its own movement from touch(), so the listener is needed only for a glide or
    // a running transition.
    if ((dragging_ || velocity_ == 0) && !transition::isActive(scrollTransition_)) {
        runtime::removeListener(frameListener_);
        frameListener_ = 0;
    }
}

void ScrollView::draw(Renderer& r, const Affine& toContent, double a) const {
    SDL_Renderer* sdl = r.sdl();
    Affine toPixel = r.contentToPixel() * toContent;
    // The corners are sorted by min and max because a negative scale swaps them; rounding outward
    // keeps pixels that are partly covered.
    Point p0 = toPixel.apply(0, 0), p1 = toPixel.apply(width_, height_);
    SDL_Rect clip{int(std::floor(std::min(p0.x, p1.x))), int(std::floor(std::min(p0.y, p1.y))), 0,
                  0};
    clip.w = int(std::ceil(std::max(p0.x, p1.x))) - clip.x;
    clip.h = int(std::ceil(std::max(p0.y, p1.y))) - clip.y;
    SDL_Rect outer;
    bool hadClip = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderGetClipRect(sdl, &outer);
    // Inside another clipped view only the overlap may be drawn, and without an overlap there is
    // nothing to draw.
    if (hadClip) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&outer, &clip, &both)) return;
        clip = both;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(sdl, &clip);
    Group::draw(r, toContent, a);
    // Puts back the caller's clip, so objects drawn after this view are not cut by it.
    SDL_RenderSetClipRect(sdl, hadClip ? &outer : nullptr);
}

void ScrollView::fingerprint(Fingerprint& p) const {
    Group::fingerprint(p);
    p.add(width_), p.add(height_);  // the clip
}

void ScrollView::markRemoved() {
    // The listener calls into this object, so it must not outlive it.
    if (frameListener_) runtime::removeListener(frameListener_);
    frameListener_ = 0;
    Widget::markRemoved();
}

namespace widget {

ScrollViewPtr newScrollView(const GroupPtr& parent, const ScrollViewOptions& o) {
    return makeBuilt<ScrollView>(parent, o);
}

}  // namespace widget
}  // namespace engine
