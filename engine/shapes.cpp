/*
 * Turns each shape into local points and passes them to the renderer with the transform to content
 * space; curves become polygons with more segments the larger they appear. Hit tests go the other
 * way, bringing the content point into local space through the inverse transform. The fingerprints
 * add a shape's own geometry to what the base class records.
 */
#include "engine/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace engine {

namespace {
// Appends a quarter turn from fromDeg, both ends included, so 4 segments give 5 points.
void arc(std::vector<Point>& out, double cx, double cy, double r, double fromDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        double a = (fromDeg + 90.0 * i / segments) * M_PI / 180.0;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

std::vector<Point> circlePoints(double cx, double cy, double r, int segments) {
    std::vector<Point> pts;
    pts.reserve(segments);
    // Stops short of the full turn, whose point would repeat the first.
    for (int i = 0; i < segments; ++i) {
        double a = 2 * M_PI * i / segments;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Enough segments for a smooth edge at this many pixels of radius.
int segmentsFor(double pixelRadius) { return std::clamp(int(pixelRadius * 0.8), 12, 96); }
}  // namespace

void Rect::draw(Renderer& r, const Affine& m, double a) const {
    Bounds b = localBounds();
    r.fillRect(m, b, fill, a);
    if (strokeWidth > 0)
        r.strokePath(m, {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}},
                     true, strokeWidth, stroke, a);
}

void RoundedRect::draw(Renderer& r, const Affine& m, double a) const {
    Bounds b = localBounds();
    // A radius above half the shorter side would make the corners overlap. Bounds of 100 by 40
    // with cornerRadius 30 give 20; at one pixel per unit that is 16 segments, 4 to a corner.
    double rad = std::clamp(cornerRadius, 0.0, std::min(b.width(), b.height()) / 2);
    std::vector<Point> pts;
    int seg = std::max(2, segmentsFor(rad * r.pixelsPerUnit()) / 4);
    // The arcs follow one direction round the shape, and the gaps between them form the straight
    // sides. Another order would make the outline cross itself.
    arc(pts, b.xMax - rad, b.yMin + rad, rad, -90, seg);
    arc(pts, b.xMax - rad, b.yMax - rad, rad, 0, seg);
    arc(pts, b.xMin + rad, b.yMax - rad, rad, 90, seg);
    arc(pts, b.xMin + rad, b.yMin + rad, rad, 180, seg);
    r.fillConvex(m, pts, fill, a);
    if (strokeWidth > 0) r.strokePath(m, pts, true, strokeWidth, stroke, a);
}

void RoundedRect::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    p.add(cornerRadius);
}

Bounds Circle::localBounds() const {
    // The box comes from the radius: with radius 10, an anchor of 0.5 spans -10 to 10 and an
    // anchor of 0 spans 0 to 20.
    double d = 2 * radius;
    return {-anchorX * d, -anchorY * d, (1 - anchorX) * d, (1 - anchorY) * d};
}

bool Circle::hits(double cx, double cy) const {
    Affine m = contentTransform();
    if (!m.invertible()) return false;
    Point l = m.inverse().apply(cx, cy);
    Bounds b = localBounds();
    // The centre is the middle of the bounds, since the anchor can move it away from the local
    // origin.
    double ox = (b.xMin + b.xMax) / 2, oy = (b.yMin + b.yMax) / 2;
    return std::hypot(l.x - ox, l.y - oy) <= radius;
}

void Circle::draw(Renderer& r, const Affine& m, double a) const {
    Bounds b = localBounds();
    auto pts = circlePoints((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, radius,
                            segmentsFor(radius * r.pixelsPerUnit()));
    r.fillConvex(m, pts, fill, a);
    if (strokeWidth > 0) r.strokePath(m, pts, true, strokeWidth, stroke, a);
}

void Circle::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    p.add(radius);
}

Bounds Line::localBounds() const {
    if (points.empty()) return {};
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (auto& p : points) {
        b.xMin = std::min(b.xMin, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    // The stroke reaches half its width past the points: (0,0) to (10,0) at width 4 gives -2, -2,
    // 12, 2.
    double h = strokeWidth / 2;
    return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

bool Line::hits(double cx, double cy) const {
    Affine m = contentTransform();
    if (!m.invertible() || points.size() < 2) return false;
    Point l = m.inverse().apply(cx, cy);
    // Thin lines still get one local unit of reach on either side.
    double tol = std::max(strokeWidth / 2, 1.0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Point a = points[i], b = points[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // Finds the nearest place on the segment, 0 being its start and 1 its end. From (0,0) to
        // (10,0), the point (12,1) gives 1.2, clamped to 1, and lies about 2.24 from that end.
        // Repeated points have length 0 and use the start, which avoids dividing by zero.
        double t =
            len2 > 0 ? std::clamp(((l.x - a.x) * dx + (l.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        if (std::hypot(l.x - (a.x + t * dx), l.y - (a.y + t * dy)) <= tol) return true;
    }
    return false;
}

void Line::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    p.add(std::uint64_t(points.size()));
    for (auto& q : points) p.add(q.x), p.add(q.y);
}

void Line::draw(Renderer& r, const Affine& m, double a) const {
    // A line is drawn at least one unit wide, even with strokeWidth 0, where the other shapes skip
    // their outline.
    r.strokePath(m, points, false, std::max(strokeWidth, 1.0), stroke, a);
}

}  // namespace engine
