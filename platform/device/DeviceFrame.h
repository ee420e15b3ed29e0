#pragma once
// DeviceFrame: the gyroscope's view of the phone, derived from the camera pose that the
// host moves in the engine's world.
//
// Conventions:
// - Engine world: left-handed, +x right (east), +y up, +z forward (north). The phone's
//   back camera looks along the camera's +z; the camera's +y is the top edge of the phone
//   held upright in portrait, +x its right edge.
// - Device frame (Android's sensor frame, right-handed): x along the screen to the right,
//   y along the screen to the top edge, z out of the screen towards the user. So the
//   device axes are camera +x, camera +y and camera -z.
// - Gyroscope reference frame (right-handed): x east, y north, z up, that is engine
//   (x, z, y).
// - The attitude rotates device-frame vectors into the reference frame (as Android's
//   rotation vector does): identity when the phone lies flat, screen up, top edge north;
//   upright in portrait looking north it is 90° about x: (0.7071, 0, 0, 0.7071).
// - Gravity is in the device frame, in units of g: (0, -1, 0) upright in portrait,
//   (0, 0, -1) flat with the screen up.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform::device {

engine::Quaternion DeviceAttitude(const engine::Quaternion& cameraRotation);
engine::Vector3 DeviceGravity(const engine::Quaternion& cameraRotation);
// Angular velocity in the device frame (rad/s, right-handed) that turns attitude `before`
// into `after` in `seconds`; zero for no time.
engine::Vector3 DeviceRotationRate(const engine::Quaternion& before,
                                   const engine::Quaternion& after, double seconds);

}  // namespace platform::device
