#pragma once
// CanvasDrawBuilder: lists the UI of the given canvases in draw order (by sortingOrder,
// then as found; inside a canvas depth first, a node before its children): images as
// triangles of their sprite, tinted by their draw colour (colour × Selectable tint ×
// CanvasGroup alpha), cut to their fill; texts as glyph runs laid out as TextMetrics
// wraps them; each clipped by the RectMask2Ds above. Used by DrawListBuilder.
// Main thread only.
//
// Text layouts (best-fit size, lines, widths) are cached per label and recomputed only
// when the label's text, size settings or rect change.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Image;
class Node;
class Text;

class CanvasDrawBuilder {
public:
    // `roots` are the nodes of the canvases to draw; they are sorted in place.
    void Build(std::vector<Node*>& roots, DrawList& out);

private:
    struct Layout {
        std::string text;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, wraps = false;
        float width = 0, height = 0, lineSpacing = 0;
        int resolvedSize = 0;
        std::vector<std::string> lines;
        std::vector<float> widths;
        unsigned seen = 0;
    };

    void Visit(Node* node, DrawList& out);
    void AddImage(const Image& image, DrawList& out);
    void AddText(const Text& text, DrawList& out);
    const Layout& LayoutOf(const Text& text);
    // Starts a triangles step for `sprite` under the node's clip, or extends the last one.
    void BeginTriangles(const Node* node, const std::shared_ptr<Sprite>& sprite, DrawList& out);

    std::unordered_map<const Text*, Layout> layouts_;
    unsigned frame_ = 0;
};

}  // namespace engine
