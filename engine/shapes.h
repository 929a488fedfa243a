#pragma once
// Vector shapes: rectangles, rounded rectangles, circles and lines. Filled with `fill`, outlined
// with `stroke` when strokeWidth > 0 (a line uses stroke and strokeWidth only).

#include <memory>
#include <vector>

#include "engine/display_object.h"

namespace engine {

class Rect : public DisplayObject {
public:
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
};

class RoundedRect : public DisplayObject {
public:
    double cornerRadius = 0;
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;
};

class Circle : public DisplayObject {
public:
    double radius = 0;
    bool hits(double cx, double cy) const override;
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;

protected:
    Bounds localBounds() const override;
};

// A polyline through points given relative to (x, y); anchors do not apply.
class Line : public DisplayObject {
public:
    std::vector<Point> points;
    void append(double px, double py) { points.push_back({px, py}); }
    bool hits(double cx, double cy) const override;
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;

protected:
    Bounds localBounds() const override;
};

using RectPtr = std::shared_ptr<Rect>;
using RoundedRectPtr = std::shared_ptr<RoundedRect>;
using CirclePtr = std::shared_ptr<Circle>;
using LinePtr = std::shared_ptr<Line>;

}  // namespace engine
