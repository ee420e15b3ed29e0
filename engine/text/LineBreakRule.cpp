#include "engine/text/LineBreakRule.h"

#include <string_view>

#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

// Brackets and punctuation break like the wide characters they sit with.
bool BreaksAround(char32_t c) {
    return engine::TextMetrics::IsWide(c) || LineBreakRule::NeverStartsLine(c) ||
           LineBreakRule::NeverEndsLine(c);
}

}  // namespace

bool LineBreakRule::NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"。，、；：？！．）］｝」』】》〉〕〗〙〛”’・…‥～〜";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool LineBreakRule::NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（［｛「『【《〈〔〖〘〚“‘";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool LineBreakRule::MayBreak(char32_t before, char32_t after) {
    if (NeverStartsLine(after) || NeverEndsLine(before)) return false;
    // Between two narrow characters lies a word.
    return BreaksAround(before) || BreaksAround(after);
}

}  // namespace engine
