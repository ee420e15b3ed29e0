#pragma once
// TrackingFaults: the tracking faults of the simulated phone (`tracking.*` in
// docs/device.md) applied to what the session reports, one call per session update:
// - drift: the tracked position wanders off along one level direction, by the given share
//   of the distance the phone has travelled since the session's first update;
// - scale error: offsets from the position of that first update come out longer (or
//   shorter) by the given percentage;
// - relocalisation jump: from the given game time on, the tracked position is shifted by
//   the given length in one direction;
// - jitter: each frame, each axis of the tracked position moves by up to the given amount;
// - yaw drift: the tracked heading turns away about the world's vertical, by the given angle
//   per full turn the phone has made since the session's first update;
// - angle jitter: each frame, the tracked rotation turns by up to the given angle about each
//   of the camera's own axes;
// - plane offset and dropped plane updates: see PlaneOffset() and DropsPlaneUpdate().
// Directions and draws come from `tracking.seed`, so a run gives the same poses every time.
// One per session; main thread.

#include <optional>

#include "engine/math/SplitMix64.h"
#include "engine/math/Vector3.h"
#include "platform/ar/ArPose.h"
#include "platform/device/DeviceState.h"

namespace platform::ar {

class TrackingFaults {
public:
    // The tracked pose for the true pose `pose` at game time `now`, under `faults`.
    ArPose Track(const ArPose& pose, double now, const device::TrackingFaultValues& faults);
    // Whether this update brings no plane news (recognition does not move on); one draw
    // per call.
    bool DropsPlaneUpdate(const device::TrackingFaultValues& faults);
    // How far horizontal planes are reported above their true height, metres.
    static float PlaneOffset(const device::TrackingFaultValues& faults) {
        return faults.planeOffsetCm / 100.0f;
    }

private:
    // Directions and generators for `seed`, drawn again when the seed changes.
    void Reseed(int seed);
    engine::Vector3 TrackPosition(const engine::Vector3& position, double now,
                                  const device::TrackingFaultValues& faults);
    engine::Quaternion TrackRotation(const engine::Quaternion& rotation,
                                     const device::TrackingFaultValues& faults);
    // Uniform in [-1, 1) from `random`, three times.
    static engine::Vector3 Draw3(engine::SplitMix64& random);

    std::optional<int> seed_;
    engine::Vector3 driftDirection_;  // level, unit
    engine::Vector3 jumpDirection_;   // unit
    float yawSign_ = 1.0f;            // which way the heading drifts
    engine::SplitMix64 jitter_{0};
    engine::SplitMix64 angleJitter_{0};
    engine::SplitMix64 drops_{0};
    // At the first update, then at the last one.
    std::optional<engine::Vector3> origin_;
    engine::Vector3 last_;
    engine::Quaternion lastRotation_;
    double travelled_ = 0.0;  // metres
    double turned_ = 0.0;     // degrees, about any axis
};

}  // namespace platform::ar
