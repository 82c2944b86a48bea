/*
 * Turns a progress t into an eased fraction along a chosen curve, and translates between curves
 * and their text names. ease() settles the ends first, so the formulas behind its switch, and the
 * helpers they call, only meet t strictly between 0 and 1. The result can leave that range: the
 * back, elastic, spring and punch curves pass their target or dip below the start. Both name
 * functions use a curve's number as its index in one table. Nothing is kept between calls.
 */
#include "engine/tween/ease.hpp"

#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
// Radians per unit of the sine's argument, not a length: the argument gains 10 over the whole
// curve, and each 3 of it is one full swing.
constexpr float elasticPeriod = 2 * pi / 3;
constexpr float elasticInOutPeriod = 2 * pi / 4.5f;

// Four parabolas of equal steepness. As n = d * d, each arc meets the next at exactly 1: the
// second is centred on 1.5 / d with half-width 0.5 / d, so its edges give 0.25 + 0.75. Changing
// one constant alone opens a jump.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Swings about 1 and dies out on it: 1 - (1 - t)^decay * cos(halfTurns * pi * t).
// It is 0 at 0 and 1 at 1 for any parameters.
float settle(float t, float halfTurns, float decay) {
    // 1 - t must not be negative here, as pow gives NaN for a negative base with a fractional
    // decay.
    return 1 - std::pow(1 - t, decay) * std::cos(halfTurns * pi * t);
}

// "in" curves from which the out and in-out variants are made by symmetry.
float powerIn(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}
float powerOut(float t, int power) { return 1 - powerIn(1 - t, power); }
// Two half-size copies of the curve, the second turned end for end, meeting at 0.5. With power 2,
// t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float powerInOut(float t, int power) {
    return t < 0.5f ? powerIn(2 * t, power) / 2 : 1 - powerIn(2 - 2 * t, power) / 2;
}

// In the order of EaseCurve's enumerators, since the position is cast to and from the enum; a new
// curve needs its name at the matching place.
constexpr std::array<std::string_view, easeCurveCount> names = {
    "linear",       "inQuad",  "outQuad",  "inOutQuad",  "inCubic",   "outCubic",
    "inOutCubic",   "inQuart", "outQuart", "inOutQuart", "inQuint",   "outQuint",
    "inOutQuint",   "inSine",  "outSine",  "inOutSine",  "inExpo",    "outExpo",
    "inOutExpo",    "inCirc",  "outCirc",  "inOutCirc",  "inBounce",  "outBounce",
    "inOutBounce",  "inBack",  "outBack",  "inOutBack",  "inElastic", "outElastic",
    "inOutElastic", "spring",  "punch",
};

}  // namespace

float ease(EaseCurve curve, float t) {
    // The ends are exact for every curve; a NaN counts as the start.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case EaseCurve::Linear:
            return t;
        case EaseCurve::InQuad:
            return powerIn(t, 2);
        case EaseCurve::OutQuad:
            return powerOut(t, 2);
        case EaseCurve::InOutQuad:
            return powerInOut(t, 2);
        case EaseCurve::InCubic:
            return powerIn(t, 3);
        case EaseCurve::OutCubic:
            return powerOut(t, 3);
        case EaseCurve::InOutCubic:
            return powerInOut(t, 3);
        case EaseCurve::InQuart:
            return powerIn(t, 4);
        case EaseCurve::OutQuart:
            return powerOut(t, 4);
        case EaseCurve::InOutQuart:
            return powerInOut(t, 4);
        case EaseCurve::InQuint:
            return powerIn(t, 5);
        case EaseCurve::OutQuint:
            return powerOut(t, 5);
        case EaseCurve::InOutQuint:
            return powerInOut(t, 5);
        case EaseCurve::InSine:
            return 1 - std::cos(t * pi / 2);
        case EaseCurve::OutSine:
            return std::sin(t * pi / 2);
        case EaseCurve::InOutSine:
            return (1 - std::cos(t * pi)) / 2;
        case EaseCurve::InExpo:
            // Tends to 2^-10, about 0.001, near t = 0 rather than to 0; the early return supplies
            // the exact start.
            return std::exp2(10 * t - 10);
        case EaseCurve::OutExpo:
            return 1 - std::exp2(-10 * t);
        case EaseCurve::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case EaseCurve::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseCurve::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseCurve::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case EaseCurve::InBounce:
            return 1 - outBounce(1 - t);
        case EaseCurve::OutBounce:
            return outBounce(t);
        case EaseCurve::InOutBounce:
            // At t = 0.25 this takes outBounce(0.5) = 0.765625 and gives about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case EaseCurve::InBack:
            // Negative until t passes about 0.63, with a lowest value near -0.1.
            return t * t * ((backOvershoot + 1) * t - backOvershoot);
        case EaseCurve::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((backOvershoot + 1) * u + backOvershoot);
        }
        case EaseCurve::InOutBack: {
            constexpr float c = backInOutOvershoot;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case EaseCurve::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * elasticPeriod);
        case EaseCurve::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * elasticPeriod) + 1;
        case EaseCurve::InOutElastic: {
            // At t = 0.5 the sine is -1, so both branches give 0.5 and join without a step.
            float s = std::sin((20 * t - 11.125f) * elasticInOutPeriod);
            return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
        }
        // One overshoot of about a sixth, a small dip, then rest on the target.
        case EaseCurve::Spring:
            return settle(t, 2.5f, 4);
        // A quick shake about the target that fades out on it.
        case EaseCurve::Punch:
            // Eight half turns make four full swings; the first peak, near t = 0.125, reaches
            // about 1.67.
            return settle(t, 8, 3);
    }
    // A value that is no enumerator moves linearly, matching the "linear" that easeName() gives
    // for a number beyond the table.
    return t;
}

std::string_view easeName(EaseCurve curve) {
    auto i = static_cast<std::size_t>(curve);
    return i < names.size() ? names[i] : names[0];
}

// Compares exactly, case included; out keeps its old value when no name matches.
bool easeFromName(std::string_view name, EaseCurve& out) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<EaseCurve>(i);
            return true;
        }
    return false;
}

}  // namespace eng
