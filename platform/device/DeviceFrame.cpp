#include "platform/device/DeviceFrame.h"

#include <cmath>

namespace platform::device {
namespace {

// Engine world to the right-handed reference frame: swapping y and z flips the hand.
engine::Vector3 ToReference(const engine::Vector3& v) {
    return {v.x, v.z, v.y};
}

}  // namespace

engine::Quaternion DeviceAttitude(const engine::Quaternion& cameraRotation) {
    // The columns are the device axes in the reference frame; the two mirrorings (camera
    // -z, y/z swap) cancel, so this is a proper rotation.
    const engine::Vector3 x = ToReference(cameraRotation * engine::Vector3::right);
    const engine::Vector3 y = ToReference(cameraRotation * engine::Vector3::up);
    const engine::Vector3 z = ToReference(cameraRotation * engine::Vector3::back);
    return engine::Quaternion::FromBasis(x, y, z);
}

engine::Vector3 DeviceGravity(const engine::Quaternion& cameraRotation) {
    const engine::Vector3 down = engine::Vector3::down;
    return {engine::Vector3::Dot(down, cameraRotation * engine::Vector3::right),
            engine::Vector3::Dot(down, cameraRotation * engine::Vector3::up),
            engine::Vector3::Dot(down, cameraRotation * engine::Vector3::back)};
}

engine::Vector3 DeviceRotationRate(const engine::Quaternion& before,
                                   const engine::Quaternion& after, double seconds) {
    if (seconds <= 0) return engine::Vector3::zero;
    // The turn in the device's own frame: before⁻¹ · after.
    const engine::Quaternion delta = engine::Quaternion::Inverse(before) * after;
    float angleDeg = 0;
    engine::Vector3 axis;
    delta.ToAngleAxis(angleDeg, axis);
    if (angleDeg > 180.0f) angleDeg -= 360.0f;  // the short way round
    const double radians = angleDeg * 3.14159265358979323846 / 180.0;
    return axis * static_cast<float>(radians / seconds);
}

}  // namespace platform::device
