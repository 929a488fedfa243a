#pragma once
// The display tree. Every object has a position (x, y) in its parent's coordinates, an anchor
// (anchorX, anchorY: 0 left/top, 0.5 centre, 1 right/bottom of its own size; groups have none),
// scale, rotation (degrees, clockwise), alpha and visibility, and can carry a name so tests and
// tools can find it. A group draws its children in order: the last child is on top.
//
// Ownership: a parent owns its children (shared); code may keep its own references. removeSelf
// takes an object and all it holds out of the tree for good: it stops drawing, receiving events,
// and being a target of transitions and timers, and its listeners are dropped.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"

namespace engine {

class Group;
class Renderer;

// Components 0..1.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

// A running hash of everything a frame draws. The loop presents a frame only when the display's
// print differs from that of the frame last presented, so an unchanged screen costs no drawing.
// Each step is a bijection of the running value, so one value that differs always changes it.
class Fingerprint {
public:
    void add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ULL;
        h_ ^= h_ >> 29;
    }
    void add(double v);
    void add(const Color& c);
    void add(std::string_view s);
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    std::string name;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    double anchorX = 0.5, anchorY = 0.5;
    // The object's own size in content units before scaling (rects, images, texts; a text
    // measures itself). Groups and circles have their own notion of extent (contentBounds).
    double width = 0, height = 0;
    bool isVisible = true;
    // Receives touches and taps also while invisible or transparent (modal blockers).
    bool isHitTestable = false;

    // The fill of shapes, the tint of images, the colour of texts.
    Color fill;
    Color stroke{0, 0, 0, 1};
    double strokeWidth = 0;
    void setFillColor(double r, double g, double b, double a = 1) { fill = {r, g, b, a}; }
    void setStrokeColor(double r, double g, double b, double a = 1) { stroke = {r, g, b, a}; }

    // Per-object listeners (one of each kind); return true when handled. Only objects with a
    // listener are hit by touches, taps or the mouse. Replacing or clearing a listener from
    // inside itself is safe.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;
    std::function<bool(const MouseEvent&)> onMouse;

    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    // Objects are numbered in the order they are made: a tap reaches only what was there when
    // its touch began (not a window that its own press opened).
    std::uint64_t serial() const { return serial_; }
    static std::uint64_t nextSerial();
    // Attached to the stage through its parents (and not removed).
    bool isOnStage() const;
    void removeSelf();
    void toFront();
    void toBack();

    // Local coordinates: the object's own, before its position, rotation and scale.
    Affine localTransform() const;
    Affine contentTransform() const;  // local -> content coordinates
    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy) const;
    // Axis-aligned bounds on the content area of what the object covers.
    virtual Bounds contentBounds() const;
    // Whether the content point lies on the object's shape (visibility not considered).
    virtual bool hits(double cx, double cy) const;

    std::shared_ptr<DisplayObject> ptr() { return shared_from_this(); }

    // Engine-internal.
    virtual void draw(Renderer& r, const Affine& toContent, double alpha) const = 0;
    // Groups draw only through their children; every other object draws pixels of its own.
    virtual bool isGroup() const { return false; }
    // Adds everything draw() depends on; a subclass that draws more adds it after its base.
    virtual void fingerprint(Fingerprint& print) const;
    virtual void markRemoved();

protected:
    // The object's extent in local coordinates, anchor applied.
    virtual Bounds localBounds() const;

private:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
    std::uint64_t serial_ = nextSerial();
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// The axis-aligned bounds of b mapped by m.
Bounds transformBounds(const Affine& m, const Bounds& b);

class Group : public DisplayObject {
public:
    ~Group() override;
    // On top of the other children. An object that has another parent leaves it first.
    void insert(const ObjectPtr& child);
    // At index (0 is the bottom; an index past the end puts it on top).
    void insert(std::size_t index, const ObjectPtr& child);
    std::size_t numChildren() const { return children_.size(); }
    ObjectPtr child(std::size_t index) const;  // null past the end
    const std::vector<ObjectPtr>& children() const { return children_; }
    // The child's index, or -1.
    int indexOf(const DisplayObject& child) const;
    // Removes every child (removeSelf on each).
    void removeChildren();

    // The first object of that name below this group, depth first, in drawing order.
    ObjectPtr findByName(std::string_view name) const;
    std::vector<ObjectPtr> findAllByName(std::string_view name) const;

    Bounds contentBounds() const override;
    bool hits(double cx, double cy) const override;  // any visible child hit
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    bool isGroup() const override { return true; }
    void fingerprint(Fingerprint& print) const override;
    void markRemoved() override;

private:
    friend class DisplayObject;
    void detach(DisplayObject& child);
    std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
