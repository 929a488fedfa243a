/*
 * Builds and combines two-dimensional affine maps: make scales first, then rotates, then moves,
 * and a product applies its right-hand factor first.
 */
#include "engine/geometry.h"

#include <cmath>

namespace engine {

Affine Affine::make(double x, double y, double rotationDeg, double xScale, double yScale) {
    double rad = rotationDeg * M_PI / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    if (rotationDeg == 0) cs = 1, sn = 0;
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine Affine::operator*(const Affine& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

bool Affine::invertible() const { return std::abs(a * d - b * c) > 1e-12; }

Affine Affine::inverse() const {
    double det = a * d - b * c;
    // Uses the same threshold as invertible(), so a caller that must tell failure from a result
    // asks that first.
    if (std::abs(det) <= 1e-12) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool Affine::isAxisAligned() const {
    constexpr double eps = 1e-9;
    // The sign tests also turn down mirrored maps and half turns, where a or d is negative.
    return std::abs(b) < eps && std::abs(c) < eps && a > 0 && d > 0;
}

}  // namespace engine
