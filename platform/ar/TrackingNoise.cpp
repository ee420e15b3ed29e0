#include "platform/ar/TrackingNoise.h"

namespace platform::ar {

TrackingNoise::TrackingNoise(const WorldNoise& noise) : noise_(noise), state_(noise.seed) {}

float TrackingNoise::draw() {
    // SplitMix64: small, well mixed, and the same everywhere.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double unit = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(unit * 2.0 - 1.0);
}

ArPose TrackingNoise::next(const ArPose& pose) {
    // Drawn up front: the order in which a call's arguments are evaluated is unspecified,
    // and the sequence must not depend on the compiler.
    float d[6];
    for (float& value : d) value = draw();
    const float p = noise_.position;
    const float r = noise_.rotation;
    ArPose tracked;
    tracked.position = pose.position + engine::Vector3(d[0] * p, d[1] * p, d[2] * p);
    const engine::Quaternion turn = engine::Quaternion::Euler(d[3] * r, d[4] * r, d[5] * r);
    tracked.rotation = (pose.rotation * turn).normalized();
    return tracked;
}

}  // namespace platform::ar
