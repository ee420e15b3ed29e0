// The number helpers against each other and against the C library: what is formatted
// parses back to the value, and text the parser accepts means what strtod says it means.
// The input is a number's bits, a custom pattern and a text to parse.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// Takes a T's bytes off the front of the input (zeros when it runs out).
template <class T>
T Take(std::string_view& input) {
    T value{};
    const std::size_t n = std::min(sizeof value, input.size());
    std::memcpy(&value, input.data(), n);
    input.remove_prefix(n);
    return value;
}

// Patterns of the supported kind only: the helper asserts on the others. Letters are left
// out as a whole, so no exponent part or standard specifier can arise.
std::string SupportedPattern(std::string_view bytes) {
    static constexpr char kAlphabet[] = "0#.0#.'\"\\ -/$";
    std::string pattern;
    for (unsigned char b : bytes) pattern += kAlphabet[b % (sizeof kAlphabet - 1)];
    return pattern;
}

bool Close(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Rounded to 15 digits, the largest doubles print above the largest double, and such a
// text is refused as too large, as the engine refuses it.
bool ParsesBack(const std::string& text, double value, double& back) {
    if (engine::TryParseDouble(text, back)) return true;
    back = value;
    return std::fabs(value) > 1.7976931348623e308;
}

// "0.000…" with `places` decimals formats, and parses back to within half a unit of the
// last place, plus the 15 (double) or 7 (float) significant digits the value was cut to.
void CheckFixedPlaces(double value, int places) {
    std::string pattern =
        places > 0 ? "0." + std::string(static_cast<std::size_t>(places), '0') : "0";
    double back = 0;
    Require(ParsesBack(engine::FormatNumber(value, pattern), value, back));
    Require(
        Close(back, value, 0.5 * std::pow(10.0, -places) * (1 + 1e-9) + std::fabs(value) * 1e-14));
    const auto f = static_cast<float>(value);
    if (std::isfinite(f)) {
        Require(engine::TryParseDouble(engine::FormatNumber(f, pattern), back));
        Require(Close(
            back, f,
            0.5 * std::pow(10.0, -places) * (1 + 1e-9) + std::fabs(static_cast<double>(f)) * 6e-7));
    }
}

void CheckPlainForms(double value, int integer) {
    int intBack = 0;
    Require(engine::TryParseInt(engine::ToString(integer), intBack) && intBack == integer);
    double back = 0;
    Require(ParsesBack(engine::ToString(value), value, back));
    // A value below the normal range may read back as zero.
    Require(Close(back, value, std::fabs(value) * 1e-14 + DBL_MIN));
    const auto f = static_cast<float>(value);
    float fBack = 0;
    if (std::isfinite(f)) {
        Require(engine::TryParseFloat(engine::ToString(f), fBack));
        Require(Close(fBack, f, std::fabs(static_cast<double>(f)) * 6e-7));
    }
}

// strtod reads a superset of the parser's form (hex, "inf", "nan"), so where the parser
// says yes the two must agree; a value beyond a double's range is refused.
void CheckParse(std::string_view text) {
    double value = 0;
    const bool ok = engine::TryParseDouble(text, value);
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(copy.c_str(), &end);
    int integer = 0;
    if (!ok) {
        Require(value == 0 && !engine::TryParseInt(text, integer));
        return;
    }
    Require(std::isfinite(value));
    if (std::fabs(expected) >= DBL_MIN)
        Require(value == expected);
    else
        Require(value == 0 || value == expected);

    if (engine::TryParseInt(text, integer))
        Require(integer == static_cast<int>(expected));
    else
        Require(integer == 0);

    float narrow = 0;
    if (engine::TryParseFloat(text, narrow))
        Require(narrow == static_cast<float>(value));
    else
        Require(narrow == 0 && std::isinf(static_cast<float>(value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto bits = Take<std::uint64_t>(input);
    const auto places = Take<std::uint8_t>(input) % 16;
    const auto patternSize = Take<std::uint8_t>(input) % 24;
    const std::string pattern = SupportedPattern(input.substr(0, patternSize));
    input.remove_prefix(std::min<std::size_t>(patternSize, input.size()));

    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    const auto integer = static_cast<int>(bits);
    if (std::isfinite(value)) {
        CheckFixedPlaces(value, places);
        CheckPlainForms(value, integer);
    }
    // Any supported pattern, for any value, also inside a composite format.
    (void)engine::FormatNumber(value, pattern);
    (void)engine::FormatNumber(static_cast<float>(value), pattern);
    (void)engine::FormatNumber(static_cast<long long>(bits), pattern);
    (void)engine::Format("[{0," + std::to_string(places) + ":" + pattern + "}] {1}", value,
                         integer);

    CheckParse(input);
    return 0;
}
