// The page's number reading and writing for float and double (engine/compat/FloatCharconv.h, its
// C++ library has none) gives what the desktop's standard library gives, on the values the content,
// the saves and the state dumps hold and on the edges of the standard's rules.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/compat/FloatCharconv.h"

namespace {

// Each value goes through two converters side by side, the standard library's and the engine's,
// and the tests demand equal results, so hardly any expected output is written out here. Writing
// is compared as text, with the word "error" standing for a failed conversion. Reading is compared
// by error code, by characters taken and, on success, by value. The expected side is computed
// while the test runs, so the desktop library must itself convert floating-point numbers.
template <typename T>
std::string Standard(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

template <typename T>
std::string Ours(T v) {
    char buf[64];
    auto [end, ec] = engine::compat::ShortestToChars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "error";
}

TEST(FloatCharconv, WritesTheShortestFormAsTheStandardLibrary) {
    const double doubles[] = {0.0, -0.0, 1.0, 0.1, 0.5, 1.5, 2.25, 17.0, 172.0, -72.0, 0.3, 1.0 / 3.0, 2.0 / 3.0,
                              123456.789, 1e-5, 1.5e-7, 1e15, 1e16, 1e17, 1e21, 1e22, 123456789012345680.0,
                              100000000.0, 5e-324, 1.7976931348623157e308, 0.016666666666666666, 3.14159265358979,
                              -1234.5678, 1e100, 9.999999999999999e22};
    // Comparing text catches what comparing values would miss: 0.0 == -0.0 holds, but their texts
    // are "0" and "-0".
    for (double d : doubles) EXPECT_EQ(Ours(d), Standard(d)) << "double " << Standard(d);
    // These must stay floats: 0.1f is written "0.1" as a float but "0.10000000149011612" once
    // widened to double.
    const float floats[] = {0.0f, 1.0f, 0.1f, 0.2f, 0.7f, 1.1f, 3.3f, 16.6667f, 1e-3f, 1.5e-6f, 1e7f, 1e10f,
                            123456.7f, -0.75f, 3.4028235e38f, 1e-45f, 0.016666668f};
    for (float f : floats) EXPECT_EQ(Ours(f), Standard(f)) << "float " << Standard(f);
}

TEST(FloatCharconv, ReadsAsTheStandardLibrary) {
    // Each text reads (or fails) as the standard library reads it: the error, the characters taken,
    // the value.
    struct Case {
        const char* text;
    };
    // Some texts are read only in part: "2.5x" takes 3 characters, "1e" takes 1, "0x10" reads 0
    // and takes 1, and "7e2.5" reads 700 and takes 3. "1e40" fits a double but is out of range for
    // a float.
    const Case cases[] = {{"0"}, {"1"}, {"-1.5"}, {"0.1"}, {"1e3"}, {"1E-3"}, {"2.5x"}, {".5"}, {"5."}, {"1e"},
                          {"1e+"}, {"+1"}, {" 1"}, {""}, {"-"}, {"x"}, {"0x10"}, {"-0x1p3"}, {"inf"}, {"-infinity"},
                          {"nan"}, {"1e400"}, {"-1e400"}, {"1e-400"}, {"1e40"}, {"-1e39"}, {"1e-50"}, {"123456789012345678901234567890"},
                          {"3.14159265358979323846"}, {"1,5"}, {"00012"}, {"7e2.5"}};
    for (const Case& c : cases) {
        const char* first = c.text;
        const char* last = c.text + std::char_traits<char>::length(c.text);
        double want = 42, got = 42;
        auto w = std::from_chars(first, last, want);
        auto g = engine::compat::GeneralFromChars(first, last, got);
        EXPECT_EQ(g.ec, w.ec) << '"' << c.text << '"';
        EXPECT_EQ(g.ptr - first, w.ptr - first) << '"' << c.text << '"';
        // NaN is unequal even to itself, so it is kept out of this comparison and checked with
        // isnan below.
        if (w.ec == std::errc() && !std::isnan(want)) {
            EXPECT_EQ(got, want) << '"' << c.text << '"';
        }
        if (w.ec == std::errc() && std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
        }
        float wantF = 42, gotF = 42;
        auto wf = std::from_chars(first, last, wantF);
        auto gf = engine::compat::GeneralFromChars(first, last, gotF);
        EXPECT_EQ(gf.ec, wf.ec) << "float \"" << c.text << '"';
        EXPECT_EQ(gf.ptr - first, wf.ptr - first) << "float \"" << c.text << '"';
        if (wf.ec == std::errc() && !std::isnan(wantF)) {
            EXPECT_EQ(gotF, wantF) << "float \"" << c.text << '"';
        }
    }
}

// "0.125" needs 5 characters and the buffer holds 3; the standard's rule for this failure is
// value_too_large with the end of the buffer as the pointer.
TEST(FloatCharconv, ReportsATooSmallBuffer) {
    char buf[3];
    auto [end, ec] = engine::compat::ShortestToChars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, buf + sizeof buf);
}

}  // namespace
