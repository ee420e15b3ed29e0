#pragma once
// DrawList: one frame's picture as plain data, built by DrawListBuilder while a renderer is
// attached and drawn by a backend later, without the engine. It holds no GPU types; tests
// read it as it stands. Shared pointers keep meshes and sprites alive until the list is
// drawn or rebuilt, so a frame's deferred destroys cannot pull them away.
//
// Coordinates: meshes and 3D texts in world space, seen by the main camera's view and
// projection; UI vertices, glyph origins and clip rects in screen pixels, origin at the
// lower-left corner, y up. Colours are straight (not premultiplied) alpha.
//
// Clear() keeps every vector's capacity, so a warm list is rebuilt without allocating.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Sprite.h"
#include "engine/text/TextShaper.h"

namespace engine {

// A mesh of the AR content. Opaque ones come first (by queue), then transparent ones
// back to front (by queue, then farthest first).
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 model;
    Color color;
    std::shared_ptr<const Sprite> texture;  // null: the plain colour
    int queue = 0;
    bool transparent = false;
    float depth = 0;             // distance in front of the camera of the mesh's bounds centre
    std::uint32_t sequence = 0;  // scene order, which breaks ties
};

// One shaped line: glyph g sits at origin + (g.x, g.y) × size.
struct GlyphRun {
    const ShapedLine* line = nullptr;
    Vector2 origin;
    float size = 0;  // units per em: pixels for the UI, local units for 3D text
    Color color;
};

// A 3D text: its runs are placed in the node's local x-y plane, transformed by `model`.
// Drawn after the transparent meshes, farthest first.
struct Text3DDraw {
    Matrix4x4 model;
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
    float depth = 0;
};

struct UiVertex {
    Vector2 position;
    Vector2 uv;  // 0,0 the sprite's lower-left corner
    Color color;
};

// One step of the UI in draw order: triangles of a sprite (or plain colour), or glyph runs.
struct UiDraw {
    enum class Kind { Triangles, Glyphs };
    Kind kind = Kind::Triangles;
    std::shared_ptr<const Sprite> sprite;  // Triangles only; null: plain colour
    std::uint32_t first = 0;               // into uiVertices (three per triangle) or glyphRuns
    std::uint32_t count = 0;
    bool clipped = false;  // drawn only inside `clip`
    Rect clip;
};

struct DrawList {
    int width = 0;  // the screen in pixels
    int height = 0;
    // The main camera's matrices; without one no mesh or 3D text is listed.
    bool hasCamera = false;
    Matrix4x4 view;
    Matrix4x4 projection;

    std::vector<MeshDraw> meshes;
    std::vector<Text3DDraw> texts3d;
    std::vector<GlyphRun> glyphRuns;  // of the 3D texts and of the UI
    std::vector<UiVertex> uiVertices;
    std::vector<UiDraw> ui;

    void Clear();
};

}  // namespace engine
