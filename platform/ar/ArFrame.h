#pragma once
// ArFrame: what the session's last update saw: the tracked camera pose and the screen
// geometry, and the hit test at a screen point. Held by ArSession and replaced by each
// ArSession::update(); read on the main thread. A copy stays usable while its session lives.
//
// Projection: the camera looks along its +z with +y up (the engine's left-handed axes), a
// vertical field of view of 60° and the display's aspect (width / height). Screen points are
// pixels of the display geometry, origin at the lower-left corner, as engine::Camera's.

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "platform/ar/ArHitResult.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPose.h"
#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

class ArFrame {
public:
    static constexpr float kFieldOfView = 60.0f;  // vertical, degrees
    // A feature point is hit when the ray passes within this distance of it.
    static constexpr float kFeaturePointRadius = 0.02f;

    // The camera (the phone) in world space, as tracked in this frame: the device's camera
    // pose, with the world's tracking noise when it has one.
    const ArPose& cameraPose() const { return cameraPose_; }
    // Tracking while the session ran at this update; paused before the first update and
    // while the session is paused; stopped after stop().
    ArTrackingState cameraTrackingState() const { return trackingState_; }
    // Game time of the update, seconds.
    double timestamp() const { return timestamp_; }
    int displayWidth() const { return width_; }
    int displayHeight() const { return height_; }

    // The ray from the camera through pixel (x, y).
    engine::Ray screenPointToRay(float x, float y) const;
    // Every place where that ray meets a recognised plane (inside its polygon), passes a
    // feature point, or enters a solid, nearest first; equal distances keep planes first.
    // Empty unless the camera is tracking.
    std::vector<ArHitResult> hitTest(float x, float y) const;

    // Whether `world` lies inside the camera's view and within `range` metres.
    bool IsInView(const engine::Vector3& world, float range) const;

private:
    friend class ArSession;
    // Sets the pose and geometry, and the matrices derived from them.
    void Place(const ArPose& camera, int width, int height);

    ArPose cameraPose_;
    ArTrackingState trackingState_ = ArTrackingState::Paused;
    double timestamp_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    engine::Matrix4x4 cameraToWorld_;
    float projectionX_ = 1.0f;  // the projection's m00 and m11
    float projectionY_ = 1.0f;
    // What the hit test sees; owned by the session and the world.
    const std::vector<const ArPlane*>* planes_ = nullptr;
    const VirtualWorld* world_ = nullptr;
};

}  // namespace platform::ar
