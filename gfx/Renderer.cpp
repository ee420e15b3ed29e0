#include "gfx/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace gfx {
namespace {

// How many draws a sprite may go unused before its GPU copy is dropped.
constexpr std::uint64_t kKeepUnused = 120;

// A 3D text's halo: eight copies of its glyphs this far out, in ems.
constexpr float kHaloReach = 0.06f;
constexpr std::pair<float, float> kHaloSteps[] = {
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};

// The world's surfaces are lit per vertex (they are flat faces, so nothing is lost): a soft
// sky, one light from above the window side, and a gentle fade with distance.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform int uLit;
uniform vec3 uEye;
out vec2 vUv;
out float vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vUv = aUv;
    vLight = 1.0;
    if (uLit == 1) {
        vec3 n = normalize(mat3(uModel) * aNormal);
        float diffuse = max(dot(n, normalize(vec3(-0.35, 1.0, -0.45))), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        float d = length(world.xyz - uEye);
        vLight = (0.42 + 0.2 * sky + 0.45 * diffuse) / (1.0 + 0.03 * d * d);
    }
    gl_Position = uViewProj * world;
})";

// Straight colour times a premultiplied texture.
const char* kMeshFragment = R"(#version 330 core
in vec2 vUv;
in float vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uTexScale;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    float a = uColor.a * t.a;
    fragColor = vec4(uColor.rgb * t.rgb * (uTexScale * vLight * a), a);
})";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uTex, vUv);
})";

}  // namespace

Renderer::Renderer(TextEngine& text)
    : text_(text),
      meshProgram_(kMeshVertex, kMeshFragment),
      uiProgram_(kColoredVertexShader, kUiFragment),
      world_(meshProgram_),
      uiArray_(sizeof(UiVertexGpu),
               {{3, offsetof(UiVertexGpu, x)},
                {2, offsetof(UiVertexGpu, u)},
                {4, offsetof(UiVertexGpu, r)}},
               /*indexed=*/false) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_.Upload(1, 1, white, false, false);
}

Renderer::~Renderer() = default;

void Renderer::Draw(const engine::DrawList& list, const CameraImage* camera, Viewport viewport) {
    ++frame_;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Only the viewport is ours: a window may hold other things around the phone screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0.12f, 0.12f, 0.13f, 1.0f);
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
    glDepthRange(0.0, 0.5);
    if (list.hasCamera) {
        batcher_.Draw(
            list, [this](const engine::Sprite* s) -> const GlTexture& { return TextureFor(s); },
            viewport.width, viewport.height);
        uploads_.meshes = batcher_.uploads();
    }
    if (!BuildOverlay(list, viewport)) BuildOverlay(list, viewport);
    DrawOverlay(viewport);
    glDepthRange(0.0, 1.0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    Evict();
}

// --- Textures ---

const GlTexture& Renderer::TextureFor(const engine::Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return white_;
    CachedTexture& cached = textures_[sprite];
    cached.lastUsed = frame_;
    if (cached.texture && cached.serial == sprite->serial()) return *cached.texture;
    if (!cached.texture) cached.texture = std::make_unique<GlTexture>();
    std::vector<std::uint8_t> pixels = sprite->pixels();
    Premultiply(pixels.data(), pixels.size() / 4);
    cached.texture->Upload(sprite->width(), sprite->height(), pixels.data(), false, false);
    cached.serial = sprite->serial();
    ++uploads_.sprites;
    return *cached.texture;
}

// --- Texts and UI ---

void Renderer::AddGlyphs(const engine::GlyphRun& run, float pixelsPerUnit, bool snap, bool plain) {
    const float atlasSize = static_cast<float>(text_.atlas().size());
    const float unitsPerPixel = 1.0f / pixelsPerUnit;
    for (const engine::ShapedGlyph& g : run.line->glyphs) {
        const GlyphImage& image = text_.Glyph(g, run.size * pixelsPerUnit);
        if (image.place.width == 0) continue;
        float penX = (run.origin.x + g.x * run.size) * pixelsPerUnit;
        float penY = (run.origin.y + g.y * run.size) * pixelsPerUnit;
        if (snap) {
            penX = std::round(penX);
            penY = std::round(penY);
        }
        const float x0 = (penX + static_cast<float>(image.left)) * unitsPerPixel;
        const float y1 = (penY + static_cast<float>(image.top)) * unitsPerPixel;
        const float x1 = x0 + static_cast<float>(image.place.width) * unitsPerPixel;
        const float y0 = y1 - static_cast<float>(image.place.height) * unitsPerPixel;
        const float u0 = static_cast<float>(image.place.x) / atlasSize;
        const float u1 = static_cast<float>(image.place.x + image.place.width) / atlasSize;
        const float v0 = static_cast<float>(image.place.y) / atlasSize;  // the picture's top
        const float v1 = static_cast<float>(image.place.y + image.place.height) / atlasSize;
        const engine::Color c =
            image.color && !plain ? engine::Color{1, 1, 1, run.color.a} : run.color;
        const UiVertexGpu a{x0, y0, 0, u0, v1, c.r, c.g, c.b, c.a},
            b{x1, y0, 0, u1, v1, c.r, c.g, c.b, c.a}, cc{x1, y1, 0, u1, v0, c.r, c.g, c.b, c.a},
            d{x0, y1, 0, u0, v0, c.r, c.g, c.b, c.a};
        for (const UiVertexGpu& v : {a, b, cc, a, cc, d}) vertices_.push_back(v);
    }
}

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
    batch.count = static_cast<std::uint32_t>(vertices_.size()) - batch.first;
}

void Renderer::AddTexts3D(const engine::DrawList& list, Viewport viewport) {
    if (list.texts3d.empty()) return;
    // One batch for every label: their glyphs are placed in world space here, which costs
    // far less on a software renderer than a draw call a label.
    Batch& batch = BeginBatch(&atlas_, list.projection * list.view, true);
    for (const engine::Text3DDraw& t : list.texts3d) {
        // Glyph pictures are drawn at about the size the text has on screen.
        const engine::Vector3 up{t.model.m01, t.model.m11, t.model.m21};
        const float pixelsPerUnit = up.magnitude() * list.projection.m11 *
                                    static_cast<float>(viewport.height) * 0.5f /
                                    std::max(t.depth, 0.05f);
        const std::size_t first = vertices_.size();
        const float scale = std::max(pixelsPerUnit, 0.01f);
        if (t.outline.a > 0) {
            // The halo: the glyphs in its colour, shifted a little each way underneath.
            for (std::uint32_t i = 0; i < t.runCount; ++i) {
                engine::GlyphRun halo = list.glyphRuns[t.firstRun + i];
                const engine::Vector2 origin = halo.origin;
                const float reach = kHaloReach * halo.size;
                halo.color = t.outline;
                for (const auto& [dx, dy] : kHaloSteps) {
                    halo.origin = {origin.x + dx * reach, origin.y + dy * reach};
                    AddGlyphs(halo, scale, false, /*plain=*/true);
                }
            }
        }
        for (std::uint32_t i = 0; i < t.runCount; ++i) {
            AddGlyphs(list.glyphRuns[t.firstRun + i], scale, false);
        }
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

void Renderer::AddUi(const engine::DrawList& list, Viewport viewport) {
    const float scaleX =
        list.width > 0 ? static_cast<float>(viewport.width) / static_cast<float>(list.width) : 1;
    const float scaleY =
        list.height > 0 ? static_cast<float>(viewport.height) / static_cast<float>(list.height) : 1;
    const engine::Matrix4x4 ortho = engine::Matrix4x4::Ortho(
        0, static_cast<float>(list.width), 0, static_cast<float>(list.height), -1, 1);
    for (const engine::UiDraw& d : list.ui) {
        const bool glyphs = d.kind == engine::UiDraw::Kind::Glyphs;
        Batch& batch = BeginBatch(glyphs ? &atlas_ : &TextureFor(d.sprite.get()), ortho, false);
        if (d.clipped) {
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
            batch.clip[2] = std::max(0, x1 - x0);
            batch.clip[3] = std::max(0, y1 - y0);
        }
        if (glyphs) {
            for (std::uint32_t i = 0; i < d.count; ++i)
                AddGlyphs(list.glyphRuns[d.first + i], scaleY, true);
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

bool Renderer::BuildOverlay(const engine::DrawList& list, Viewport viewport) {
    vertices_.clear();
    batches_.clear();
    const std::uint64_t generation = text_.atlas().generation();
    if (list.hasCamera) AddTexts3D(list, viewport);
    AddUi(list, viewport);
    return text_.atlas().generation() == generation;
}

void Renderer::DrawOverlay(Viewport viewport) {
    GlyphAtlas& atlas = text_.atlas();
    int top = 0, bottom = 0;
    // Another renderer on the same text engine (the window and the offscreen screenshots)
    // may have taken rows this one has not uploaded.
    const bool current = atlasUploaded_ && atlasVersion_ == atlas.takenVersion();
    atlas.TakeDirtyRows(top, bottom);
    atlasVersion_ = atlas.version();
    if (!current) {
        atlas_.Upload(atlas.size(), atlas.size(), atlas.pixels().data(), false, false);
        atlasUploaded_ = true;
    } else {
        atlas_.UpdateRows(atlas.size(), top, bottom, atlas.pixels().data());
    }
    if (vertices_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    uiArray_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertexGpu)),
                 vertices_.data(), GL_STREAM_DRAW);
    uiProgram_.Use();
    const int matrix = uiProgram_.Uniform("uMatrix");
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
    std::erase_if(textures_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepUnused; });
}

}  // namespace gfx
