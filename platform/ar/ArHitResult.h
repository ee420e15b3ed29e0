#pragma once
// ArHitResult: one place where a hit test's ray met the world, as ArFrame::hitTest gives
// them, nearest first. Plain value type; `plane` is valid while its session lives.

#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPose.h"

namespace platform::ar {

enum class ArTrackableType {
    Plane,  // a recognised plane, inside its polygon
    Point,  // a feature point close to the ray
    None,   // a surface seen by depth sensing, with no trackable
};

struct ArHitResult {
    ArTrackableType trackableType = ArTrackableType::None;
    // The plane hit, for trackableType Plane; null otherwise.
    const ArPlane* plane = nullptr;
    // At the hit; its y axis is the surface normal there (for a plane the plane's normal,
    // with the plane's centre-pose rotation; for a feature point the normal of the surface
    // it lies on, or up).
    ArPose hitPose;
    // From the camera to the hit, metres.
    float distance = 0.0f;
};

}  // namespace platform::ar
