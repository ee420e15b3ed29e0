/*
 * Turns the solids and planes of a virtual world into meshes in world coordinates and draws them
 * as the phone camera sees them. Draw calls Build only when it is handed another world: Box,
 * Cylinder or PlaneFan fills the vertex and index lists, FaceOutwards settles the winding, and
 * each result is uploaded as one part. The winding ties the steps together, because Draw culls
 * back faces by it and the z flip in ViewProjection reverses it on screen. Textures are made once,
 * in the constructor, and parts refer to them by index.
 */
#include "gfx/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "gfx/SurfaceTextures.h"

namespace gfx {
namespace {

using engine::Quaternion;
using engine::Vector3;
using platform::ar::WorldSolid;

constexpr int kCylinderSides = 48;

void Push(std::vector<MeshVertex>& v, Vector3 p, Vector3 n, float u, float t) {
    v.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, t});
}

// A box: four corners a face, uv in metres along the face so textures keep their scale.
void Box(const WorldSolid& s, std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx) {
    const Vector3 half = s.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            // The two other axes follow in cyclic order, so a cross b points along +axis. The
            // corner order below therefore already faces outwards for sign 1, while the faces with
            // sign -1 come out reversed and depend on FaceOutwards.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            Vector3 n = Vector3::zero;
            n[axis] = sign;
            const auto base = static_cast<std::uint32_t>(v.size());
            for (const auto& [ca, cb] :
                 {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vector3 local = Vector3::zero;
                local[axis] = sign * half[axis];
                local[a] = ca * half[a];
                local[b] = cb * half[b];
                Push(v, s.center + s.rotation * local, s.rotation * n, local[a], local[b]);
            }
            for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
        }
    }
}

// Builds the side from 49 pairs of vertices, the seam being stored twice, and then two caps with
// normals of their own. The side's indices count from 0, so `v` must be empty on entry, as it is
// in Build.
void Cylinder(const WorldSolid& s, std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx) {
    const float h = s.height * 0.5f;
    for (int i = 0; i <= kCylinderSides; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCylinderSides;
        const Vector3 n{std::cos(angle), 0, std::sin(angle)};
        // Arc length in metres, so with a radius of 0.5 it runs from 0 to about 3.14 around the
        // side.
        const float u = angle * s.radius;
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, -h, 0)), s.rotation * n, u, 0);
        Push(v, s.center + s.rotation * (n * s.radius + Vector3(0, h, 0)), s.rotation * n, u,
             s.height);
        // The last pair only closes the seam at the full turn; there is no next pair to join it
        // to.
        if (i == kCylinderSides) break;
        const auto b = static_cast<std::uint32_t>(i * 2);
        for (const std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) idx.push_back(b + k);
    }
    for (const float sign : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(v.size());
        const Vector3 n = s.rotation * Vector3(0, sign, 0);
        Push(v, s.center + s.rotation * Vector3(0, sign * h, 0), n, 0, 0);
        for (int i = 0; i <= kCylinderSides; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCylinderSides;
            const Vector3 local{std::cos(angle) * s.radius, sign * h, std::sin(angle) * s.radius};
            Push(v, s.center + s.rotation * local, n, local.x, local.z);
            if (i > 0) {
                const auto at = static_cast<std::uint32_t>(v.size()) - 1;
                for (const std::uint32_t k : {centre, at - 1, at}) idx.push_back(k);
            }
        }
    }
}

// The polygon lies in the plane's local x and z, with local y as the normal. The fan from corner 0
// suits convex outlines: four corners give the triangles 0, 1, 2 and 0, 2, 3.
void PlaneFan(const platform::ar::WorldPlane& p, std::vector<MeshVertex>& v,
              std::vector<std::uint32_t>& idx) {
    const Vector3 n = p.pose.yAxis();
    for (const engine::Vector2& c : p.polygon)
        Push(v, p.pose.transformPoint({c.x, 0, c.y}), n, c.x, c.y);
    // Written as i + 1 < size, so that fewer than three corners give no triangle and an empty
    // polygon does not wrap the unsigned size.
    for (std::uint32_t i = 1; i + 1 < p.polygon.size(); ++i) {
        for (const std::uint32_t k : {0u, i, i + 1}) idx.push_back(k);
    }
}

// Turns every triangle so that, by the right-hand rule in world coordinates, it faces
// along its vertices' normals (the solids are closed, so the back faces can be culled).
void FaceOutwards(const std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx) {
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        const Vector3 face =
            Vector3::Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
        // Only the sign of the dot product counts, so neither vector is normalised. A triangle
        // without area gives 0 and stays as it is.
        const Vector3 normal{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        if (Vector3::Dot(face, normal) < 0) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// Whether a solid's surface holds the plane's centre (a ray from just above it meets one).
bool OnASolid(const platform::ar::WorldPlane& p, const platform::ar::VirtualWorld& world) {
    const Vector3 normal = p.pose.yAxis();
    // The ray starts 1 cm above the plane, so a hit nearer than 2 cm means a surface within 1 cm
    // of the plane's centre on either side.
    const engine::Ray ray(p.pose.position + normal * 0.01f, -normal);
    for (const WorldSolid& s : world.solids) {
        float distance = 0;
        Vector3 hitNormal;
        if (s.raycast(ray, distance, hitNormal) && distance < 0.02f) return true;
    }
    return false;
}

}  // namespace

// A texture's index is the numeric value of its Surface, so the five slots have to match the
// enumerators. The program is held by reference and must outlive the renderer.
WorldRenderer::WorldRenderer(const GlProgram& program) : program_(program) {
    for (int s = 0; s < static_cast<int>(textures_.size()); ++s) {
        const SurfacePicture picture = SurfaceTextures::Make(static_cast<Surface>(s));
        textures_[s] = std::make_unique<GlTexture>();
        textures_[s]->Upload(picture.size, picture.size, picture.rgba.data(), /*repeat=*/true,
                             /*mipmaps=*/true);
    }
}

void WorldRenderer::Build(const platform::ar::VirtualWorld& world) {
    parts_.clear();
    const auto add = [&](std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx,
                         engine::Color color, Surface surface, bool plane) {
        FaceOutwards(v, idx);
        // The mean of the vertices serves only to order the parts by distance in Draw.
        Vector3 centre = Vector3::zero;
        for (const MeshVertex& m : v)
            centre += Vector3(m.x, m.y, m.z) / static_cast<float>(v.size());
        Part part{std::make_unique<GlMesh>(), color, static_cast<int>(surface), plane, centre};
        part.mesh->Upload(v, idx);
        parts_.push_back(std::move(part));
    };
    for (const WorldSolid& s : world.solids) {
        std::vector<MeshVertex> v;
        std::vector<std::uint32_t> idx;
        if (s.shape == platform::ar::WorldSolidShape::Box) {
            Box(s, v, idx);
        } else {
            Cylinder(s, v, idx);
        }
        add(v, idx, s.color, SurfaceTextures::ForName(s.name), false);
    }
    // In a furnished world the planes lie on the solids' faces; only a plane that no solid
    // carries is drawn, a little behind, so it never fights with a face.
    for (const platform::ar::WorldPlane& p : world.planes) {
        if (OnASolid(p, world)) continue;
        std::vector<MeshVertex> v;
        std::vector<std::uint32_t> idx;
        PlaneFan(p, v, idx);
        const engine::Color grey =
            p.vertical ? engine::Color{0.88f, 0.87f, 0.84f} : engine::Color{0.6f, 0.56f, 0.5f};
        add(v, idx, grey, p.vertical ? Surface::Plaster : Surface::Tiles, true);
    }
    built_ = &world;
}

engine::Matrix4x4 WorldRenderer::ViewProjection(const CameraImage& image, float aspect) {
    // Read from right to left: move the camera to the origin, undo its rotation, then mirror z, so
    // that a point at z = 2 in the camera's own space ends at -2.
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1, 1, -1}) *
                                   engine::Matrix4x4::Rotate(Quaternion::Inverse(image.rotation)) *
                                   engine::Matrix4x4::Translate(-image.position);
    return engine::Matrix4x4::Perspective(image.fieldOfView, aspect, image.nearClip,
                                          image.farClip) *
           view;
}

void WorldRenderer::Draw(const CameraImage& image, float aspect) {
    if (!image.world) return;
    // Worlds are told apart by address alone, so the parts stay as built while the same object is
    // passed.
    if (built_ != image.world) Build(*image.world);
    const engine::Matrix4x4 viewProjection = ViewProjection(image, aspect);
    // Build has already put the vertices in world coordinates, so no model transform is left to
    // apply.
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
        // Solids come before planes whatever the distance: a solid 9 m away is drawn before a
        // plane 1 m away.
        if (parts_[a].plane != parts_[b].plane) return !parts_[a].plane;
        return (parts_[a].centre - image.position).sqrMagnitude() <
               (parts_[b].centre - image.position).sqrMagnitude();
    });
    for (const std::size_t index : order_) {
        const Part& part = parts_[index];
        if (part.plane) {
            // The positive offset pushes the plane's depth away from the viewer, so a solid's face
            // at the same depth wins. It is switched off after the draw so that nothing drawn
            // later is shifted.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 8.0f);
        }
        textures_[part.surface]->Bind();
        glUniform4f(program_.Uniform("uColor"), part.color.r, part.color.g, part.color.b, 1.0f);
        part.mesh->Draw();
        if (part.plane) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Culling, winding, uLit and uTexScale are set back for later drawing; the depth test stays on
    // and blending stays off.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUniform1i(program_.Uniform("uLit"), 0);
    glUniform1f(program_.Uniform("uTexScale"), 1.0f);
}

}  // namespace gfx
