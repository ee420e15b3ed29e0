#pragma once
// HandShake: a real hand's tremor taken from a recorded path: the path minus its low-pass
// (a centred moving average over kWindow seconds), kept in the camera's own frame, so that
// it can ride on any pose a script sets. The seed chooses where in the recording the tremor
// starts; it runs on with app time and wraps around at the end. Memory follows the
// recording's poses, not its span: a pause between two poses, however long, shakes not at
// all and keeps nothing.
//
//   HandShake shake(*path, seed);
//   ArPose shaken = shake.Apply(scriptedPose, now);
//
// Plain value; any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ar/ArPose.h"
#include "platform/ar/Trajectory.h"

namespace platform::ar {

class HandShake {
public:
    static constexpr double kRate = 100.0;  // samples a second of the tremor
    static constexpr double kWindow = 0.1;  // seconds of the low-pass's moving average

    HandShake(const Trajectory& path, std::uint64_t seed);

    // `pose` moved and turned by the tremor at app time `now`.
    ArPose Apply(const ArPose& pose, double now) const;
    // The tremor at `now` as an offset in the camera's frame and a turn after its rotation.
    ArPose At(double now) const;
    // Seconds of tremor before it wraps around.
    double duration() const { return static_cast<double>(steps_) / kRate; }

private:
    // Steps of the tremor that shake, from firstStep on, kept from offsets_[firstOffset].
    struct Run {
        std::size_t firstStep;
        std::size_t firstOffset;
    };

    // The tremor at one step, 1/kRate s apart: none outside the runs.
    ArPose Step(std::size_t step) const;

    std::size_t steps_ = 1;             // steps before the tremor wraps around
    std::vector<Run> runs_;             // in order of their steps
    std::vector<std::size_t> runEnds_;  // per run, the end of its offsets
    std::vector<ArPose> offsets_;
    double start_ = 0.0;  // seconds into the tremor at app time 0
};

}  // namespace platform::ar
