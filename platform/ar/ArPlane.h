#pragma once
// ArPlane: a plane that the session has recognised in the world (a floor, a table top, a
// wall), as the AR engine reports its trackables. Made and updated by ArSession only;
// others read it on the main thread. A plane lives as long as its session: pointers to
// it (in ArSession::allPlanes() and in hit results) stay valid until the session is
// destroyed, and its id() is stable, so two reads name the same plane when the ids match.

#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/ar/ArPose.h"
#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

enum class ArPlaneType { HorizontalUpwardFacing, HorizontalDownwardFacing, Vertical };

// Of the camera and of trackables: tracking while the session runs, paused while it is
// paused (or before its first update), stopped for good after stop().
enum class ArTrackingState { Tracking, Paused, Stopped };

class ArPlane {
public:
    // Stable for the world: the plane's place in the world file's plane list, plus 1.
    int id() const { return id_; }
    ArPlaneType type() const { return type_; }
    ArTrackingState trackingState() const { return trackingState_; }
    // At the centre of the polygon's bounding rectangle; its y axis is the plane's normal.
    const ArPose& centerPose() const { return centerPose_; }
    // Full lengths of the bounding rectangle along the centre pose's x and z axes.
    float extentX() const { return extentX_; }
    float extentZ() const { return extentZ_; }
    // The boundary, in the centre pose's local x, z (Vector2 x = x, y = z).
    const std::vector<engine::Vector2>& polygon() const { return polygon_; }

    // Points this close to the boundary count as inside, so that a polygon's corners and
    // edges can be aimed at exactly.
    static constexpr float kEdgeTolerance = 1e-4f;  // metres

    // Whether `world`, dropped onto the plane along its normal, falls inside the polygon
    // (or within kEdgeTolerance of it).
    bool ContainsPoint(const engine::Vector3& world) const;
    // Where `ray` meets the plane inside its polygon, from either side: true with the
    // distance along the ray (> 0). Parallel rays and misses give false.
    bool Raycast(const engine::Ray& ray, float& distance) const;

private:
    friend class ArSession;
    ArPlane(int id, const WorldPlane& plane);

    // A horizontal plane reported `metres` above its true height (a tracking fault);
    // vertical planes stay.
    void SetHeightOffset(float metres);
    bool InsideLocal(float x, float z) const;
    bool NearBoundary(float x, float z) const;

    int id_;
    ArPlaneType type_;
    ArTrackingState trackingState_ = ArTrackingState::Paused;
    ArPose centerPose_;
    engine::Vector3 trueCenter_;  // where the world has it
    engine::Vector3 normal_;
    engine::Quaternion toLocal_;  // inverse of the centre pose's rotation
    float extentX_ = 0.0f;
    float extentZ_ = 0.0f;
    std::vector<engine::Vector2> polygon_;

    // Recognition, kept by the session.
    double requiredSeconds_ = 0.0;
    double secondsInView_ = 0.0;
    bool recognised_ = false;
};

}  // namespace platform::ar
