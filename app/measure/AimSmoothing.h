#pragma once
// AimSmoothing: the optional end-point smoothing of the reticle: the mean of the last
// `frames` hit points on one plane, so that a shaking hand sets steadier points. Off (0
// frames) the point is the hit itself. The count comes from the preference
// "AIM_SMOOTHING_FRAMES" (0 to kMaxFrames, default 0). Main thread.

#include <deque>

#include "engine/math/Vector3.h"

namespace Halvex {

class AimSmoothing {
public:
    static constexpr int kMaxFrames = 60;
    static inline const char* const kPrefKey = "AIM_SMOOTHING_FRAMES";

    // Reads the frame count from the preferences.
    void load();
    void setFrames(int frames);
    int frames() const { return frames_; }
    // The point to use for this frame's hit `position` on plane `planeId`; a hit on another
    // plane starts over.
    engine::Vector3 add(int planeId, const engine::Vector3& position);
    // Forgets the points seen (no hit this frame).
    void clear() { points_.clear(); }

private:
    int frames_ = 0;
    int planeId_ = 0;
    std::deque<engine::Vector3> points_;
};

}  // namespace Halvex
