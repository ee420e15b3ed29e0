#pragma once
// TrackingNoise: the seeded jitter that the simulated engine adds to the tracked camera
// pose, one draw per session frame. The same seed gives the same sequence of poses on
// every run and every machine (its own generator, no standard distribution).
// One per session; main thread.

#include "engine/math/SplitMix64.h"
#include "platform/ar/ArPose.h"
#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

class TrackingNoise {
public:
    explicit TrackingNoise(const WorldNoise& noise);

    // The tracked pose for the true pose `pose`: each position axis moved by up to the
    // position amplitude, the rotation turned by up to the rotation amplitude about each
    // of the camera's own axes.
    ArPose Next(const ArPose& pose);

private:
    // Uniform in [-1, 1).
    float Draw();

    WorldNoise noise_;
    engine::SplitMix64 random_;
};

}  // namespace platform::ar
