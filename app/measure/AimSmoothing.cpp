/*
 * Averages a sliding window of hit points, which is emptied by a plane change, by clear and by
 * setting the frame count.
 */
#include "app/measure/AimSmoothing.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace Halvex {

void AimSmoothing::load() {
    setFrames(engine::PlayerPrefs::GetInt(kPrefKey, 0));
}

void AimSmoothing::setFrames(int frames) {
    frames_ = std::clamp(frames, 0, kMaxFrames);
    points_.clear();
}

engine::Vector3 AimSmoothing::add(int planeId, const engine::Vector3& position) {
    // The mean of one point is the point itself, so 0 and 1 both bypass the window.
    if (frames_ <= 1) return position;
    if (planeId != planeId_) points_.clear();
    planeId_ = planeId;
    points_.push_back(position);
    while (static_cast<int>(points_.size()) > frames_) points_.pop_front();
    engine::Vector3 sum;
    for (const engine::Vector3& p : points_) sum += p;
    return sum / static_cast<float>(points_.size());
}

}  // namespace Halvex
