/*
 * Computes the easing shapes with closed formulas. applyEase settles both ends before the switch,
 * so rounding inside a formula cannot keep a tween off its end value.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace plat {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;       // the usual overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;

float outBounce(float p) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (p < 1.0f / d) return n * p * p;
    if (p < 2.0f / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float p) {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return p;
    case Ease::InQuad: return p * p;
    case Ease::OutQuad: return p * (2.0f - p);
    // The halves meet at 0.5; p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
    case Ease::InOutQuad: return p < 0.5f ? 2.0f * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return p * p * p;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - p, 3.0f);
    case Ease::InOutCubic: return p < 0.5f ? 4.0f * p * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 3.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(p * kPi / 2.0f);
    case Ease::OutSine: return std::sin(p * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * p) - 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * p * p * p - kBack * p * p;
    case Ease::OutBack: {
        // q runs from -1 to 0. At p = 0.5 the result is about 1.088, already past the end value.
        float q = p - 1.0f;
        return 1.0f + (kBack + 1.0f) * q * q * q + kBack * q * q;
    }
    case Ease::InOutBack: {
        float q = 2.0f * p;
        if (p < 0.5f) return q * q * ((kBackInOut + 1.0f) * q - kBackInOut) / 2.0f;
        q -= 2.0f;
        return (q * q * ((kBackInOut + 1.0f) * q + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::OutBounce: return outBounce(p);
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return p;
}

} // namespace plat
