/*
 * Turns the ray through the screen centre into a reticle placement once a frame. Update searches
 * the session's hits for the first one on a plane, passes its point through the smoothing and
 * hands the result to PlaceOnPlane, which colours, moves and scales the reticle. The reticle and
 * the message are switched in opposite directions, and GetPosition tells from the reticle's active
 * flag whether there is a point to report.
 */
#include "app/measure/AimPanel.h"

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

using engine::Color;
using engine::Node;
using engine::Vector3;
using platform::ar::ArHitResult;
using platform::ar::ArSession;
using platform::ar::ArTrackableType;

namespace {

constexpr float kNearDistance = 0.1f;
constexpr float kNearScale = 0.005f;
// The scale grows by kNearScale for every kScaleStep metres beyond kNearDistance.
constexpr float kScaleStep = 0.9f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

void SetActive(const engine::Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

AimPanel::AimPanel()
    : colors{Rgb(0, 251, 220),  Rgb(209, 143, 251), Rgb(251, 143, 205), Rgb(255, 186, 86),
             Rgb(87, 158, 255), Rgb(165, 255, 86),  Rgb(178, 87, 255),  Rgb(86, 255, 255),
             Rgb(255, 87, 134), Rgb(255, 255, 255)} {}

// The mark for "no point" sits in y alone; x and z are plain zeros then.
Vector3 AimPanel::GetPosition() const {
    if (aim && aim->activeSelf()) return aim->position();
    return {0, Global::INVALID_VALUE, 0};
}

void AimPanel::Awake() {
    SetActive(aim, false);
    SetActive(message, false);
    aimTrans = aim;
    smoothing.load();
}

void AimPanel::Update() {
    if (!bShow) {
        SetActive(aim, false);
        SetActive(message, false);
        return;
    }
    if (!aimTrans) aimTrans = aim;

    ArSession* session = ArSession::Current();
    if (session) {
        // Halved as integers first, as the screen centre is a whole pixel.
        const float x = static_cast<float>(engine::Screen::width() / 2);
        const float y = static_cast<float>(engine::Screen::height() / 2);
        for (const ArHitResult& hit : session->frame().hitTest(x, y)) {
            if (hit.trackableType != ArTrackableType::Plane || !hit.plane) continue;
            PlaceOnPlane(hit.plane->id(), smoothing.add(hit.plane->id(), hit.hitPose.position),
                         hit.hitPose.rotation.eulerAngles(),
                         session->frame().cameraPose().position);
            return;
        }
    }
    // Without this, the first hit after a gap would be averaged with points from before it.
    smoothing.clear();
    SetActive(aim, false);
    SetActive(message, true);
}

void AimPanel::PlaceOnPlane(int planeId, const Vector3& position, const Vector3& eulerAngles,
                            const Vector3& camera) {
    // arPlane outlives frames without a hit, so coming back to the same plane keeps its colour.
    // The index moves on before it is used: the first plane gets colors[1], and colors[0] comes
    // with the tenth change.
    if (planeId != arPlane) {
        arPlane = planeId;
        colorIndex = (colorIndex + 1) % kColorCount;
        if (material) material->setColor(colors[colorIndex]);
    }
    if (!aimTrans) return;
    aimTrans->setPosition(position);
    aimTrans->setRotation(engine::Quaternion::Euler(eulerAngles));
    SetActive(aim, true);
    SetActive(message, false);

    const float d = Vector3::Distance(camera, aimTrans->position());
    if (d <= kNearDistance) {
        aimTrans->setLocalScale({kNearScale, 1, kNearScale});
        return;
    }
    // Meets the fixed near scale at 0.1 m, so there is no jump there. At d = 1.0 the result is 0.9
    // * 0.005 / 0.9 + 0.005 = 0.01, and at d = 1.9 it is 0.015.
    const float s = (d - kNearDistance) * kNearScale / kScaleStep + kNearScale;
    aimTrans->setLocalScale({s, 1, s});
    engine::Log::Info(engine::Format("Dis = {0} / Scale = {1}", d, s));
}

}  // namespace Halvex
