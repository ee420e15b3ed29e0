#pragma once
// WorldRenderer: the phone camera's image of the virtual world: its solids and planes
// (feature points are not seen by a camera), lit by one soft light, with procedural
// surfaces; a world from a 3D file shows its triangles in their colours and pictures. Drawn from
// the phone's TRUE pose; the AR content on top uses the tracked pose. Needs a current context;
// destroy it while that context is current.

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gfx/GlMesh.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTexture.h"
#include "platform/ar/VirtualWorld.h"

namespace gfx {

// What the camera sees: the world and where the phone truly is. The projection is the AR
// session's (vertical field of view, the screen's aspect), so world and AR content agree.
struct CameraImage {
    const platform::ar::VirtualWorld* world = nullptr;
    engine::Vector3 position;
    engine::Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
};

class WorldRenderer {
public:
    // `program` is the renderer's lit mesh program (see Renderer).
    explicit WorldRenderer(const GlProgram& program);

    // Draws the image into the bound framebuffer with depth testing, for a screen of
    // `aspect` (width / height). Rebuilds the geometry when the world changes.
    void Draw(const CameraImage& image, float aspect);

    // The view-projection the image is drawn with.
    static engine::Matrix4x4 ViewProjection(const CameraImage& image, float aspect);

private:
    struct Part {
        std::unique_ptr<GlMesh> mesh;
        engine::Color color;
        int surface = 0;
        bool plane = false;
        engine::Vector3 centre;
        // A part of a 3D file's mesh: drawn from both sides with its own picture (an index
        // into pictures_, -1 for plain white) at its own brightness.
        bool fromFile = false;
        int picture = -1;
        // The bounds of a 3D file's piece, so that pieces out of view are not drawn.
        engine::Vector3 min{}, max{};
    };
    void Build(const platform::ar::VirtualWorld& world);
    void BuildMesh(const platform::ar::WorldMesh& mesh);

    const GlProgram& program_;
    const platform::ar::VirtualWorld* built_ = nullptr;
    std::vector<Part> parts_;
    std::vector<std::size_t> order_;
    std::array<std::unique_ptr<GlTexture>, 5> textures_;
    std::vector<std::unique_ptr<GlTexture>> pictures_;
    std::unique_ptr<GlTexture> white_;
};

}  // namespace gfx
