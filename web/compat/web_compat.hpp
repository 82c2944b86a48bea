#pragma once
// What the browser build's C++ library (libc++ 13, emscripten 3.1.6) lacks
// from C++20, bridged for that build only: it is included ahead of every file
// there (web/web.cmake), and native builds never see it.
//   - coroutines live under std::experimental: the <coroutine> beside this file
//     brings them into std;
//   - floating-point std::from_chars and std::to_chars are missing: the
//     functions below give the same results as libstdc++'s (the shortest text
//     that reads back as the same value, "C" locale), checked against it by
//     tests/engine/web_compat_test.cpp on a table of values;
//   - std::vector has no constexpr constructor, so a vector cannot be
//     constinit: there the keyword is dropped, and such vectors are
//     initialised before main like any other global.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace web_compat {

// The shortest text that reads back as value: printf's %e or %f with the
// fewest digits that round-trip, the shorter of the two (%f on a tie).
template <class F>
std::to_chars_result toChars(char* first, char* last, F value) {
    char text[64];
    int length = 0;
    if (std::isnan(value) || std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s%s", std::signbit(value) ? "-" : "",
                               std::isnan(value) ? "nan" : "inf");
    } else {
        constexpr int maxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
        char scientific[64];
        int digits = 1;
        for (; digits < maxDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
            if (static_cast<F>(std::strtod(scientific, nullptr)) == value) break;
        }
        length = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        // The same digits in fixed notation: as many decimals as lie after the point.
        const char* e = std::strchr(scientific, 'e');
        int exponent = std::atoi(e + 1);
        int decimals = std::max(0, digits - 1 - exponent);
        char fixed[400];
        int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
        // %e writes a two-digit exponent at least, as to_chars does; it keeps a trailing
        // ".0…" only where the digits need it.
        if (fixedLength <= length) {
            std::memcpy(text, fixed, fixedLength);
            length = fixedLength;
        } else {
            std::memcpy(text, scientific, length);
        }
    }
    if (last - first < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

// A number at the very start of [first, last) in the general format: no
// blank or '+' before it, no hexadecimal; value untouched when there is none
// or it is out of range.
template <class F>
std::from_chars_result fromChars(const char* first, const char* last, F& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool startsNumber = p != last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                                      *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!startsNumber) return {first, std::errc::invalid_argument};
    // strtod reads "0x1p3" as hexadecimal; the general format stops after the 0.
    std::string text(first, last);
    std::size_t zero = p - first;
    if (zero + 1 < text.size() && text[zero] == '0' &&
        (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
        text.resize(zero + 1);
    char* end = nullptr;
    errno = 0;
    F parsed = std::is_same_v<F, float> ? std::strtof(text.c_str(), &end)
                                        : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace web_compat

#if defined(__EMSCRIPTEN__)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::toChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::toChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::fromChars(first, last, value);
}
}  // namespace std
#define constinit
#endif
