#pragma once
// PhoneMotion: where the host puts the phone each frame: the pose a script set, with a
// hand's tremor on top when one is chosen, or a recorded path being played. Setting a pose
// ends a path that is playing. Main thread.

#include <optional>

#include "platform/ar/ArPose.h"
#include "platform/ar/HandShake.h"
#include "platform/ar/TrajectoryPlayer.h"

namespace hosts {

class PhoneMotion {
public:
    explicit PhoneMotion(const platform::ar::ArPose& start) : base_(start) {}

    void SetPose(const platform::ar::ArPose& pose);
    // The pose last set (without tremor), or where the path being played is now.
    const platform::ar::ArPose& pose() const { return base_; }
    void Play(const platform::ar::TrajectoryPlayer& player) { player_ = player; }
    void StopPlaying() { player_.reset(); }
    void Shake(std::optional<platform::ar::HandShake> shake) { shake_ = std::move(shake); }
    // Whether anything moves the phone between the script's lines.
    bool moving() const { return player_ || shake_; }
    // The phone's true pose at app time `now`.
    platform::ar::ArPose PoseAt(double now);

private:
    platform::ar::ArPose base_;
    std::optional<platform::ar::TrajectoryPlayer> player_;
    std::optional<platform::ar::HandShake> shake_;
};

}  // namespace hosts
