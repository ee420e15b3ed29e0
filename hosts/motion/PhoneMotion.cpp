#include "hosts/motion/PhoneMotion.h"

namespace hosts {

void PhoneMotion::SetPose(const platform::ar::ArPose& pose) {
    base_ = pose;
    player_.reset();
}

platform::ar::ArPose PhoneMotion::PoseAt(double now) {
    // A played path is the hand itself; the tremor rides only on scripted poses.
    if (player_) {
        base_ = player_->At(now);
        return base_;
    }
    return shake_ ? shake_->Apply(base_, now) : base_;
}

}  // namespace hosts
