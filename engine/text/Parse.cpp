#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// Takes one leading sign off `text`; true when it was '-'.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Checks the unsigned decimal form and estimates its order of magnitude (the value lies
// below 10^order), which tells an overflow from an underflow when conversion gives up.
bool ScanDecimal(std::string_view body, long long& order) {
    std::size_t i = 0;
    int digits = 0;
    long long integerDigits = 0;  // after leading zeros
    long long fractionZeros = 0;  // leading zeros of the fraction while no digit was seen
    bool nonZeroSeen = false;
    for (; i < body.size() && IsDigit(body[i]); ++i, ++digits) {
        nonZeroSeen = nonZeroSeen || body[i] != '0';
        if (nonZeroSeen) ++integerDigits;
    }
    if (i < body.size() && body[i] == '.') {
        for (++i; i < body.size() && IsDigit(body[i]); ++i, ++digits) {
            if (!nonZeroSeen && body[i] == '0') ++fractionZeros;
            nonZeroSeen = nonZeroSeen || body[i] != '0';
        }
    }
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        const bool negative = i < body.size() && body[i] == '-';
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        if (i >= body.size() || !IsDigit(body[i])) return false;
        // Saturates far beyond any double's range so long exponents cannot overflow.
        for (; i < body.size() && IsDigit(body[i]); ++i) {
            if (exponent < 100'000) exponent = exponent * 10 + (body[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    order = (integerDigits > 0 ? integerDigits : -fractionZeros) + exponent;
    return i == body.size();
}

}  // namespace

bool TryParseInt(std::string_view text, int& result) {
    result = 0;
    text = TrimWhite(text);
    const bool negative = TakeSign(text);
    if (text.empty()) return false;
    // The magnitude may reach 2^31 only for a negative value.
    const long long limit = negative ? 2'147'483'648LL : 2'147'483'647LL;
    long long magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    result = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool TryParseDouble(std::string_view text, double& result) {
    result = 0;
    text = TrimWhite(text);
    const bool negative = TakeSign(text);
    long long order = 0;
    if (!ScanDecimal(text, order)) return false;
    double value = 0;
    const auto parsed =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as zero; too large is not a number we show.
        if (order > 0) return false;
        value = 0;
    } else if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

bool TryParseFloat(std::string_view text, float& result) {
    // Read as a double and then narrowed, as the engine does.
    double value = 0;
    result = 0;
    if (!TryParseDouble(text, value)) return false;
    const float narrowed = static_cast<float>(value);
    if (std::isinf(narrowed)) return false;
    result = narrowed;
    return true;
}

}  // namespace engine
