#pragma once
// Easing functions over normalised time: t in 0..1 to progress (0 at t = 0, 1 at t = 1; back
// eases overshoot in between).

namespace engine {

using Easing = double (*)(double t);

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outInQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double inBack(double t);
double outBack(double t);
double inOutBack(double t);
// Overshoots and rings about the end, dying away (amplitude 1, period 0.3).
double outElastic(double t);
double inSine(double t);
double outSine(double t);
double inOutSine(double t);
}  // namespace easing

}  // namespace engine
