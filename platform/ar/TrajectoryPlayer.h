#pragma once
// TrajectoryPlayer: plays a recorded path as the phone's true pose over app time, its first
// pose on a chosen anchor (the phone's pose where the path begins), from a start time on.
// At the end it holds the last pose (Stop) or starts over from the first (Loop).
//
//   TrajectoryPlayer player(*path, world.phoneStart, TrajectoryPlayer::End::Loop, now);
//   ... every frame: state.SetCameraPose(player.At(now)) ...
//
// Plain value; any thread.

#include "platform/ar/ArPose.h"
#include "platform/ar/Trajectory.h"

namespace platform::ar {

class TrajectoryPlayer {
public:
    enum class End { Stop, Loop };

    TrajectoryPlayer(const Trajectory& path, const ArPose& anchor, End end, double startTime);

    // The pose at app time `now`; before the start time, the first pose.
    ArPose At(double now) const;
    // Whether a stopping player has reached its last pose; a looping one never does.
    bool Finished(double now) const;
    double duration() const { return path_.duration(); }

private:
    Trajectory path_;
    End end_;
    double start_;
};

}  // namespace platform::ar
