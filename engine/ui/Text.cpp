/*
 * Measures a label through TextMetrics, using the same wrapping for its height, its drawn lines
 * and best fit. resolvedFontSize tries sizes against the node's rect, and each try wraps the text
 * again at that size.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

std::vector<std::string> Text::Lines(int fontSize) const {
    // A rect without width would wrap after every character; such a label shows nothing
    // anyway, so it keeps its lines whole.
    const bool wraps = wrap_ == HorizontalWrap::Wrap && node()->hasRect();
    // A width of 0 tells Wrap not to wrap.
    return TextMetrics::Wrap(text_, fontSize, wraps ? std::max(node()->rect().width, 0.0f) : 0);
}

float Text::preferredWidth() const {
    return TextMetrics::WidestLine(TextMetrics::Wrap(text_, fontSize_, 0), fontSize_);
}

float Text::preferredHeight() const {
    return TextMetrics::Height(Lines(fontSize_).size(), fontSize_, lineSpacing_);
}

bool Text::Fits(int fontSize, float width, float height) const {
    const std::vector<std::string> lines = Lines(fontSize);
    return TextMetrics::WidestLine(lines, fontSize) <= width &&
           TextMetrics::Height(lines.size(), fontSize, lineSpacing_) <= height;
}

int Text::resolvedFontSize() const {
    if (!bestFit_ || !node()->hasRect()) return fontSize_;
    const Rect r = node()->rect();
    // Going down, the first size that fits is the largest. With 10 and 40 the loop tests 40 to 11;
    // 10 is returned untested, as the fallback.
    for (int size = maxSize_; size > minSize_; --size) {
        if (Fits(size, r.width, r.height)) return size;
    }
    return minSize_;
}

}  // namespace engine
