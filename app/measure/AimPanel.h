#pragma once
// AimPanel: the reticle of the AR measuring scene. While `bShow` is set it hit-tests the
// centre of the screen every frame, puts the reticle model `aim` on the first plane hit,
// lying on the plane, scales it with the distance from the phone so that it keeps about
// the same apparent size, and gives the shared `material` the next colour of the cycle
// whenever the ray moves onto another plane. Without a plane hit it shows `message`
// instead. Nodes takes `aim`'s position as the point of Method::aim; MeasureMethod and
// the plane-recognition guide switch it with `bShow`. The scene sets `aim`, `message` and
// `material`. Main thread only.

#include <array>
#include <memory>

#include "app/measure/AimSmoothing.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Node;
}  // namespace engine

namespace Halvex {

class AimPanel : public engine::Component {
public:
    static constexpr int kColorCount = 10;

    // Set in the scene.
    engine::Ref<engine::Node> aim;
    engine::Ref<engine::Node> message;
    std::shared_ptr<engine::Material> material;

    // Id of the plane the reticle sat on last (ids start at 1); 0 before the first plane.
    int arPlane = 0;
    bool bShow = true;
    std::array<engine::Color, kColorCount> colors;
    int colorIndex = 0;
    // The transform of `aim`, looked up when the panel is created and again when missing.
    engine::Ref<engine::Node> aimTrans;

    AimPanel();

    // `aim`'s world position while `aim` is active, else (0, Global::INVALID_VALUE, 0).
    engine::Vector3 GetPosition() const;
    void SetShow(bool show) { bShow = show; }

    // Hides `aim` and `message`; reads the end-point smoothing (off unless the preference
    // "AIM_SMOOTHING_FRAMES" asks for it).
    void Awake() override;
    // Called by the engine every frame while the panel is active: one hit test at the
    // screen centre on the live AR session's current frame, taking the first hit on a
    // plane (feature points and hits without a trackable are passed over). No session,
    // or no plane hit, shows `message`. Logs "Dis = {0} / Scale = {1}" beyond 0.1 m.
    void Update() override;

    // The optional end-point smoothing of the hit points (off by default).
    AimSmoothing smoothing;

private:
    void PlaceOnPlane(int planeId, const engine::Vector3& position,
                      const engine::Vector3& eulerAngles, const engine::Vector3& camera);
};

}  // namespace Halvex
