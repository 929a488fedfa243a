#pragma once
// Points, bounds and 2D affine transforms in content units.

namespace engine {

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool contains(double x, double y) const {
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then rotation (degrees, clockwise on screen), then scale.
    static Affine make(double x, double y, double rotationDeg, double xScale, double yScale);
    Affine operator*(const Affine& rhs) const;  // this after rhs
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // Identity when the transform is not invertible (a zero scale).
    Affine inverse() const;
    bool invertible() const;
    // True when it maps axis-aligned rectangles to axis-aligned rectangles without flipping.
    bool isAxisAligned() const;
};

}  // namespace engine
