#pragma once
// Trig32: sine and cosine "taken in 32 bits": the argument rounded to a float, the double
// function of that float rounded to a float. Every result has the same bits as
// (float)std::sin((double)(float)x) (and likewise for cos) for every argument, NaN, zeros
// and infinities included; pure, callable from any thread.
//
// The datum conversions take a dozen of these per point, so they are inline and cheaper
// than the library call: a short double evaluation whose float rounding is kept only when
// no float rounding boundary lies within a wide margin of it; the rare rest, and arguments
// outside the quick range, go to the library.
//
// A file that includes this header must be compiled with -fno-tree-slp-vectorize (see
// app/CMakeLists.txt): g++ 12's SLP vectoriser drops the float rounding of two
// double-float-double values side by side.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Halvex {

namespace detail {

// sin(j·π/64) for j = 0…32, correctly rounded.
inline constexpr double kQuarterWave[33] = {
    0x0.0p+0,
    0x1.91f65f10dd814p-5,
    0x1.917a6bc29b42cp-4,
    0x1.2c8106e8e613ap-3,
    0x1.8f8b83c69a60bp-3,
    0x1.f19f97b215f1bp-3,
    0x1.294062ed59f06p-2,
    0x1.58f9a75ab1fddp-2,
    0x1.87de2a6aea963p-2,
    0x1.b5d1009e15cc0p-2,
    0x1.e2b5d3806f63bp-2,
    0x1.073879922ffeep-1,
    0x1.1c73b39ae68c8p-1,
    0x1.30ff7fce17035p-1,
    0x1.44cf325091dd6p-1,
    0x1.57d69348ceca0p-1,
    0x1.6a09e667f3bcdp-1,
    0x1.7b5df226aafafp-1,
    0x1.8bc806b151741p-1,
    0x1.9b3e047f38741p-1,
    0x1.a9b66290ea1a3p-1,
    0x1.b728345196e3ep-1,
    0x1.c38b2f180bdb1p-1,
    0x1.ced7af43cc773p-1,
    0x1.d906bcf328d46p-1,
    0x1.e212104f686e5p-1,
    0x1.e9f4156c62ddap-1,
    0x1.f0a7efb9230d7p-1,
    0x1.f6297cff75cb0p-1,
    0x1.fa7557f08a517p-1,
    0x1.fd88da3d12526p-1,
    0x1.ff621e3796d7ep-1,
    0x1.0000000000000p+0,
};

// The whole turn by symmetry, so that the zeros and ones are exact.
constexpr std::array<double, 128> MakeWave() {
    std::array<double, 128> wave{};
    for (int j = 0; j < 128; ++j) {
        const int q = j % 64;
        const double v = kQuarterWave[q <= 32 ? q : 64 - q];
        wave[j] = j < 64 ? v : -v;
    }
    return wave;
}

}  // namespace detail

class Trig32 {
public:
    struct SinCosPair {
        float sin;
        float cos;
    };

    static float Sin(double x);
    static float Cos(double x);
    // Both of one argument; the same bits as Sin(x) and Cos(x).
    static SinCosPair SinCos(double x);

private:
    // Inside this range the argument reduction below is exact enough; below it the results
    // would be subnormal floats, whose rounding boundaries lie elsewhere, and the quick sum
    // would lose the sign of −0.
    static bool IsQuick(double t) {
        const double m = std::fabs(t);
        return m >= 0x1p-100 && m <= 4096.0;
    }

    // sin(j·π/64) for a whole turn, j = 0…127.
    static constexpr std::array<double, 128> kWave = detail::MakeWave();

    // t = k·π/64 + r with |r| ≤ π/128, and sin r, cos r.
    struct Reduced {
        std::uint32_t k;
        double sinR;
        double cosR;
    };

    static Reduced Reduce(double t);
    static double SinOf(const Reduced& r);
    static double CosOf(const Reduced& r);
    // True when every value within the error margin of v rounds to the float of v.
    static bool IsClear(double v);
    static float LibrarySin(double t);
    static float LibraryCos(double t);
};

// --- Inline implementation ---

inline Trig32::Reduced Trig32::Reduce(double t) {
    // π/64 in three pieces; the first two have 33 significant bits, so k times them is
    // exact for every k of the quick range and t − k·P1 loses nothing.
    constexpr double kP1 = 0x1.921fb54400000p-5;
    constexpr double kP2 = 0x1.0b4611a600000p-39;
    constexpr double kP3 = 0x1.3198a2e037073p-74;
    constexpr double kSixtyFourOverPi = 0x1.45f306dc9c883p+4;
    // Adding 1.5·2^52 rounds to an integer, which then sits in the low mantissa bits.
    constexpr double kShifter = 0x1.8p52;

    const double shifted = t * kSixtyFourOverPi + kShifter;
    const auto k = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted));
    const double kd = shifted - kShifter;
    const double r = ((t - kd * kP1) - kd * kP2) - kd * kP3;
    const double r2 = r * r;
    // Taylor series to r^5 and r^6: on |r| ≤ π/128 they are good to 2^-44 of the result.
    const double sinR = r + r * r2 * (-1.0 / 6 + r2 * (1.0 / 120));
    const double cosR = 1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720)));
    return {k, sinR, cosR};
}

// sin(a + r) = sin a cos r + cos a sin r, with a = k·π/64 from the table.
inline double Trig32::SinOf(const Reduced& r) {
    return kWave[r.k & 127] * r.cosR + kWave[(r.k + 32) & 127] * r.sinR;
}

inline double Trig32::CosOf(const Reduced& r) {
    return kWave[(r.k + 32) & 127] * r.cosR - kWave[r.k & 127] * r.sinR;
}

inline bool Trig32::IsClear(double v) {
    // A float rounding boundary is where the 29 mantissa bits a float drops read exactly
    // 2^28. The quick value is within 2^-44 of the true one, the library's within 2^-52;
    // 2^16 units of the last place (2^-36 or more) either side settle both.
    constexpr std::uint32_t kMargin = 1u << 16;
    const auto dropped = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v)) & 0x1fffffffu;
    return dropped - (1u << 28) + kMargin > 2 * kMargin;
}

inline float Trig32::Sin(double x) {
    const double t = static_cast<float>(x);
    if (IsQuick(t)) {
        const double v = SinOf(Reduce(t));
        if (IsClear(v)) return static_cast<float>(v);
    }
    return LibrarySin(t);
}

inline float Trig32::Cos(double x) {
    const double t = static_cast<float>(x);
    if (IsQuick(t)) {
        const double v = CosOf(Reduce(t));
        if (IsClear(v)) return static_cast<float>(v);
    }
    return LibraryCos(t);
}

inline Trig32::SinCosPair Trig32::SinCos(double x) {
    const double t = static_cast<float>(x);
    if (IsQuick(t)) {
        const Reduced r = Reduce(t);
        const double s = SinOf(r);
        const double c = CosOf(r);
        if (IsClear(s) && IsClear(c)) return {static_cast<float>(s), static_cast<float>(c)};
    }
    return {LibrarySin(t), LibraryCos(t)};
}

}  // namespace Halvex
