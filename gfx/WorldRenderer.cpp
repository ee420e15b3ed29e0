#include "gfx/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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
    for (const platform::ar::WorldMeshPart& p : mesh.parts) {
        const platform::ar::WorldMaterial& material =
            mesh.materials[static_cast<std::size_t>(p.material)];
        Vector3 centre;
        std::unique_ptr<GlMesh> uploaded = Upload(p, centre);
        parts_.push_back(
            {std::move(uploaded), material.baseColor, 0, false, centre, true, material.texture});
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
