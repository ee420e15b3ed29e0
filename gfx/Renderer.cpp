/*
 * Draws a frame in layers: the camera image, the AR meshes, then an overlay of 3D texts and UI.
 * The overlay is first gathered on the CPU as one vertex array and a list of batches, each a range
 * of those vertices with its texture, matrix and clip box. The glyph atlas is brought up to date
 * after that and before the batches are drawn, since they point to its texture. Sprite textures
 * are cached by sprite and stamped with the draw's number, by which stale ones are dropped at the
 * end.
 */
#include "gfx/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gfx/Shaders.h"

namespace gfx {
namespace {

// How many draws a sprite may go unused before its GPU copy is dropped.
constexpr std::uint64_t kKeepUnused = 120;

}  // namespace

// `world_` takes `meshProgram_`, so the program must stay declared before it. The attribute sizes
// 3, 2 and 4 follow the floats of UiVertexGpu: position, texture coordinates, colour.
Renderer::Renderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      uiProgram_(shaders::kColoredVertex, shaders::kUiFragment),
      world_(meshProgram_),
      uiArray_(sizeof(UiVertexGpu),
               {{3, offsetof(UiVertexGpu, x)},
                {2, offsetof(UiVertexGpu, u)},
                {4, offsetof(UiVertexGpu, r)}},
               /*indexed=*/false) {
    // One white pixel gives draws without a sprite a texture to bind, so they need no program of
    // their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_.Upload(1, 1, white, false, false);
}

Renderer::~Renderer() = default;

void Renderer::Draw(const engine::DrawList& list, const engine::GlyphQuads& glyphs,
                    const engine::CameraImage* camera, Viewport viewport) {
    // Counted up before any texture is looked up, so that what this draw uses has age 0 when
    // Evict() runs.
    ++frame_;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Only the viewport is ours: a window may hold other things around the phone screen.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor box, so this is what keeps the clear
    // inside.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0.12f, 0.12f, 0.13f, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect =
        list.height > 0 ? static_cast<float>(list.width) / static_cast<float>(list.height) : 1.0f;
    glActiveTexture(GL_TEXTURE0);
    if (camera) {
        // The camera image is a background: its depths take the far half of the range, so
        // AR content in the near half is never hidden behind the room (and no second clear).
        glDepthRange(0.5, 1.0);
        world_.Draw(*camera, aspect);
    }
    // Meshes and 3D texts share the near half, so they are tested against each other there.
    glDepthRange(0.0, 0.5);
    if (list.hasCamera) {
        // The textures handed out stay valid through the whole draw: map entries are erased in
        // Evict(), after the last use.
        batcher_.Draw(
            list, [this](const engine::Sprite* s) -> const GlTexture& { return TextureFor(s); },
            viewport.width, viewport.height);
        // Assigned, not added, because the batcher's figure replaces the previous one.
        uploads_.meshes = batcher_.uploads();
    }
    BuildOverlay(list, glyphs, viewport);
    UploadAtlas(glyphs.atlas);
    DrawOverlay(viewport);
    glDepthRange(0.0, 1.0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    Evict();
}

// --- Textures ---

const GlTexture& Renderer::TextureFor(const engine::Sprite* sprite) {
    // A null or empty sprite gets the white texture and no cache entry.
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return white_;
    CachedTexture& cached = textures_[sprite];
    cached.lastUsed = frame_;
    // An unchanged serial means the GPU copy still holds these pixels; a new one uploads into the
    // same GlTexture, so pointers to it stay good.
    if (cached.texture && cached.serial == sprite->serial()) return *cached.texture;
    if (!cached.texture) cached.texture = std::make_unique<GlTexture>();
    // A copy, because premultiplying works in place and the sprite must keep its own pixels.
    std::vector<std::uint8_t> pixels = sprite->pixels();
    Premultiply(pixels.data(), pixels.size() / 4);
    cached.texture->Upload(sprite->width(), sprite->height(), pixels.data(), false, false);
    cached.serial = sprite->serial();
    ++uploads_.sprites;
    return *cached.texture;
}

// --- Texts and UI ---

void Renderer::AddGlyphs(const engine::GlyphQuads& glyphs, std::uint32_t run) {
    // A run number past the end adds nothing.
    if (run >= glyphs.runs.size()) return;
    const auto [first, count] = glyphs.runs[run];
    for (std::uint32_t i = first; i < first + count; ++i) {
        const engine::GlyphVertex& v = glyphs.vertices[i];
        vertices_.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    }
}

// The reference returned holds until the next BeginBatch(), whose push_back may move the batches.
// Vertices added before EndBatch() belong to this batch.
Renderer::Batch& Renderer::BeginBatch(const GlTexture* texture, const engine::Matrix4x4& matrix,
                                      bool depth) {
    batches_.push_back({texture,
                        matrix,
                        depth,
                        false,
                        {0, 0, 0, 0},
                        static_cast<std::uint32_t>(vertices_.size()),
                        0});
    return batches_.back();
}

void Renderer::EndBatch(Batch& batch) {
    // A batch begun at vertex 12 and ended at 30 has count 18, six triangles.
    batch.count = static_cast<std::uint32_t>(vertices_.size()) - batch.first;
}

void Renderer::AddTexts3D(const engine::DrawList& list, const engine::GlyphQuads& glyphs) {
    if (list.texts3d.empty()) return;
    // One batch for every label: their glyphs are placed in world space here, which costs
    // far less on a software renderer than a draw call a label.
    Batch& batch = BeginBatch(&atlas_, list.projection * list.view, true);
    for (const engine::Text3DDraw& t : list.texts3d) {
        // The label's glyphs are appended flat at z 0, then moved in place by its model matrix.
        // Starting at `first` keeps earlier labels from being transformed twice.
        const std::size_t first = vertices_.size();
        for (std::uint32_t i = 0; i < t.runCount; ++i) AddGlyphs(glyphs, t.firstRun + i);
        for (std::size_t i = first; i < vertices_.size(); ++i) {
            UiVertexGpu& v = vertices_[i];
            const engine::Vector3 w = t.model.MultiplyPoint3x4({v.x, v.y, 0});
            v.x = w.x;
            v.y = w.y;
            v.z = w.z;
        }
    }
    EndBatch(batch);
}

void Renderer::AddUi(const engine::DrawList& list, const engine::GlyphQuads& glyphs,
                     Viewport viewport) {
    // Clip rects come in list units but glScissor wants framebuffer pixels; a list 1080 wide in a
    // viewport of 540 gives 0.5.
    const float scaleX =
        list.width > 0 ? static_cast<float>(viewport.width) / static_cast<float>(list.width) : 1;
    const float scaleY =
        list.height > 0 ? static_cast<float>(viewport.height) / static_cast<float>(list.height) : 1;
    // y grows upwards from the bottom edge, as in glScissor, so clip rects need no flip.
    const engine::Matrix4x4 ortho = engine::Matrix4x4::Ortho(
        0, static_cast<float>(list.width), 0, static_cast<float>(list.height), -1, 1);
    for (const engine::UiDraw& d : list.ui) {
        const bool text = d.kind == engine::UiDraw::Kind::Glyphs;
        // One batch per UI draw, never merged or sorted, so later draws cover earlier ones.
        Batch& batch = BeginBatch(text ? &atlas_ : &TextureFor(d.sprite.get()), ortho, false);
        if (d.clipped) {
            // The box is rounded outwards and held inside the viewport: at scale 0.5 and viewport
            // x 0, a clip from 5 to 11 becomes 2 to 6, so partly covered pixels are kept.
            const int x0 =
                std::max(viewport.x, viewport.x + static_cast<int>(std::floor(d.clip.x * scaleX)));
            const int y0 =
                std::max(viewport.y, viewport.y + static_cast<int>(std::floor(d.clip.y * scaleY)));
            const int x1 =
                std::min(viewport.x + viewport.width,
                         viewport.x + static_cast<int>(std::ceil(d.clip.xMax() * scaleX)));
            const int y1 =
                std::min(viewport.y + viewport.height,
                         viewport.y + static_cast<int>(std::ceil(d.clip.yMax() * scaleY)));
            batch.clipped = true;
            batch.clip[0] = x0;
            batch.clip[1] = y0;
            // A clip wholly outside the viewport would give a negative size, which glScissor
            // rejects, leaving the previous box in force; zero draws nothing.
            batch.clip[2] = std::max(0, x1 - x0);
            batch.clip[3] = std::max(0, y1 - y0);
        }
        // For text, `first` and `count` number glyph runs; otherwise they number vertices of the
        // list.
        if (text) {
            for (std::uint32_t i = 0; i < d.count; ++i) AddGlyphs(glyphs, d.first + i);
        } else {
            for (std::uint32_t i = 0; i < d.count; ++i) {
                const engine::UiVertex& v = list.uiVertices[d.first + i];
                // Sprite rows are stored top first, so v runs downwards in the texture.
                vertices_.push_back({v.position.x, v.position.y, 0, v.uv.x, 1.0f - v.uv.y,
                                     v.color.r, v.color.g, v.color.b, v.color.a});
            }
        }
        EndBatch(batch);
    }
}

void Renderer::BuildOverlay(const engine::DrawList& list, const engine::GlyphQuads& glyphs,
                            Viewport viewport) {
    // clear() keeps the capacity, so later frames can reuse the memory.
    vertices_.clear();
    batches_.clear();
    // The texts go in first so that the UI lands on top of them; without a camera there is no view
    // to place them in.
    if (list.hasCamera) AddTexts3D(list, glyphs);
    AddUi(list, glyphs, viewport);
}

void Renderer::UploadAtlas(const engine::GlyphAtlasImage& atlas) {
    if (!atlas.pixels) return;
    // Another renderer on the same text engine (the window and the offscreen screenshots)
    // may have taken rows this one has not uploaded.
    const bool current = atlasUploaded_ && atlasVersion_ == atlas.versionBefore;
    // Set only after the comparison above. If this renderer holds version 7 and another took the
    // step to 8, a change from 8 to 9 finds 7 instead of 8, and the whole atlas is sent.
    atlasVersion_ = atlas.version;
    if (!current) {
        atlas_.Upload(atlas.size, atlas.size, atlas.pixels, false, false);
        atlasUploaded_ = true;
    } else {
        atlas_.UpdateRows(atlas.size, atlas.changedTop, atlas.changedBottom, atlas.pixels);
    }
}

void Renderer::DrawOverlay(Viewport viewport) {
    if (vertices_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Bound before glBufferData, which fills whichever array buffer is bound at that moment.
    uiArray_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertexGpu)),
                 vertices_.data(), GL_STREAM_DRAW);
    uiProgram_.Use();
    const int matrix = uiProgram_.Uniform("uMatrix");
    glEnable(GL_BLEND);
    // Colours are already multiplied by alpha, so the source is added whole.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Texts are tested against the meshes but write no depth, so the clear corners of one glyph's
    // quad cannot hide another glyph.
    glDepthMask(GL_FALSE);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.depth) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        if (b.clipped) {
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
        } else {
            // Set again for unclipped batches, as the batch before may have narrowed the box.
            glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
        }
        b.texture->Bind();
        glUniformMatrix4fv(matrix, 1, GL_FALSE, &b.matrix.m00);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::Evict() {
    // A sprite last used in draw 10 survives draw 130 and goes in draw 131; if it shows up again,
    // TextureFor() uploads it anew. `lastUsed` is never ahead of `frame_`, so the unsigned
    // difference cannot wrap.
    std::erase_if(textures_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepUnused; });
}

}  // namespace gfx
