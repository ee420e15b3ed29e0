#pragma once
// DrawListBuilder: fills a DrawList from the running engine: the main camera's meshes and
// 3D texts, then the UI canvases (CanvasDrawBuilder). The host calls Build() once a frame
// from the engine's draw callback, and only while a renderer is attached, so a headless
// run without pictures builds nothing. Main thread only.
//
// Once warm (the same nodes, texts and sprites as the frame before) Build() allocates
// nothing: the list keeps its capacity and text layouts are cached per label.

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasDrawBuilder.h"

namespace engine {

class Node;
class TextMesh;

class DrawListBuilder {
public:
    // Clears `out` and lists the frame as it stands. Ends the installed shaper's frame
    // first, so the glyph runs of the list built before are released, not these.
    void Build(DrawList& out);

private:
    void Visit(Node* node, DrawList& out);
    void AddText3D(const TextMesh& text, DrawList& out);

    CanvasDrawBuilder canvases_;
    std::vector<Node*> canvasRoots_;
};

}  // namespace engine
