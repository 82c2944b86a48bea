#pragma once
// Ease curves as pure functions over [0, 1]. Every curve gives 0 at 0 and
// exactly 1 at 1; overshooting ones (back, elastic, spring, punch) come back.
#include <string_view>

namespace eng {

enum class EaseCurve : unsigned char {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Punch,
};

inline constexpr int easeCurveCount = static_cast<int>(EaseCurve::Punch) + 1;

// The eased value of t in [0, 1] (t outside is clamped).
float ease(EaseCurve curve, float t);

// Name as written in scene files ("linear", "outExpo", "spring"), and back;
// an unknown name gives false and leaves out as it was.
std::string_view easeName(EaseCurve curve);
bool easeFromName(std::string_view name, EaseCurve& out);

}  // namespace eng
