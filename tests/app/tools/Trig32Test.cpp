#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "app/tools/Trig32.h"

namespace Halvex {
namespace {

float LibrarySin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float LibraryCos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}

// Same bits, or both NaN.
bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Checks all three forms at x and counts the mismatches, reporting the first few.
void Check(double x, int& failures) {
    const float f = static_cast<float>(x);
    const float wantSin = LibrarySin(f);
    const float wantCos = LibraryCos(f);
    const Trig32::SinCosPair both = Trig32::SinCos(x);
    const bool ok = Same(Trig32::Sin(x), wantSin) && Same(Trig32::Cos(x), wantCos) &&
                    Same(both.sin, wantSin) && Same(both.cos, wantCos);
    if (!ok && ++failures <= 5) {
        ADD_FAILURE() << std::hexfloat << "x = " << x << ": sin " << Trig32::Sin(x) << " want "
                      << wantSin << ", cos " << Trig32::Cos(x) << " want " << wantCos;
    }
}

TEST(Trig32, MatchesTheLibraryAcrossTheFloats) {
    // Every 509th float from zero to twice the quick range, both signs (an exhaustive run
    // of every float up to 4100 agreed as well).
    int failures = 0;
    const std::uint32_t last = std::bit_cast<std::uint32_t>(8192.0f);
    for (std::uint32_t bits = 0; bits <= last; bits += 509) {
        const float f = std::bit_cast<float>(bits);
        Check(f, failures);
        Check(-f, failures);
    }
    EXPECT_EQ(failures, 0);
}

TEST(Trig32, MatchesTheLibraryNearMultiplesOfHalfPi) {
    // Where the reduced argument is tiniest and sine or cosine has its zeros.
    int failures = 0;
    for (int k = 1; k <= 2700; ++k) {
        const float centre = static_cast<float>(k * (std::numbers::pi / 2));
        float below = centre, above = centre;
        for (int i = 0; i < 16; ++i) {
            Check(below, failures);
            Check(above, failures);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, 1e9f);
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Trig32, MatchesTheLibraryAtTheEdges) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const double kValues[] = {
        0.0, -0.0, 0x1p-149, -0x1p-149, 0x1p-126, 0x1p-101, 0x1p-100, 0x1.000002p-100, 1e-8, 0.5,
        1.0, std::numbers::pi / 4, std::numbers::pi, 4095.9997, 4096.0, 4096.0004, 1e6, 3.4e38,
        // Doubles between floats: the argument is rounded to a float first.
        0.1, 2.0 / 3.0, 116.40624279, 1e300, -1e300,
        // The only floats up to 4100 whose quick value lies across a float rounding
        // boundary from the library's: the margin must send them to the library.
        0x1.e35bc6p+7, -0x1.e35bc6p+7, 0x1.a0da5p+11, -0x1.a0da5p+11, kInf, -kInf,
        std::numeric_limits<double>::quiet_NaN()};
    int failures = 0;
    for (const double x : kValues) Check(x, failures);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(std::signbit(Trig32::Sin(-0.0)));
}

}  // namespace
}  // namespace Halvex
