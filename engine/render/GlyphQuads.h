#pragma once
// GlyphQuads: a draw list's glyph runs as textured quads in the text engine's glyph atlas,
// made on the CPU for one viewport (glyph pictures are drawn at the size they have on
// screen), with the atlas's pixels and the rows of it that changed. A renderer reads these
// and the draw list, and never the text engine. No GPU types.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GlyphVertex {
    float x, y;  // the run's units: list pixels for the UI, the text's local units in 3D
    float u, v;  // in the atlas, v down from its top
    Color color;
};

// The atlas as a renderer uploads it: square, premultiplied RGBA, rows top to bottom.
struct GlyphAtlasImage {
    const std::uint8_t* pixels = nullptr;
    int size = 0;
    std::uint64_t version = 0;
    // The rows written since the quads made before these, as [top, bottom), and the
    // atlas's version then: a renderer whose copy is older must upload the whole image.
    int changedTop = 0, changedBottom = 0;
    std::uint64_t versionBefore = 0;
};

struct GlyphQuads {
    std::vector<GlyphVertex> vertices;  // six a glyph
    // Per glyph run of the list: its first vertex and how many it has.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    GlyphAtlasImage atlas;

    void Clear() {
        vertices.clear();
        runs.clear();
    }
};

}  // namespace engine
