/*
 * Writes numbers and composite strings such as "{0,8:0.00}" through one path. FormatList splits
 * the format into literal text and placeholders, and AppendAligned hands each argument to
 * FormatArg::AppendTo, which picks the routine for its kind. Floating values become a Decimal,
 * rounded digits plus a scale, and later steps work on those digit characters; integers do so only
 * when a pattern is given. For floating values an empty pattern selects the general form and any
 * other the custom form. FormatNumber and the numeric ToString overloads also go through AppendTo,
 * so their output agrees with FormatList.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

// Sections: decimal digits, rounding, custom patterns, general form, composite format.

namespace engine {
namespace {

// Significant digits kept for a float. Seven is few enough to hide the binary error: 0.1f shows as
// "0.1", not "0.100000001".
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Larger than any real place index, so a pattern without '0' fails the `firstZero < decimalPos`
// test in AppendCustom.
constexpr int kNoDigit = std::numeric_limits<int>::max();
// The engine rejects larger indexes and widths; so do we, which also keeps parsing in int.
constexpr int kFieldLimit = 1'000'000;

// --- Decimal digits ---

// value = 0.d1 d2 d3 ... x 10^scale, without trailing zeros; zero has no digits.
struct Decimal {
    // Holds the 20 digits of the largest 64-bit unsigned value. Only the first `count` entries are
    // meaningful, and there is no terminator.
    char digits[24];
    int count = 0;
    // Where the decimal point falls: 12.5 is digits 125 with scale 2, and 0.05 is digit 5 with
    // scale -1.
    int scale = 0;
    bool negative = false;
};

// Dropping zeros leaves the value alone because the scale places the point: 1200 is digits 12 with
// scale 4.
void TrimTrailingZeros(Decimal& n) {
    while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
    if (n.count == 0) n.scale = 0;
}

// Correctly rounded to `precision` significant digits (to_chars rounds the exact binary
// value), so no binary arithmetic ever touches the decimal digits.
template <class T>
Decimal FloatingDecimal(T value, int precision) {
    // The value must be finite, since the text of an infinity or NaN holds no digits;
    // AppendFloating handles those first.
    Decimal n;
    // Also catches -0.0, which compares equal to 0, so it prints without a sign.
    if (value == 0) return n;
    n.negative = value < 0;
    char text[40];
    // One digit before the point and `precision - 1` after it make `precision` digits. 1234.5f at
    // 7 gives "1.234500e+03", which ends as digits 12345 with scale 4.
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                                      std::chars_format::scientific, precision - 1);
    assert(result.ec == std::errc());
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') n.digits[n.count++] = *p;
    }
    // p is at 'e', followed by a sign and at least two digits.
    const bool negativeExponent = p[1] == '-';
    int exponent = 0;
    std::from_chars(p + 2, result.ptr, exponent);
    // Scientific text has one digit before the point and Decimal has none, hence the extra 1.
    n.scale = (negativeExponent ? -exponent : exponent) + 1;
    TrimTrailingZeros(n);
    return n;
}

Decimal IntegerDecimal(unsigned long long magnitude, bool negative) {
    Decimal n;
    const auto result = std::to_chars(n.digits, n.digits + sizeof n.digits, magnitude);
    n.count = static_cast<int>(result.ptr - n.digits);
    // Taken before the zeros are trimmed, so 500 keeps scale 3 with the single digit 5.
    n.scale = n.count;
    n.negative = negative && magnitude != 0;
    TrimTrailingZeros(n);
    return n;
}

Decimal SignedDecimal(long long value) {
    // Negating in unsigned arithmetic keeps the most negative value exact.
    const auto magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    return IntegerDecimal(magnitude, value < 0);
}

// --- Rounding ---

// Keeps the first `pos` digits, rounding half away from zero on the decimal digits.
// A result of zero loses its sign, so -0.004 shows as "0.00".
void RoundAt(Decimal& n, int pos) {
    // Ends at the smaller of `pos` and `count`, or at 0 for a negative `pos`. In that case the
    // number is below half a unit of the last place shown and becomes zero.
    int i = 0;
    while (i < pos && i < n.count) ++i;
    if (i == pos && i < n.count && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // The carry ran past the first digit. 0.996 at two places has digits 996 and scale 0;
            // it becomes digit 1 with scale 1, shown as 1.00.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    n.count = i;
}

// --- Custom patterns ---

// Index of the quote closing the one at `open`, or the pattern's end when unclosed.
std::size_t ClosingQuote(std::string_view pattern, std::size_t open) {
    // Searches for the same quote character that opened the text, so a single quote inside double
    // quotes is plain text.
    const std::size_t close = pattern.find(pattern[open], open + 1);
    return close == std::string_view::npos ? pattern.size() : close;
}

// Matches a letter with at most two digits, such as "N" or "F2". Only an assert calls it, so it is
// unused when NDEBUG removes asserts; the same holds for IsExponentPart.
[[maybe_unused]] bool IsStandardSpecifier(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3) return false;
    const char letter = pattern[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    return std::all_of(pattern.begin() + 1, pattern.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// True at the letter of "E0", "E+0" or "e-0", so an ordinary letter e in literal text does not
// trip the assert.
[[maybe_unused]] bool IsExponentPart(std::string_view pattern, std::size_t i) {
    std::size_t next = i + 1;
    if (next < pattern.size() && (pattern[next] == '+' || pattern[next] == '-')) ++next;
    return next < pattern.size() && pattern[next] == '0';
}

// Where the pattern's digit places are, counted from the left.
struct PatternShape {
    int digitCount = 0;
    // -1 means no '.' seen yet. ScanPattern replaces it with `digitCount` at the end, which puts
    // the point after the last place.
    int decimalPos = -1;
    int firstZero = kNoDigit;
    int afterLastZero = 0;
};

// For "#0.0#" the result is digitCount 4, decimalPos 2, firstZero 1 and afterLastZero 3. Quoted
// and escaped characters are skipped here just as AppendCustom copies them; the two loops must
// agree on what is a digit place, or digits land in the wrong one.
PatternShape ScanPattern(std::string_view pattern) {
    assert(!IsStandardSpecifier(pattern) && "standard format specifiers are not supported");
    PatternShape shape;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        switch (pattern[i]) {
            case '#':
                ++shape.digitCount;
                break;
            case '0':
                if (shape.firstZero == kNoDigit) shape.firstZero = shape.digitCount;
                ++shape.digitCount;
                shape.afterLastZero = shape.digitCount;
                break;
            case '.':
                if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
                break;
            case '\'':
            case '"':
                // Lands on the closing quote, which the loop's own increment then steps over.
                i = ClosingQuote(pattern, i);
                break;
            case '\\':
                ++i;
                break;
            case ',':
            case '%':
            case ';':
                assert(false && "grouping, percent and sections are not supported");
                break;
            case 'E':
            case 'e':
                assert(!IsExponentPart(pattern, i) && "exponent patterns are not supported");
                break;
            default:
                break;
        }
    }
    if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
    return shape;
}

void AppendCustom(std::string& out, Decimal n, std::string_view pattern) {
    const PatternShape shape = ScanPattern(pattern);
    const int decimalPos = shape.decimalPos;
    // Keeps the integer digits plus the pattern's decimal places: 12.345 with "0.00" keeps 2 + 2
    // digits and becomes 12.35. This must precede `place` and `surplus`, since a carry can change
    // the scale.
    if (n.count > 0) RoundAt(n, n.scale + shape.digitCount - decimalPos);

    // Places as distances from the decimal point: integer places count down to 1, decimal
    // places go 0, -1, ... `firstZero` is the leftmost place padded with '0', `lastZero`
    // the rightmost decimal place that is always written.
    const int firstZero = shape.firstZero < decimalPos ? decimalPos - shape.firstZero : 0;
    const int lastZero = shape.afterLastZero > decimalPos ? decimalPos - shape.afterLastZero : 0;
    int place = std::max(n.scale, decimalPos);
    // > 0: integer digits beyond the pattern's places; < 0: places without a digit.
    int surplus = n.scale - decimalPos;
    int next = 0;
    bool pointWritten = false;

    // The sign goes before the whole pattern, literals included: -5 with "x0" gives "-x5".
    if (n.negative) out += '-';
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // '.' is in the test for patterns without an integer place: 12.5 with ".00" must write 12
        // before the point to give "12.50".
        if (surplus > 0 && (c == '#' || c == '0' || c == '.')) {
            // All integer digits are shown, at the first place of the pattern.
            for (; surplus > 0; --surplus, --place) out += next < n.count ? n.digits[next++] : '0';
        }
        switch (c) {
            case '#':
            case '0': {
                char digit = 0;
                // The number has no digit this far left, so the place is padded or left out. 5
                // with "#00" skips the first place, pads the second and gives "05". With no '0'
                // before the point `firstZero` is 0, so decimal places are still padded: 0.05 with
                // "#.##" gives ".05".
                if (surplus < 0) {
                    ++surplus;
                    if (place <= firstZero) digit = '0';
                } else if (next < n.count) {
                    // Reached only once the surplus is used up, so this digit belongs to exactly
                    // this place.
                    digit = n.digits[next++];
                } else if (place > lastZero) {
                    // The stored digits have run out. This restores zeros trimmed from an integer
                    // such as 1200 and fills decimals up to the pattern's last '0'.
                    digit = '0';
                }
                if (digit != 0) out += digit;
                --place;
                break;
            }
            case '.':
                if (place != 0 || pointWritten) break;
                // The point is written only if a decimal will follow: 3 with "0.##" gives "3", not
                // "3.".
                if (lastZero < 0 || (decimalPos < shape.digitCount && next < n.count)) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case '\'':
            case '"': {
                const std::size_t close = ClosingQuote(pattern, i);
                out.append(pattern.substr(i + 1, close - i - 1));
                i = close;
                break;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[++i];
                break;
            default:
                out += c;
                break;
        }
    }
}

// --- General form ---

void AppendExponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits: 6 gives "E+06" and 100 gives "E+100".
    if (magnitude < 10) out += '0';
    char text[8];
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    out.append(text, result.ptr);
}

// Up to `precision` significant digits; exponent form when the decimal exponent is at
// least `precision` or below -4.
void AppendGeneral(std::string& out, const Decimal& n, int precision) {
    if (n.count == 0) {
        out += '0';
        return;
    }
    if (n.negative) out += '-';
    int place = n.scale;
    // `place` is the decimal exponent plus one, so the limit of -4 appears here as -3. 0.0001 has
    // scale -3 and prints plainly; 0.00001 has scale -4 and prints as "1E-05".
    const bool scientific = place > precision || place < -3;
    if (scientific) place = 1;
    int next = 0;
    if (place > 0) {
        // Writes '0' once the digits run out, which restores the zeros trimmed from a number such
        // as 1200.
        for (; place > 0; --place) out += next < n.count ? n.digits[next++] : '0';
    } else {
        out += '0';
    }
    if (next < n.count || place < 0) {
        out += '.';
        for (; place < 0; ++place) out += '0';
        out.append(n.digits + next, n.digits + n.count);
    }
    if (scientific) AppendExponent(out, n.scale - 1);
}

// NaN and the infinities ignore the pattern. Otherwise the value is cut to `precision` digits
// before the pattern applies, so 123456789f with "0" gives "123456800".
template <class T>
void AppendFloating(std::string& out, T value, std::string_view pattern, int precision) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
    } else if (pattern.empty()) {
        AppendGeneral(out, FloatingDecimal(value, precision), precision);
    } else {
        AppendCustom(out, FloatingDecimal(value, precision), pattern);
    }
}

// Without a pattern an integer is written in full, with no exponent form however long it is.
template <class T>
void AppendInteger(std::string& out, T value, std::string_view pattern) {
    if (pattern.empty()) {
        char text[24];
        const auto result = std::to_chars(text, text + sizeof text, value);
        out.append(text, result.ptr);
    } else if constexpr (std::is_signed_v<T>) {
        AppendCustom(out, SignedDecimal(value), pattern);
    } else {
        AppendCustom(out, IntegerDecimal(value, false), pattern);
    }
}

// --- Composite format ---

struct Placeholder {
    int index = 0;
    // Positive aligns right, negative aligns left, and 0 means no padding.
    int width = 0;
    // A view into the format string, so it must not outlive that string.
    std::string_view pattern;
};

// Reads up to kFieldLimit - 1 in decimal; false without a digit or when too large.
bool ReadField(std::string_view format, std::size_t& i, int& value) {
    if (i >= format.size() || format[i] < '0' || format[i] > '9') return false;
    value = 0;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        value = value * 10 + (format[i] - '0');
        // Tested after each digit: `value` is below 1,000,000 before the multiplication, so it
        // stays below 10,000,000 and cannot overflow an int.
        if (value >= kFieldLimit) return false;
    }
    return true;
}

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

// Parses the placeholder whose '{' is at `i`; on success `i` ends after its '}'.
bool ParsePlaceholder(std::string_view format, std::size_t& i, Placeholder& ph) {
    // "{0,-8:0.0}" gives index 0, width -8 and pattern "0.0". On failure `i` is left somewhere
    // inside the placeholder, so the caller passes a copy of its position.
    ++i;
    if (!ReadField(format, i, ph.index)) return false;
    SkipSpaces(format, i);
    if (i < format.size() && format[i] == ',') {
        ++i;
        SkipSpaces(format, i);
        const bool left = i < format.size() && format[i] == '-';
        if (left) ++i;
        if (!ReadField(format, i, ph.width)) return false;
        if (left) ph.width = -ph.width;
        SkipSpaces(format, i);
    }
    if (i < format.size() && format[i] == ':') {
        const std::size_t start = ++i;
        // The pattern runs to the next brace of either kind, even inside quotes, so it cannot
        // contain a brace.
        i = format.find_first_of("{}", start);
        if (i == std::string_view::npos || format[i] == '{') return false;
        ph.pattern = format.substr(start, i - start);
    }
    if (i >= format.size() || format[i] != '}') return false;
    ++i;
    return true;
}

// Counts the bytes that start a character, so a two-byte "é" takes one column of the width.
std::size_t CodePoints(std::string_view text) {
    // UTF-8 continuation bytes are 10xxxxxx.
    const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isLead));
}

// Appends first and pads afterwards, because the length is known only then. "42" with width 6 gets
// four spaces in front, with -6 four behind; text longer than the width is not cut.
void AppendAligned(std::string& out, const FormatArg& arg, const Placeholder& ph) {
    const std::size_t start = out.size();
    arg.AppendTo(out, ph.pattern);
    if (ph.width == 0) return;
    const std::size_t width = static_cast<std::size_t>(ph.width < 0 ? -ph.width : ph.width);
    const std::size_t length = CodePoints(std::string_view(out).substr(start));
    if (length >= width) return;
    if (ph.width > 0) {
        out.insert(start, width - length, ' ');
    } else {
        out.append(width - length, ' ');
    }
}

}  // namespace

// The pattern and digit limits affect numbers only; Bool and Text ignore the pattern.
void FormatArg::AppendTo(std::string& out, std::string_view pattern) const {
    switch (kind_) {
        case Kind::Signed:
            AppendInteger(out, number_.i, pattern);
            break;
        case Kind::Unsigned:
            AppendInteger(out, number_.u, pattern);
            break;
        case Kind::Float:
            AppendFloating(out, number_.f, pattern, kFloatDigits);
            break;
        case Kind::Double:
            AppendFloating(out, number_.d, pattern, kDoubleDigits);
            break;
        case Kind::Bool:
            out += number_.b ? "True" : "False";
            break;
        case Kind::Text:
            out += text_;
            break;
    }
}

std::string FormatNumber(float value, std::string_view pattern) {
    std::string out;
    FormatArg(value).AppendTo(out, pattern);
    return out;
}

std::string FormatNumber(double value, std::string_view pattern) {
    std::string out;
    FormatArg(value).AppendTo(out, pattern);
    return out;
}

std::string FormatNumber(long long value, std::string_view pattern) {
    std::string out;
    FormatArg(value).AppendTo(out, pattern);
    return out;
}

std::string FormatNumber(unsigned long long value, std::string_view pattern) {
    std::string out;
    FormatArg(value).AppendTo(out, pattern);
    return out;
}

std::string ToString(float value) {
    return FormatNumber(value, {});
}
std::string ToString(double value) {
    return FormatNumber(value, {});
}
std::string ToString(long long value) {
    return FormatNumber(value, {});
}
std::string ToString(unsigned long long value) {
    return FormatNumber(value, {});
}
// Spells the words as the Bool case of AppendTo does; change both together.
std::string ToString(bool value) {
    return value ? "True" : "False";
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t brace = format.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, brace - i));
        i = brace;
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as the text "{0}".
        if (i + 1 < format.size() && format[i + 1] == format[i]) {
            out += format[i];
            i += 2;
            continue;
        }
        if (format[i] == '}') {
            // Stops a build with asserts on; with NDEBUG the stray brace is copied as text.
            assert(false && "unbalanced '}' in format");
            out += '}';
            ++i;
            continue;
        }
        Placeholder ph;
        // Parsing moves `end`, so after a failure `i` is still at the '{' for the fallback copy.
        std::size_t end = i;
        if (ParsePlaceholder(format, end, ph) && static_cast<std::size_t>(ph.index) < args.size()) {
            AppendAligned(out, args[static_cast<std::size_t>(ph.index)], ph);
            i = end;
            continue;
        }
        assert(false && "malformed placeholder or missing argument in format");
        // Copy the placeholder up to its closing brace, so the fault shows in the text.
        const std::size_t close = format.find('}', i + 1);
        // Without a closing brace the rest of the format is copied and the loop ends.
        end = close == std::string_view::npos ? format.size() : close + 1;
        out.append(format.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace engine
