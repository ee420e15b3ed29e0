/*
 * Maps app time to time along a path that the constructor has already moved onto its anchor, then
 * looks the pose up there.
 */
#include "platform/ar/TrajectoryPlayer.h"

#include <cmath>

namespace platform::ar {

TrajectoryPlayer::TrajectoryPlayer(const Trajectory& path, const ArPose& anchor, End end,
                                   double startTime)
    : path_(path.AnchoredAt(anchor)), end_(end), start_(startTime) {}

ArPose TrajectoryPlayer::At(double now) const {
    double t = now - start_;
    const double length = path_.duration();
    // A length of 0 would make fmod give NaN. With length 4, t = 9 plays 1.
    if (end_ == End::Loop && length > 0.0 && t > length) t = std::fmod(t, length);
    return path_.At(t);
}

bool TrajectoryPlayer::Finished(double now) const {
    return end_ == End::Stop && now - start_ >= path_.duration();
}

}  // namespace platform::ar
