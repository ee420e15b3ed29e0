#include "gfx/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "gfx/SurfaceTextures.h"
#include "platform/ar/SolidMesh.h"

namespace gfx {
namespace {

using engine::Quaternion;
using engine::Vector3;
using platform::ar::SolidMesh;
using platform::ar::WorldSolid;

// The part's triangles on the GPU, and the middle of its vertices (for the draw order).
std::unique_ptr<GlMesh> Upload(const platform::ar::WorldMeshPart& p, Vector3& centre) {
    std::vector<MeshVertex> v;
    v.reserve(p.vertices.size());
    centre = Vector3::zero;
    for (const platform::ar::WorldMeshVertex& m : p.vertices) {
        const Vector3& a = m.position;
        v.push_back({a.x, a.y, a.z, m.normal.x, m.normal.y, m.normal.z, m.uv.x, m.uv.y});
        centre += a / static_cast<float>(p.vertices.size());
    }
    auto mesh = std::make_unique<GlMesh>();
    mesh->Upload(v, p.indices);
    return mesh;
}

// A large part in pieces of at most kPieceTriangles, each a compact region (split at the
// median across its widest side), with its own vertices: pieces out of view are skipped,
// and the software renderer shades vertices on one thread.
constexpr std::size_t kPieceTriangles = 8192;

void Split(const platform::ar::WorldMeshPart& part, std::vector<std::uint32_t>& triangles,
           std::size_t first, std::size_t count, std::vector<platform::ar::WorldMeshPart>& out) {
    const auto centre = [&](std::uint32_t t) {
        return part.vertices[part.indices[3 * t]].position +
               part.vertices[part.indices[3 * t + 1]].position +
               part.vertices[part.indices[3 * t + 2]].position;
    };
    if (count > kPieceTriangles) {
        Vector3 min = centre(triangles[first]), max = min;
        for (std::size_t i = first; i < first + count; ++i) {
            min = Vector3::Min(min, centre(triangles[i]));
            max = Vector3::Max(max, centre(triangles[i]));
        }
        const Vector3 size = max - min;
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        const auto begin = triangles.begin() + static_cast<std::ptrdiff_t>(first);
        const auto middle = begin + static_cast<std::ptrdiff_t>(count / 2);
        std::nth_element(
            begin, middle, begin + static_cast<std::ptrdiff_t>(count),
            [&](std::uint32_t a, std::uint32_t b) { return centre(a)[axis] < centre(b)[axis]; });
        Split(part, triangles, first, count / 2, out);
        Split(part, triangles, first + count / 2, count - count / 2, out);
        return;
    }
    platform::ar::WorldMeshPart& piece = out.emplace_back();
    piece.material = part.material;
    std::unordered_map<std::uint32_t, std::uint32_t> index;
    for (std::size_t i = first; i < first + count; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = part.indices[3 * triangles[i] + k];
            const auto [it, added] =
                index.emplace(v, static_cast<std::uint32_t>(piece.vertices.size()));
            if (added) piece.vertices.push_back(part.vertices[v]);
            piece.indices.push_back(it->second);
        }
    }
}

std::vector<platform::ar::WorldMeshPart> Pieces(const platform::ar::WorldMeshPart& part) {
    std::vector<platform::ar::WorldMeshPart> out;
    std::vector<std::uint32_t> triangles(part.indices.size() / 3);
    for (std::size_t t = 0; t < triangles.size(); ++t) triangles[t] = static_cast<std::uint32_t>(t);
    if (!triangles.empty()) Split(part, triangles, 0, triangles.size(), out);
    return out;
}

// Whether the box lies wholly outside one side of the view.
bool OutOfView(const engine::Matrix4x4& m, const Vector3& min, const Vector3& max) {
    int outside[6] = {};
    for (int k = 0; k < 8; ++k) {
        const Vector3 p{(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
        const float x = m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03;
        const float y = m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13;
        const float z = m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23;
        const float w = m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33;
        outside[0] += x < -w;
        outside[1] += x > w;
        outside[2] += y < -w;
        outside[3] += y > w;
        outside[4] += z < -w;
        outside[5] += z > w;
    }
    for (const int n : outside) {
        if (n == 8) return true;
    }
    return false;
}

}  // namespace

WorldRenderer::WorldRenderer(const GlProgram& program) : program_(program) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GlTexture>();
    white_->Upload(1, 1, white, /*repeat=*/true, /*mipmaps=*/false);
    for (int s = 0; s < static_cast<int>(textures_.size()); ++s) {
        const SurfacePicture picture = SurfaceTextures::Make(static_cast<Surface>(s));
        textures_[s] = std::make_unique<GlTexture>();
        textures_[s]->Upload(picture.size, picture.size, picture.rgba.data(), /*repeat=*/true,
                             /*mipmaps=*/true);
    }
}

void WorldRenderer::BuildMesh(const platform::ar::WorldMesh& mesh) {
    pictures_.clear();
    for (const platform::ar::WorldTexture& t : mesh.textures) {
        std::vector<std::uint8_t> rgba = t.rgba;
        Premultiply(rgba.data(), rgba.size() / 4);
        pictures_.push_back(std::make_unique<GlTexture>());
        pictures_.back()->Upload(t.width, t.height, rgba.data(), /*repeat=*/true, /*mipmaps=*/true);
    }
    for (const platform::ar::WorldMeshPart& whole : mesh.parts) {
        const platform::ar::WorldMaterial& material =
            mesh.materials[static_cast<std::size_t>(whole.material)];
        for (const platform::ar::WorldMeshPart& p : Pieces(whole)) {
            Vector3 centre;
            std::unique_ptr<GlMesh> uploaded = Upload(p, centre);
            Part part{std::move(uploaded), material.baseColor, 0, false, centre, true,
                      material.texture};
            part.min = part.max = p.vertices[0].position;
            for (const platform::ar::WorldMeshVertex& v : p.vertices) {
                part.min = Vector3::Min(part.min, v.position);
                part.max = Vector3::Max(part.max, v.position);
            }
            parts_.push_back(std::move(part));
        }
    }
}

void WorldRenderer::Build(const platform::ar::VirtualWorld& world) {
    parts_.clear();
    built_ = &world;
    // A 3D file's planes were found in its mesh, which shows them already.
    if (world.mesh) return BuildMesh(*world.mesh);
    const auto add = [&](const platform::ar::WorldMeshPart& p, engine::Color color, Surface surface,
                         bool plane) {
        Vector3 centre;
        std::unique_ptr<GlMesh> uploaded = Upload(p, centre);
        parts_.push_back({std::move(uploaded), color, static_cast<int>(surface), plane, centre});
    };
    for (const WorldSolid& s : world.solids) {
        platform::ar::WorldMeshPart part;
        SolidMesh::Solid(s, part);
        add(part, s.color, SurfaceTextures::ForName(s.name), false);
    }
    // In a furnished world the planes lie on the solids' faces; only a plane that no solid
    // carries is drawn, a little behind, so it never fights with a face.
    for (const platform::ar::WorldPlane& p : world.planes) {
        if (SolidMesh::OnASolid(p, world)) continue;
        platform::ar::WorldMeshPart part;
        SolidMesh::Plane(p, part);
        const engine::Color grey =
            p.vertical ? engine::Color{0.88f, 0.87f, 0.84f} : engine::Color{0.6f, 0.56f, 0.5f};
        add(part, grey, p.vertical ? Surface::Plaster : Surface::Tiles, true);
    }
    built_ = &world;
}

engine::Matrix4x4 WorldRenderer::ViewProjection(const CameraImage& image, float aspect) {
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1, 1, -1}) *
                                   engine::Matrix4x4::Rotate(Quaternion::Inverse(image.rotation)) *
                                   engine::Matrix4x4::Translate(-image.position);
    return engine::Matrix4x4::Perspective(image.fieldOfView, aspect, image.nearClip,
                                          image.farClip) *
           view;
}

void WorldRenderer::Draw(const CameraImage& image, float aspect) {
    if (!image.world) return;
    if (built_ != image.world) Build(*image.world);
    const engine::Matrix4x4 viewProjection = ViewProjection(image, aspect);
    const engine::Matrix4x4 identity = engine::Matrix4x4::identity;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, &viewProjection.m00);
    glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, &identity.m00);
    glUniform1i(program_.Uniform("uLit"), 1);
    glUniform1f(program_.Uniform("uTexScale"), 2.0f);
    glUniform3f(program_.Uniform("uEye"), image.position.x, image.position.y, image.position.z);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The view flips z, so faces the right-hand rule turns outwards reach the screen clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    // Nearest first, so the depth test spares the shading of what lies behind.
    order_.resize(parts_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        if (parts_[a].plane != parts_[b].plane) return !parts_[a].plane;
        return (parts_[a].centre - image.position).sqrMagnitude() <
               (parts_[b].centre - image.position).sqrMagnitude();
    });
    for (const std::size_t index : order_) {
        const Part& part = parts_[index];
        if (part.fromFile && OutOfView(viewProjection, part.min, part.max)) continue;
        if (part.plane) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 8.0f);
        }
        if (part.fromFile) {
            // Scans and exported rooms are seldom closed, so both sides show; their own
            // pictures are as bright as they were made.
            glDisable(GL_CULL_FACE);
            glUniform1f(program_.Uniform("uTexScale"), 1.0f);
            (part.picture >= 0 ? *pictures_[static_cast<std::size_t>(part.picture)] : *white_)
                .Bind();
        } else {
            textures_[part.surface]->Bind();
        }
        glUniform4f(program_.Uniform("uColor"), part.color.r, part.color.g, part.color.b, 1.0f);
        part.mesh->Draw();
        if (part.plane) glDisable(GL_POLYGON_OFFSET_FILL);
        if (part.fromFile) {
            glEnable(GL_CULL_FACE);
            glUniform1f(program_.Uniform("uTexScale"), 2.0f);
        }
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUniform1i(program_.Uniform("uLit"), 0);
    glUniform1f(program_.Uniform("uTexScale"), 1.0f);
}

}  // namespace gfx
