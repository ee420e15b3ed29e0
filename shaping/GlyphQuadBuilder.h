#pragma once
// GlyphQuadBuilder: turns a draw list's glyph runs into textured quads in the text engine's
// atlas for a viewport `viewportHeight` pixels tall, drawing the glyph pictures it lacks at
// the size they have on screen: the 3D texts' (while the list has a camera) and the UI's.
// UI glyphs sit on whole pixels. Then it hands over the atlas rows that changed. Main thread.

#include "engine/render/DrawList.h"
#include "engine/render/GlyphQuads.h"

namespace shaping {

class TextEngine;

class GlyphQuadBuilder {
public:
    static void Build(TextEngine& text, const engine::DrawList& list, int viewportHeight,
                      engine::GlyphQuads& out);
};

}  // namespace shaping
