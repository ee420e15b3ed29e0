#include "platform/ar/TrackingNoise.h"

namespace platform::ar {

TrackingNoise::TrackingNoise(const WorldNoise& noise) : noise_(noise), random_(noise.seed) {}

float TrackingNoise::Draw() {
    return static_cast<float>(random_.nextUnit() * 2.0 - 1.0);
}

ArPose TrackingNoise::Next(const ArPose& pose) {
    // Drawn up front: the order in which a call's arguments are evaluated is unspecified,
    // and the sequence must not depend on the compiler.
    float d[6];
    for (float& value : d) value = Draw();
    const float p = noise_.position;
    const float r = noise_.rotation;
    ArPose tracked;
    tracked.position = pose.position + engine::Vector3(d[0] * p, d[1] * p, d[2] * p);
    const engine::Quaternion turn = engine::Quaternion::Euler(d[3] * r, d[4] * r, d[5] * r);
    tracked.rotation = (pose.rotation * turn).normalized();
    return tracked;
}

}  // namespace platform::ar
