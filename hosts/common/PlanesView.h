#pragma once
// PlanesView: a view of the simulator, not of the app: the planes the AR session has
// recognised, drawn over the camera image where the tracker reports them (a light fill
// and an outline; the plane the reticle's ray meets first in a stronger colour), and the
// point it meets. Added to a frame's draw list after the app's opaque meshes and before
// its transparent ones, so that the app's own content (the reticle, the segments) stays
// on top. Main thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace engine {
class Mesh;
}

namespace hosts {

class PlanesView {
public:
    // Where the reticle lies: the first recognised plane the ray through the screen's
    // centre meets, as the app's reticle finds it.
    struct Hit {
        bool any = false;     // a plane was met
        std::string surface;  // the world's name for the plane (and what the ray passed
                              // before it); without a plane, what the ray meets
        float distance = 0;   // metres from the tracked camera
        int planeId = 0;      // 0: not a plane
        engine::Vector3 point;
        engine::Vector3 normal;
    };
    // Nothing without a tracking AR session.
    static Hit Aim();

    // Adds the session's recognised planes and the aim's hit point to `list` (which must
    // have the main camera's matrices); nothing without an AR session.
    void AddTo(engine::DrawList& list);

    // Each covered pixel is blended once.
    static constexpr engine::Color kFill{0.1f, 0.85f, 1.0f, 0.23f};
    static constexpr engine::Color kOutline{0.1f, 0.85f, 1.0f, 0.9f};
    static constexpr engine::Color kAimedFill{1.0f, 0.85f, 0.1f, 0.39f};
    static constexpr engine::Color kAimedOutline{1.0f, 0.85f, 0.1f, 0.95f};
    static constexpr engine::Color kHitPoint{1.0f, 0.2f, 0.6f, 0.95f};

private:
    struct PlaneMeshes {
        std::vector<engine::Vector2> polygon;
        std::shared_ptr<const engine::Mesh> fill;
        std::shared_ptr<const engine::Mesh> outline;
    };
    std::unordered_map<int, PlaneMeshes> meshes_;  // by plane id
    std::shared_ptr<const engine::Mesh> dot_;
    std::vector<engine::MeshDraw> draws_;  // kept, so that a warm frame allocates nothing
    std::vector<engine::MeshDraw> outlines_;
};

}  // namespace hosts
