// The browser build's stand-ins for floating-point std::to_chars and
// std::from_chars (web/compat/web_compat.hpp) give exactly what the native
// standard library gives, on a table of values.
#include "web/compat/web_compat.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

template <class F>
std::string nativeText(F v) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

template <class F>
std::string webText(F v) {
    char buffer[64];
    auto [end, ec] = web_compat::toChars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

template <class F>
const F values[] = {0,
                    -F(0),
                    1,
                    -1,
                    F(0.5),
                    F(0.1),
                    F(0.016666668),
                    F(1) / 3,
                    F(2) / 3,
                    100,
                    F(1e7),
                    F(1e20),
                    F(123456.7),
                    F(1.5e-5),
                    F(0.0001),
                    F(0.001),
                    F(12345678),
                    F(3.14159265358979),
                    F(1e-30),
                    F(6.02e23),
                    F(0.3),
                    F(25.4),
                    F(96),
                    F(1) / 7,
                    std::numeric_limits<F>::max(),
                    std::numeric_limits<F>::min(),
                    std::numeric_limits<F>::denorm_min(),
                    std::numeric_limits<F>::lowest(),
                    std::numeric_limits<F>::infinity(),
                    -std::numeric_limits<F>::infinity()};

TEST(WebCompat, WritesFloatsAsTheNativeLibraryDoes) {
    for (float v : values<float>) EXPECT_EQ(webText(v), nativeText(v)) << "float " << v;
    for (double v : values<double>) EXPECT_EQ(webText(v), nativeText(v)) << "double " << v;
}

TEST(WebCompat, TooSmallABufferIsRefused) {
    char buffer[3];
    EXPECT_EQ(web_compat::toChars(buffer, buffer + sizeof buffer, 0.125f).ec,
              std::errc::value_too_large);
}

// Every text: the value read, where reading stopped and the error, both ways.
TEST(WebCompat, ReadsNumbersAsTheNativeLibraryDoes) {
    const char* texts[] = {
        "0",           "-0",     "1.5",       "-2.25px", ".5",     "5.",    "1e3",   "1e",
        "1e+",         "2.5E-3", " 1",        "+1",      "-",      "",      "abc",   "0x1p3",
        "-0x10",       "inf",    "-infinity", "nan",     "1e40",   "1e-50", "1e400", "3.4028235e38",
        "0.016666668", "12,5",   "1.2.3",     "7%",      "1e-320", "00012", "-.e1"};
    for (const char* text : texts) {
        const std::string s = text;
        const char* first = s.data();
        const char* last = s.data() + s.size();
        float nativeF = -7, webF = -7;
        auto n = std::from_chars(first, last, nativeF);
        auto w = web_compat::fromChars(first, last, webF);
        EXPECT_EQ(w.ptr - first, n.ptr - first) << "float \"" << s << "\"";
        EXPECT_EQ(w.ec, n.ec) << "float \"" << s << "\"";
        EXPECT_EQ(nativeText(webF), nativeText(nativeF)) << "float \"" << s << "\"";
        double nativeD = -7, webD = -7;
        auto nd = std::from_chars(first, last, nativeD);
        auto wd = web_compat::fromChars(first, last, webD);
        EXPECT_EQ(wd.ptr - first, nd.ptr - first) << "double \"" << s << "\"";
        EXPECT_EQ(wd.ec, nd.ec) << "double \"" << s << "\"";
        EXPECT_EQ(nativeText(webD), nativeText(nativeD)) << "double \"" << s << "\"";
    }
}

}  // namespace
