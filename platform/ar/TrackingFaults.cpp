#include "platform/ar/TrackingFaults.h"

#include <cmath>

namespace platform::ar {

using engine::Vector3;

void TrackingFaults::reseed(int seed) {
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
    // Separate streams, so that one fault's draws do not move another's.
    jitter_ = engine::SplitMix64(static_cast<std::uint64_t>(seed) ^ 0x6A09E667F3BCC908ull);
    drops_ = engine::SplitMix64(static_cast<std::uint64_t>(seed) ^ 0xBB67AE8584CAA73Bull);
}

ArPose TrackingFaults::track(const ArPose& pose, double now,
                             const device::TrackingFaultValues& faults) {
    if (seed_ != faults.seed) reseed(faults.seed);
    if (!origin_) {
        origin_ = pose.position;
        last_ = pose.position;
    }
    travelled_ += (pose.position - last_).magnitude();
    last_ = pose.position;

    ArPose tracked = pose;
    const Vector3 fromOrigin = pose.position - *origin_;
    tracked.position = *origin_ + fromOrigin * (1.0f + faults.scalePercent / 100.0f);
    tracked.position +=
        driftDirection_ * static_cast<float>(travelled_ * faults.driftCmPerMetre / 100.0);
    if (faults.jumpAt && now >= *faults.jumpAt) {
        tracked.position += jumpDirection_ * (faults.jumpCm / 100.0f);
    }
    // Drawn every update, so that the sequence does not hang on when jitter is switched on.
    const float j = faults.jitterMm / 1000.0f;
    float d[3];
    for (float& value : d) value = static_cast<float>(jitter_.nextUnit() * 2.0 - 1.0);
    tracked.position += Vector3(d[0] * j, d[1] * j, d[2] * j);
    return tracked;
}

bool TrackingFaults::dropsPlaneUpdate(const device::TrackingFaultValues& faults) {
    if (seed_ != faults.seed) reseed(faults.seed);
    return drops_.nextUnit() < faults.planeDropShare;
}

}  // namespace platform::ar
