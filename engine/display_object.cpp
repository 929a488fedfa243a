/*
 * Keeps the display tree's links and maps points and bounds between an object's own space and
 * content coordinates. A group holds shared pointers to its children and each child a raw pointer
 * back, so insert, detach and the group's markRemoved and destructor must keep both sides in step.
 * Removal runs from removeSelf through the parent's detach to markRemoved, which a group passes
 * down to its descendants. Bounds and hit tests rest on contentTransform, which walks the parent
 * pointers on each call and caches nothing, so moving a group moves what it holds.
 */
#include "engine/display_object.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/display.h"
#include "engine/input.h"

namespace engine {

// All four corners are mapped because a rotation can make any of them the extreme one: a quarter
// turn takes a box of 0..10 by 0..2 to about x -2..0, y 0..10.
Bounds transformBounds(const Affine& m, const Bounds& b) {
    Point p[4] = {m.apply(b.xMin, b.yMin), m.apply(b.xMax, b.yMin), m.apply(b.xMin, b.yMax),
                  m.apply(b.xMax, b.yMax)};
    Bounds out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) {
        out.xMin = std::min(out.xMin, q.x);
        out.yMin = std::min(out.yMin, q.y);
        out.xMax = std::max(out.xMax, q.x);
        out.yMax = std::max(out.yMax, q.y);
    }
    return out;
}

void Fingerprint::add(double v) { add(std::bit_cast<std::uint64_t>(v)); }

void Fingerprint::add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }

void Fingerprint::add(std::string_view s) {
    // The length goes in first because the last word is padded with zero bytes; without it, "a"
    // and "a" followed by a NUL would hash alike.
    add(std::uint64_t(s.size()));
    for (std::size_t i = 0; i < s.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + i, std::min<std::size_t>(8, s.size() - i));
        add(word);
    }
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::fingerprint(Fingerprint& p) const {
    // The kind of object too: two kinds with equal fields draw differently.
    p.add(std::uint64_t(typeid(*this).hash_code()));
    for (double v :
         {double(x), double(y), double(xScale), double(yScale), double(rotation), double(alpha),
          double(anchorX), double(anchorY), double(width), double(height), double(strokeWidth)})
        p.add(v);
    p.add(fill);
    p.add(stroke);
}

bool DisplayObject::isOnStage() const {
    if (removed_) return false;
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o == display::stage().get();
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Keep this object alive until the removal is done: the parent may hold the last reference.
    auto keep = shared_from_this();
    if (parent_) parent_->detach(*this);
    markRemoved();
}

std::uint64_t DisplayObject::nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

void DisplayObject::markRemoved() {
    removed_ = true;
    onTouch = nullptr;
    onTap = nullptr;
    onMouse = nullptr;
    // Focus still held under ids 1 to 10 is given up, so input does not keep a pointer to an
    // object that has left the tree.
    for (int id = 1; id <= 10; ++id)
        if (input::focus(id) == this) input::setFocus(nullptr, id);
}

void DisplayObject::toFront() {
    if (!parent_) return;
    parent_->insert(shared_from_this());
}

void DisplayObject::toBack() {
    if (!parent_) return;
    parent_->insert(0, shared_from_this());
}

Affine DisplayObject::localTransform() const {
    return Affine::make(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each parent is multiplied on the left, so the object's own transform acts on a point first
    // and the outermost group's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Point DisplayObject::localToContent(double lx, double ly) const {
    return contentTransform().apply(lx, ly);
}
Point DisplayObject::contentToLocal(double cx, double cy) const {
    return contentTransform().inverse().apply(cx, cy);
}

Bounds DisplayObject::localBounds() const {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

Bounds DisplayObject::contentBounds() const {
    return transformBounds(contentTransform(), localBounds());
}

bool DisplayObject::hits(double cx, double cy) const {
    Affine m = contentTransform();
    // A zero scale has no inverse, and inverse() would then return a default Affine and the point
    // would be tested in unrelated coordinates; such an object is not hit.
    if (!m.invertible()) return false;
    Point l = m.inverse().apply(cx, cy);
    return localBounds().contains(l.x, l.y);
}

// Children someone else still holds must not point at a group that is gone.
Group::~Group() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) { insert(children_.size() + 1, child); }

void Group::insert(std::size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this || child->isRemoved()) return;
    // A group cannot go inside itself.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get()) return;
    auto keep = child;
    if (child->parent_) child->parent_->detach(*child);
    // Clamped only after the detach, which may have shortened this very list. Bringing A to the
    // front of A, B, C asks for index 4; two children are left, so A lands at 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
}

ObjectPtr Group::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Group::indexOf(const DisplayObject& c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &c) return static_cast<int>(i);
    return -1;
}

void Group::detach(DisplayObject& c) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const ObjectPtr& p) { return p.get() == &c; });
    if (it == children_.end()) return;
    // Cleared before the erase, which may drop the last reference and destroy c.
    c.parent_ = nullptr;
    children_.erase(it);
}

// Ends because each removeSelf detaches the last child. On an object already removed removeSelf
// returns early, so the loop relies on insert refusing those.
void Group::removeChildren() {
    while (!children_.empty()) children_.back()->removeSelf();
}

void Group::markRemoved() {
    DisplayObject::markRemoved();
    // Moved to a local so the group is already empty while its children are marked, and they stay
    // alive until the loop is over.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) {
        k->parent_ = nullptr;
        k->markRemoved();
    }
}

ObjectPtr Group::findByName(std::string_view n) const {
    for (const auto& c : children_) {
        if (c->name == n) return c;
        if (auto* g = dynamic_cast<const Group*>(c.get()))
            if (auto found = g->findByName(n)) return found;
    }
    return nullptr;
}

std::vector<ObjectPtr> Group::findAllByName(std::string_view n) const {
    std::vector<ObjectPtr> out;
    for (const auto& c : children_) {
        if (c->name == n) out.push_back(c);
        if (auto* g = dynamic_cast<const Group*>(c.get())) {
            auto more = g->findAllByName(n);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

Bounds Group::contentBounds() const {
    bool any = false;
    Bounds out;
    for (const auto& c : children_) {
        Bounds b = c->contentBounds();
        // The first child replaces the default Bounds, which could otherwise stretch the union.
        // Hidden children count too.
        if (!any) {
            out = b;
            any = true;
            continue;
        }
        out.xMin = std::min(out.xMin, b.xMin);
        out.yMin = std::min(out.yMin, b.yMin);
        out.xMax = std::max(out.xMax, b.xMax);
        out.yMax = std::max(out.yMax, b.yMax);
    }
    if (!any) {
        // An empty group has a zero-size box at its own origin.
        Point p = localToContent(0, 0);
        return {p.x, p.y, p.x, p.y};
    }
    return out;
}

bool Group::hits(double cx, double cy) const {
    for (const auto& c : children_)
        if (c->isVisible && c->alpha > 0 && c->hits(cx, cy)) return true;
    return false;
}

}  // namespace engine
