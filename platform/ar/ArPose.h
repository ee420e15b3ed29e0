#pragma once
// ArPose: a rigid placement in the AR world (metres, the engine's left-handed axes), as the
// AR engine reports camera, plane and hit poses. Plain value type, any thread.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform::ar {

struct ArPose {
    engine::Vector3 position;
    engine::Quaternion rotation;

    // The pose's axes in world space.
    engine::Vector3 xAxis() const { return rotation * engine::Vector3::right; }
    engine::Vector3 yAxis() const { return rotation * engine::Vector3::up; }
    engine::Vector3 zAxis() const { return rotation * engine::Vector3::forward; }

    // A point given in this pose's local frame, in world space, and back.
    engine::Vector3 transformPoint(const engine::Vector3& local) const {
        return position + rotation * local;
    }
    engine::Vector3 inverseTransformPoint(const engine::Vector3& world) const {
        return engine::Quaternion::Inverse(rotation) * (world - position);
    }
};

}  // namespace platform::ar
