#pragma once
// Text: a UTF-8 label in the node's rect. With best fit the font size used is the
// largest from the minimum to the maximum size at which the text fits the rect (the
// minimum when none does); else it is `fontSize`. Widths come from TextMetrics.
// Main thread only.

#include <string>
#include <vector>

#include "engine/text/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };

    // The engine's default label colour, a dark grey.
    static constexpr Color kDefaultColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

    Text() : Graphic(kDefaultColor) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool bestFit) { bestFit_ = bestFit; }
    int bestFitMinSize() const { return minSize_; }
    void setBestFitMinSize(int size) { minSize_ = size; }
    int bestFitMaxSize() const { return maxSize_; }
    void setBestFitMaxSize(int size) { maxSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    HorizontalWrap horizontalOverflow() const { return wrap_; }
    void setHorizontalOverflow(HorizontalWrap wrap) { wrap_ = wrap; }

    // The font size the text is drawn at (see above).
    int resolvedFontSize() const;
    // The lines as drawn at `fontSize`: wrapped to the rect's width unless overflowing.
    std::vector<std::string> Lines(int fontSize) const;
    // Width of the widest line at fontSize, without wrapping.
    float preferredWidth() const;
    // Height of the lines at fontSize, wrapped to the rect's width unless overflowing.
    float preferredHeight() const;

private:
    bool Fits(int fontSize, float width, float height) const;

    std::string text_;
    int fontSize_ = 14;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalWrap wrap_ = HorizontalWrap::Wrap;
};

}  // namespace engine
