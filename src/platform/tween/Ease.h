#pragma once

namespace plat {

// The standard easing shapes. Each maps progress 0..1 to 0..1 (back eases overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Exactly 0 at p <= 0 and 1 at p >= 1, so tweens land on their end values.
float applyEase(Ease ease, float p);

} // namespace plat
