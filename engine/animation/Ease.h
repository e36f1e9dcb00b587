#pragma once

#include <string_view>

namespace engine {

// Easing curves for tweens: the standard Penner shapes. Every curve maps 0 to 0 and
// 1 to 1; Back and Elastic leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing tweens use unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for linear progress t (t outside [0, 1] is clamped).
float EvaluateEase(Ease ease, float t);
// The curve's name as written here ("OutBack"); "Unknown" for values outside the enum.
std::string_view EaseName(Ease ease);
// The curve named `easeName`; false when no curve has that name.
bool ParseEase(std::string_view easeName, Ease& out);

}  // namespace engine
