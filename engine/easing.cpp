/*
 * Each curve is a pure function of t with no shared state, so it can be handed around as a plain
 * Easing pointer. The two-part curves switch at t = 0.5, each half running a rescaled piece. Input
 * is not clamped except where a curve tests for 0 or 1.
 */
#include "engine/easing.h"

#include <cmath>

namespace engine::easing {
namespace {
// Sets the depth of the swing: inBack dips to about -0.1 near t = 0.42 before rising.
constexpr double BACK = 1.70158;
}

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double outInQuad(double t) { return t < 0.5 ? outQuad(2 * t) / 2 : 0.5 + inQuad(2 * t - 1) / 2; }
double inCubic(double t) { return t * t * t; }
double outCubic(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double inOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3); }
// Without the test the curve would start at 2^-10, about 0.001, rather than 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double outExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}
double inBack(double t) { return t * t * ((BACK + 1) * t - BACK); }
double outBack(double t) {
    double u = t - 1;
    return u * u * ((BACK + 1) * u + BACK) + 1;
}
double outElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double PERIOD = 0.3;
    // The quarter-period shift starts the sine at -1, so the curve leaves from 0.
    return std::pow(2, -10 * t) * std::sin((t - PERIOD / 4) * 2 * M_PI / PERIOD) + 1;
}
double inOutBack(double t) {
    constexpr double s = BACK * 1.525;
    if (t < 0.5) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
    double u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}
double inSine(double t) { return 1 - std::cos(t * M_PI / 2); }
double outSine(double t) { return std::sin(t * M_PI / 2); }
double inOutSine(double t) { return -(std::cos(M_PI * t) - 1) / 2; }

}  // namespace engine::easing
