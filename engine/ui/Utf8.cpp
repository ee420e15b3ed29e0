/*
 * Decodes UTF-8 by letting the lead byte choose the length, payload bits and smallest legal value,
 * then folding in continuation bytes and range-checking the result.
 */
#include "engine/ui/Utf8.h"

#include <cassert>

namespace engine::Utf8 {

char32_t Next(std::string_view text, std::size_t& pos) {
    assert(pos < text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra;
    char32_t cp;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // Stray continuation bytes (0x80 to 0xBF) and 0xF8 and up land here.
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {  // cut short
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead, since the offending byte may start a character: C3 41 reads as
            // U+FFFD, then 'A'.
            ++pos;
            return kReplacement;
        }
        // E2 82 AC grows 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // C0 80 decodes to 0, below 0x80, so it gives two replacements.
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace engine::Utf8
