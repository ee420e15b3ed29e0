/*
 * Converts colours between floats, bytes and hex text. Text passes through Color32 in both
 * directions, so a colour written and parsed again keeps only 8-bit precision.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t ToByte(float channel) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. A
    // channel of 0.5 gives 127.5, which rounds to the even 128.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

void AppendHex(std::string& out, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view hex = text.substr(1);
    const std::size_t n = hex.size();
    // This check also keeps the loop below within digits[8].
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Short forms repeat each digit: "#F80" is "#FF8800".
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts opaque and stays so when the text has only three channels.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 repeats a hex digit, since 17d = 16d + d: digit 8 becomes 136, or
        // 0x88.
        bytes[c] = shortForm ? static_cast<std::uint8_t>(digits[c] * 17)
                             : static_cast<std::uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
    }
    return Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string Color::ToHtml(bool withAlpha) const {
    const Color32 c = ToColor32();
    std::string out = "#";
    AppendHex(out, c.r);
    AppendHex(out, c.g);
    AppendHex(out, c.b);
    if (withAlpha) AppendHex(out, c.a);
    return out;
}

}  // namespace engine
