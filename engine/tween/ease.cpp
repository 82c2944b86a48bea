#include "engine/tween/ease.hpp"

namespace eng {
// Placeholder until the full table lands: every curve is linear.
float ease(EaseCurve, float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
std::string_view easeName(EaseCurve) { return "linear"; }
bool easeFromName(std::string_view name, EaseCurve& out) { out = EaseCurve::Linear; return name == "linear"; }
}  // namespace eng
