#pragma once
// WorldRenderer: the phone camera's image (engine::CameraImage): the world's parts lit by
// one soft light, with procedural surfaces, or a 3D file's pieces with their own pictures. Drawn
// from the phone's TRUE pose; the AR content on top uses the tracked pose. Needs a current context;
// destroy it while that context is current.

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraImage.h"
#include "gfx/GlMesh.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTexture.h"

namespace gfx {

class WorldRenderer {
public:
    using Vector3 = engine::Vector3;

    // `program` is the renderer's lit mesh program (see Renderer). Throws
    // std::runtime_error when its own shaders do not build.
    explicit WorldRenderer(const GlProgram& program);

    // Draws the image into the bound framebuffer with depth testing, for a screen of
    // `aspect` (width / height). Rebuilds the geometry when the world changes.
    void Draw(const engine::CameraImage& image, float aspect);

    // The view-projection the image is drawn with.
    static engine::Matrix4x4 ViewProjection(const engine::CameraImage& image, float aspect);

private:
    struct Part {
        std::unique_ptr<GlMesh> mesh;
        engine::Color color;
        int surface = 0;
        bool plane = false;
        engine::Vector3 centre;
        bool fromFile = false;
        int picture = -1;  // into pictures_
        engine::Vector3 min{}, max{};
    };
    void Build(const engine::CameraWorld& world);
    bool Textured(const Part& part) const;  // a 3D file's part with a picture of its own
    // Both programs take the image's camera and light.
    void SetCamera(const GlProgram& program, const engine::Matrix4x4& viewProjection,
                   const Vector3& eye) const;

    const GlProgram& program_;
    GlProgram plain_;  // for a 3D file's parts without a picture: no texture to sample
    const engine::CameraWorld* built_ = nullptr;
    std::vector<Part> parts_;
    std::vector<std::size_t> order_;
    std::array<std::unique_ptr<GlTexture>, 5> textures_;
    std::vector<std::unique_ptr<GlTexture>> pictures_;
};

}  // namespace gfx
