#include "platform/ar/TrackingFaults.h"

#include <cmath>

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The angle between two rotations, degrees, in double: a hand's turn of a frame is a few
// hundredths of a degree, where an arc cosine of the float dot product would lose it.
double AngleBetween(const Quaternion& a, const Quaternion& b) {
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    // The vector and scalar parts of Inverse(a) * b.
    const double x = aw * bx - ax * bw - ay * bz + az * by;
    const double y = aw * by - ay * bw - az * bx + ax * bz;
    const double z = aw * bz - az * bw - ax * by + ay * bx;
    const double w = aw * bw + ax * bx + ay * by + az * bz;
    constexpr double kDegrees = 57.29577951308232;
    return 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * kDegrees;
}

}  // namespace

void TrackingFaults::Reseed(int seed) {
    seed_ = seed;
    engine::SplitMix64 directions(static_cast<std::uint64_t>(seed));
    constexpr double kTurn = 6.283185307179586;
    const double heading = directions.nextUnit() * kTurn;
    driftDirection_ = {static_cast<float>(std::cos(heading)), 0.0f,
                       static_cast<float>(std::sin(heading))};
    // Uniform on the sphere: a uniform height and a uniform heading.
    const double y = directions.nextUnit() * 2.0 - 1.0;
    const double around = directions.nextUnit() * kTurn;
    const double level = std::sqrt(1.0 - y * y);
    jumpDirection_ = {static_cast<float>(level * std::cos(around)), static_cast<float>(y),
                      static_cast<float>(level * std::sin(around))};
    // Drawn after the older directions, so that a seed keeps the drift and jump it had.
    yawSign_ = directions.nextUnit() < 0.5 ? -1.0f : 1.0f;
    // Separate streams, so that one fault's draws do not move another's.
    jitter_ = engine::SplitMix64(static_cast<std::uint64_t>(seed) ^ 0x6A09E667F3BCC908ull);
    drops_ = engine::SplitMix64(static_cast<std::uint64_t>(seed) ^ 0xBB67AE8584CAA73Bull);
    angleJitter_ = engine::SplitMix64(static_cast<std::uint64_t>(seed) ^ 0x3C6EF372FE94F82Bull);
}

Vector3 TrackingFaults::Draw3(engine::SplitMix64& random) {
    // Drawn up front: the order in which a call's arguments are evaluated is unspecified.
    float d[3];
    for (float& value : d) value = static_cast<float>(random.nextUnit() * 2.0 - 1.0);
    return {d[0], d[1], d[2]};
}

ArPose TrackingFaults::Track(const ArPose& pose, double now,
                             const device::TrackingFaultValues& faults) {
    if (seed_ != faults.seed) Reseed(faults.seed);
    if (!origin_) {
        origin_ = pose.position;
        last_ = pose.position;
        lastRotation_ = pose.rotation;
    }
    return {TrackPosition(pose.position, now, faults), TrackRotation(pose.rotation, faults)};
}

Vector3 TrackingFaults::TrackPosition(const Vector3& position, double now,
                                      const device::TrackingFaultValues& faults) {
    travelled_ += (position - last_).magnitude();
    last_ = position;

    const Vector3 fromOrigin = position - *origin_;
    Vector3 tracked = *origin_ + fromOrigin * (1.0f + faults.scalePercent / 100.0f);
    tracked += driftDirection_ * static_cast<float>(travelled_ * faults.driftCmPerMetre / 100.0);
    if (faults.jumpAt && now >= *faults.jumpAt) {
        tracked += jumpDirection_ * (faults.jumpCm / 100.0f);
    }
    // Drawn every update, so that the sequence does not hang on when jitter is switched on.
    return tracked + Draw3(jitter_) * (faults.jitterMm / 1000.0f);
}

Quaternion TrackingFaults::TrackRotation(const Quaternion& rotation,
                                         const device::TrackingFaultValues& faults) {
    turned_ += AngleBetween(lastRotation_, rotation);
    lastRotation_ = rotation;

    // Drawn every update, as the position's jitter is.
    const Vector3 turn = Draw3(angleJitter_) * faults.jitterAngleDeg;
    // Unbent to the last bit when neither fault is on.
    if (faults.yawDriftDegPerTurn == 0.0f && faults.jitterAngleDeg == 0.0f) return rotation;

    // The heading turns about the world's vertical; the jitter about the camera's own axes.
    const double heading = yawSign_ * turned_ / 360.0 * faults.yawDriftDegPerTurn;
    const Quaternion yaw = Quaternion::AngleAxis(static_cast<float>(heading), Vector3::up);
    return (yaw * rotation * Quaternion::Euler(turn)).normalized();
}

bool TrackingFaults::DropsPlaneUpdate(const device::TrackingFaultValues& faults) {
    if (seed_ != faults.seed) Reseed(faults.seed);
    return drops_.nextUnit() < faults.planeDropShare;
}

}  // namespace platform::ar
