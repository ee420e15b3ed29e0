/*
 * Measures text and breaks it into lines. Wrap cuts the text at newlines and passes each line to
 * WrapLine, which splits it into pieces that should stay whole and fills lines greedily with them.
 * A piece too wide for an empty line goes to BreakWord. Widths used for wrapping come from
 * LineWidth, so installing a measurer changes the breaks as well as the sizes.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Empty until SetMeasurer fills it; an empty function tests false, which sends LineWidth to the
// estimate.
TextMetrics::Measurer& installedMeasurer() {
    static TextMetrics::Measurer measurer;
    return measurer;
}

bool IsZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// A piece that wrapping keeps together: a run of spaces, a word of narrow characters, or
// one wide character (CJK text may break between any two); or, with a break rule, the
// characters it keeps together.
struct Piece {
    std::string text;
    // Both flags describe the character that opened the piece. Under a break rule a piece may mix
    // wide and narrow characters, but Joins then does not read the wide flag.
    bool space = false;
    bool wide = false;
};

bool Joins(const Piece& last, char32_t before, char32_t c, bool space, bool wide,
           TextMetrics::BreakRule mayBreak) {
    // Spaces join only spaces, even under a break rule, so WrapLine can drop a whole run of them
    // at a break.
    if (last.space || space) return last.space == space;
    if (mayBreak) return !mayBreak(before, c);
    return !wide && !last.wide;
}

std::vector<Piece> SplitPieces(std::string_view line, TextMetrics::BreakRule mayBreak) {
    std::vector<Piece> pieces;
    char32_t before = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(line, pos);
        const std::string_view bytes = line.substr(start, pos - start);
        // Combining marks stay with the character before them.
        if (!pieces.empty() && IsZeroWidth(c)) {
            // `before` is left alone here, so a break rule is asked about the base character and
            // not about the mark.
            pieces.back().text.append(bytes);
            continue;
        }
        const bool space = IsSpace(c);
        const bool wide = TextMetrics::IsWide(c);
        if (!pieces.empty() && Joins(pieces.back(), before, c, space, wide, mayBreak)) {
            pieces.back().text.append(bytes);
        } else {
            pieces.push_back({std::string(bytes), space, wide});
        }
        before = c;
    }
    return pieces;
}

void TrimTrailingSpaces(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

// Breaks one word that is wider than the line on its own between its characters.
void BreakWord(const std::string& word, int fontSize, float maxWidth, std::vector<std::string>& out,
               std::string& current) {
    // WrapLine passes `current` empty. At size 10 with the estimate and a width of 20, three
    // narrow characters take 16.5 and four take 22, so "abcdefgh" puts out "abc" and "def" and
    // leaves "gh" in `current`, where the next pieces can follow it.
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t start = pos;
        Utf8::Next(word, pos);
        while (pos < word.size()) {  // keep following combining marks
            std::size_t peek = pos;
            if (!IsZeroWidth(Utf8::Next(word, peek))) break;
            pos = peek;
        }
        std::string candidate = current + word.substr(start, pos - start);
        // A character wider than the line is still accepted when `current` is empty; without that
        // test an empty line would be put out before it.
        if (!current.empty() && TextMetrics::LineWidth(candidate, fontSize) > maxWidth) {
            out.push_back(current);
            current = word.substr(start, pos - start);
        } else {
            current = std::move(candidate);
        }
    }
}

void WrapLine(std::string_view line, int fontSize, float maxWidth, TextMetrics::BreakRule mayBreak,
              std::vector<std::string>& out) {
    std::string current;
    for (const Piece& piece : SplitPieces(line, mayBreak)) {
        std::string candidate = current + piece.text;
        // The joined text is measured as a whole, since a measurer need not make it the sum of its
        // pieces.
        if (TextMetrics::LineWidth(candidate, fontSize) <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        // Spaces that overflow end the line and vanish. `current` is then empty, so the next word
        // starts the new line without putting out another one.
        if (piece.space) {
            TrimTrailingSpaces(current);
            out.push_back(current);
            current.clear();
            continue;
        }
        if (!current.empty()) {
            // In "aaa bbb" at size 10 and width 30, "aaa " fits with 22 but the whole needs 38.5,
            // so "aaa" goes out without its space and "bbb" starts the next line.
            TrimTrailingSpaces(current);
            out.push_back(current);
            current.clear();
        }
        if (TextMetrics::LineWidth(piece.text, fontSize) <= maxWidth) {
            current = piece.text;
        } else {
            BreakWord(piece.text, fontSize, maxWidth, out, current);
        }
    }
    // Put out even when empty, so that a blank line still counts towards the height.
    out.push_back(current);
}

}  // namespace

void TextMetrics::SetMeasurer(Measurer measurer) {
    installedMeasurer() = std::move(measurer);
}

float TextMetrics::LineWidth(std::string_view line, int fontSize) {
    if (const Measurer& m = installedMeasurer()) return m(line, fontSize);
    return EstimateLineWidth(line, fontSize);
}

float TextMetrics::EstimateLineWidth(std::string_view line, int fontSize) {
    float ems = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const char32_t c = Utf8::Next(line, pos);
        if (IsZeroWidth(c)) continue;
        // Two narrow characters and a wide one make 2.1 ems, or 42 pixels at size 20.
        ems += IsWide(c) ? 1.0f : kNarrowAdvance;
    }
    return ems * static_cast<float>(fontSize);
}

float TextMetrics::LineHeight(int fontSize, float lineSpacing) {
    return static_cast<float>(fontSize) * kLineHeight * lineSpacing;
}

std::vector<std::string> TextMetrics::Wrap(std::string_view text, int fontSize, float maxWidth,
                                           BreakRule mayBreak) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // Text with "\r\n" line ends would otherwise carry the '\r' into measuring and drawing.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (maxWidth > 0) {
            WrapLine(line, fontSize, maxWidth, mayBreak, lines);
        } else {
            lines.emplace_back(line);
        }
        // The test comes after the line is added, so "a\n" gives "a" and an empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

float TextMetrics::WidestLine(const std::vector<std::string>& lines, int fontSize) {
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, LineWidth(line, fontSize));
    return widest;
}

float TextMetrics::Height(std::size_t lineCount, int fontSize, float lineSpacing) {
    // Three lines at size 20 and spacing 1 are 3 * 23 = 69 high.
    return static_cast<float>(lineCount) * LineHeight(fontSize, lineSpacing);
}

// SplitPieces uses this too, so it affects where lines may break even with a measurer installed.
bool TextMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine
