#pragma once
// Renderer: the OpenGL 3.3 core backend. It draws one frame into the framebuffer that is
// bound, inside `viewport`: the camera image (when given), then the engine's DrawList: the
// AR meshes (opaque first, transparent back to front, depth tested), the 3D texts, and the
// UI in draw order (sprites, plain rects and glyphs, premultiplied blending, clip rects by
// scissor). Its glyphs come as quads in the glyph atlas (engine::GlyphQuads), made for the
// viewport before it draws; it never calls the text engine. Both hosts use it: the headless
// host over an OffscreenContext, the desktop host in its window's context.
//
// It owns every GPU object it makes (programs, mesh buffers, sprite textures, the glyph
// atlas's texture) and sends the AR meshes (batched by MeshBatcher) again only when one of
// them changed, a sprite once, and only the atlas rows that changed. Construct, use and
// destroy it on the thread whose context is current, with that context current.
//
//   gfx::OffscreenContext context(1080, 2340);
//   gfx::Renderer renderer;
//   shaping::GlyphQuadBuilder::Build(text, list, 2340, glyphs);
//   renderer.Draw(list, glyphs, &cameraImage, {0, 0, 1080, 2340});

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphQuads.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTexture.h"
#include "gfx/GlVertexArray.h"
#include "gfx/MeshBatcher.h"
#include "gfx/WorldRenderer.h"

namespace gfx {

// A rectangle of the framebuffer in pixels, origin at its lower-left corner.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
public:
    // Throws std::runtime_error when the shaders do not build (no 3.3 core context).
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `list` (built for a screen of list.width × list.height, scaled to the
    // viewport) with its glyph runs as `glyphs` (made for this list and viewport) over the
    // camera image, or over dark grey when `camera` is null. Touches no pixel outside the
    // viewport. Leaves blending, depth and scissor tests off.
    void Draw(const engine::DrawList& list, const engine::GlyphQuads& glyphs,
              const engine::CameraImage* camera, Viewport viewport);

    // Uploads so far, for tools and tests that check nothing is sent twice.
    struct Uploads {
        std::uint64_t meshes = 0;
        std::uint64_t sprites = 0;
    };
    const Uploads& uploads() const { return uploads_; }

private:
    struct UiVertexGpu {
        float x, y, z, u, v, r, g, b, a;  // z: 0 for the UI, world z for 3D text
    };
    struct Batch {
        const GlTexture* texture;
        engine::Matrix4x4 matrix;
        bool depth;  // 3D text: depth tested against the AR meshes
        bool clipped;
        int clip[4];  // scissor box in framebuffer pixels
        std::uint32_t first, count;
    };
    struct CachedTexture {
        std::uint64_t serial = 0;
        std::unique_ptr<GlTexture> texture;
        std::uint64_t lastUsed = 0;
    };

    const GlTexture& TextureFor(const engine::Sprite* sprite);
    // Fills vertices_ and batches_ with the 3D texts and the UI.
    void BuildOverlay(const engine::DrawList& list, const engine::GlyphQuads& glyphs,
                      Viewport viewport);
    void AddTexts3D(const engine::DrawList& list, const engine::GlyphQuads& glyphs);
    void AddUi(const engine::DrawList& list, const engine::GlyphQuads& glyphs, Viewport viewport);
    Batch& BeginBatch(const GlTexture* texture, const engine::Matrix4x4& matrix, bool depth);
    void EndBatch(Batch& batch);
    // The quads of glyph run `run`.
    void AddGlyphs(const engine::GlyphQuads& glyphs, std::uint32_t run);
    void UploadAtlas(const engine::GlyphAtlasImage& atlas);
    void DrawOverlay(Viewport viewport);
    void Evict();

    GlProgram meshProgram_;
    GlProgram uiProgram_;
    WorldRenderer world_;
    MeshBatcher batcher_;
    GlTexture white_;
    GlTexture atlas_;
    bool atlasUploaded_ = false;
    std::uint64_t atlasVersion_ = 0;  // the atlas's version when this renderer last took rows
    GlVertexArray uiArray_;
    std::unordered_map<const engine::Sprite*, CachedTexture> textures_;
    std::vector<UiVertexGpu> vertices_;
    std::vector<Batch> batches_;
    std::uint64_t frame_ = 0;
    Uploads uploads_;
};

}  // namespace gfx
