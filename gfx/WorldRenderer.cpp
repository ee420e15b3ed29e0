/*
 * Draws a camera world with OpenGL, keeping its meshes and pictures on the GPU between frames.
 * Draw calls Build when it is handed a different world, sets the camera on the programs it needs,
 * sorts the parts and draws them in one loop. Parts from a file use their own picture or the plain
 * program, the others a procedural texture made in the constructor. The loop changes culling,
 * depth offset and texture scale per part and puts them back after each, so the next part starts
 * from the same state.
 */
#include "gfx/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "gfx/Shaders.h"
#include "gfx/SurfaceTextures.h"

namespace gfx {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Whether the box lies wholly outside one side of the view.
bool OutOfView(const engine::Matrix4x4& m, const Vector3& min, const Vector3& max) {
    // Counts, per clip plane, how many of the eight corners lie beyond it. Only a plane that all
    // eight fail rejects the box, so a box outside near a corner of the view may still be drawn,
    // but a visible one is not dropped. Comparing with w instead of dividing by it also works for
    // corners behind the eye.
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

bool WorldRenderer::Textured(const Part& part) const {
    // A negative or too large index counts as no picture, which keeps Draw's lookup in pictures_
    // within bounds.
    return part.picture >= 0 && static_cast<std::size_t>(part.picture) < pictures_.size();
}

WorldRenderer::WorldRenderer(const GlProgram& program)
    : program_(program), plain_(shaders::kMeshVertex, shaders::kMeshPlainFragment) {
    for (int s = 0; s < static_cast<int>(textures_.size()); ++s) {
        // The slot number is the Surface value, and Build stores the same number in each part, so
        // the enumerators must fit this array.
        const SurfacePicture picture = SurfaceTextures::Make(static_cast<engine::Surface>(s));
        textures_[s] = std::make_unique<GlTexture>();
        textures_[s]->Upload(picture.size, picture.size, picture.rgba.data(), /*repeat=*/true,
                             /*mipmaps=*/true);
    }
}

void WorldRenderer::Build(const engine::CameraWorld& world) {
    parts_.clear();
    pictures_.clear();
    for (const engine::WorldPicture& picture : world.pictures) {
        // The world is const, so the alpha multiplication works on a copy.
        std::vector<std::uint8_t> rgba = picture.rgba;
        Premultiply(rgba.data(), rgba.size() / 4);
        pictures_.push_back(std::make_unique<GlTexture>());
        pictures_.back()->Upload(picture.width, picture.height, rgba.data(), /*repeat=*/true,
                                 /*mipmaps=*/true);
    }
    for (const engine::WorldPart& p : world.parts) {
        Part part{std::make_unique<GlMesh>(), p.color, static_cast<int>(p.surface), p.plane,
                  p.centre};
        part.fromFile = p.fromFile;
        part.picture = p.picture;
        part.min = p.min;
        part.max = p.max;
        part.mesh->Upload(p.vertices, p.indices);
        parts_.push_back(std::move(part));
    }
    // Set last, so that an upload that throws leaves this world unmarked and the next Draw with it
    // builds again. Only the address is kept: a world is recognised by identity, not by content.
    built_ = &world;
}

engine::Matrix4x4 WorldRenderer::ViewProjection(const engine::CameraImage& image, float aspect) {
    // Read from right to left: move the eye to the origin, undo its rotation, then mirror z. A
    // point 2 m ahead of the phone on its +z axis ends at z = -2, where the projection looks. The
    // mirroring also reverses the winding on screen.
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1, 1, -1}) *
                                   engine::Matrix4x4::Rotate(Quaternion::Inverse(image.rotation)) *
                                   engine::Matrix4x4::Translate(-image.position);
    return engine::Matrix4x4::Perspective(image.fieldOfView, aspect, image.nearClip,
                                          image.farClip) *
           view;
}

void WorldRenderer::SetCamera(const GlProgram& program, const engine::Matrix4x4& viewProjection,
                              const Vector3& eye) const {
    const engine::Matrix4x4 identity = engine::Matrix4x4::identity;
    program.Use();
    // With GL_FALSE nothing is transposed, so the sixteen floats from m00 on must lie column by
    // column.
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &viewProjection.m00);
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, &identity.m00);
    glUniform1i(program.Uniform("uLit"), 1);
    glUniform3f(program.Uniform("uEye"), eye.x, eye.y, eye.z);
}

void WorldRenderer::Draw(const engine::CameraImage& image, float aspect) {
    // Without a world nothing is drawn and no GL state is touched.
    if (!image.world) return;
    if (built_ != image.world) Build(*image.world);
    const engine::Matrix4x4 viewProjection = ViewProjection(image, aspect);
    const bool anyPlain = std::any_of(parts_.begin(), parts_.end(),
                                      [&](const Part& p) { return p.fromFile && !Textured(p); });
    if (anyPlain) SetCamera(plain_, viewProjection, image.position);
    // Comes after plain_ because SetCamera leaves its program in use, and the scale below must
    // reach program_.
    SetCamera(program_, viewProjection, image.position);
    // Doubles the procedural textures, which are stored at half brightness.
    glUniform1f(program_.Uniform("uTexScale"), 2.0f);
    const GlProgram* current = &program_;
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
        // Planes go after all other parts whatever their distance; within each group squared
        // distances give the order without a square root.
        if (parts_[a].plane != parts_[b].plane) return !parts_[a].plane;
        return (parts_[a].centre - image.position).sqrMagnitude() <
               (parts_[b].centre - image.position).sqrMagnitude();
    });
    for (const std::size_t index : order_) {
        const Part& part = parts_[index];
        // Skipped before any state is changed, so there is nothing to put back.
        if (part.fromFile && OutOfView(viewProjection, part.min, part.max)) continue;
        if (part.plane) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes planes slightly back in depth, so surfaces lying on them win the depth test
            // instead of flickering.
            glPolygonOffset(2.0f, 8.0f);
        }
        const GlProgram& program = part.fromFile && !Textured(part) ? plain_ : program_;
        if (&program != current) {
            program.Use();
            current = &program;
        }
        if (part.fromFile) {
            // Scans and exported rooms are seldom closed, so both sides show; their own
            // pictures are as bright as they were made.
            glDisable(GL_CULL_FACE);
            // The plain fragment shader has no uTexScale, so it is set for program_ alone.
            if (&program == &program_) glUniform1f(program.Uniform("uTexScale"), 1.0f);
            if (Textured(part)) pictures_[static_cast<std::size_t>(part.picture)]->Bind();
        } else {
            textures_[part.surface]->Bind();
        }
        glUniform4f(program.Uniform("uColor"), part.color.r, part.color.g, part.color.b, 1.0f);
        part.mesh->Draw();
        if (part.plane) glDisable(GL_POLYGON_OFFSET_FILL);
        if (part.fromFile) {
            glEnable(GL_CULL_FACE);
            if (&program == &program_) glUniform1f(program.Uniform("uTexScale"), 2.0f);
        }
    }
    // The uniforms below go to whichever program is in use, so program_ must be current again. It
    // is left unlit and at scale 1 for its other users; depth testing stays on.
    if (current != &program_) program_.Use();
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUniform1i(program_.Uniform("uLit"), 0);
    glUniform1f(program_.Uniform("uTexScale"), 1.0f);
}

}  // namespace gfx
