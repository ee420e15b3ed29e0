#pragma once
// Format: numbers and composite texts, written the way the app's texts expect them,
// culture-invariant ('.' decimal point, "-" sign, "NaN", "Infinity", "-Infinity").
// Pure functions, callable from any thread; the only allocation is the result string.
//
// Numbers first become decimal digits, correctly rounded to 7 significant digits for a
// float, 15 for a double, all digits for an integer. A custom pattern then rounds those
// digits half away from zero at its last place:
//   FormatNumber(2.675, "0.00") == "2.68", FormatNumber(99.995f, "0.00") == "100.00",
//   FormatNumber(-0.004f, "0.00") == "0.00" (a value that rounds to zero has no sign).
//
// Custom patterns: '0' (a digit, or a zero where the number has none), '#' (a digit, or
// nothing), '.' (the decimal point, first one only; shown when the pattern forces
// decimals or digits remain), 'text' and "text" (quoted literal), '\x' (literal x); any
// other character is copied. Integer digits beyond the pattern's places are all shown:
// FormatNumber(1e6, "0.00") == "1000000.00". Not supported, and asserted in debug builds:
// ',' grouping and scaling, '%', ';' sections, exponent parts ("0E+0"), and standard
// specifiers such as "F2" or "N2" (a letter with up to two digits). Release builds treat
// such characters as literal text. An empty pattern gives the plain form below.
//
// Plain forms (ToString and "{0}"): a float in general format with up to 7 significant
// digits, a double with up to 15, trailing zeros dropped, in exponent form "1E+07" /
// "1E-05" when the decimal exponent is at least the digit count or below -4; integers in
// plain decimal; bool as "True" / "False"; text as is.

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Any integer type except bool and the character types (a char is not a number here).
template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, signed char> && !std::same_as<T, unsigned char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// One argument of Format. Holds numbers by value and text by view, so it must not
// outlive the text it was made from; Format builds these only for the duration of a call.
class FormatArg {
public:
    FormatArg(float value) : kind_(Kind::Float) { number_.f = value; }
    FormatArg(double value) : kind_(Kind::Double) { number_.d = value; }
    template <FormatInteger T>
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            number_.i = value;
        } else {
            kind_ = Kind::Unsigned;
            number_.u = value;
        }
    }
    // A template so that pointers do not quietly turn into bools.
    template <std::same_as<bool> B>
    FormatArg(B value) : kind_(Kind::Bool) {
        number_.b = value;
    }
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text) {}

    // Appends the value to `out`. Numbers use `pattern` as described above (empty: the
    // plain form); bool and text ignore it, as the engine does.
    void AppendTo(std::string& out, std::string_view pattern) const;

private:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };
    Kind kind_;
    union {
        long long i;
        unsigned long long u;
        float f;
        double d;
        bool b;
    } number_{};
    std::string_view text_;
};

std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(long long value, std::string_view pattern);
std::string FormatNumber(unsigned long long value, std::string_view pattern);
template <FormatInteger T>
std::string FormatNumber(T value, std::string_view pattern) {
    if constexpr (std::is_signed_v<T>) {
        return FormatNumber(static_cast<long long>(value), pattern);
    } else {
        return FormatNumber(static_cast<unsigned long long>(value), pattern);
    }
}

std::string ToString(float value);
std::string ToString(double value);
std::string ToString(long long value);
std::string ToString(unsigned long long value);
std::string ToString(bool value);
template <FormatInteger T>
std::string ToString(T value) {
    if constexpr (std::is_signed_v<T>) {
        return ToString(static_cast<long long>(value));
    } else {
        return ToString(static_cast<unsigned long long>(value));
    }
}

// Composite format: literal text with placeholders "{index}", "{index,width}" and
// "{index:pattern}" or "{index,width:pattern}"; "{{" and "}}" stand for single braces.
// A positive width right-aligns the value in that many characters (code points), a
// negative one left-aligns it; longer values are never cut.
//   Format("[{0}] {1:0.000000}, {2:0.000000}", 3, 116.3912757, 39.906217)
//     == "[3] 116.391276, 39.906217"
// A malformed format (index without argument, unbalanced brace, bad width) is a
// programmer error: asserted in debug builds; release builds copy the offending
// placeholder or brace into the result as is and go on.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

}  // namespace engine
