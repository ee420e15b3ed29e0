/*
 * Resamples a recorded path evenly, takes from each pose the mean of the poses around it, and
 * keeps what is left as a looping list of offsets. The constructor does this work once; at() reads
 * the list and blends two neighbours, and apply() composes the result onto the caller's pose.
 * Nothing changes after construction, so equal times give equal shakes.
 */
#include "platform/ar/HandShake.h"

#include <cmath>

#include "engine/math/SplitMix64.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The path resampled at kRate.
std::vector<ArPose> Resample(const Trajectory& path) {
    // The + 1 counts the sample at time 0: a path of 1 s gives 101 poses.
    const auto count = static_cast<std::size_t>(std::floor(path.duration() * HandShake::kRate)) + 1;
    std::vector<ArPose> poses(count);
    for (std::size_t i = 0; i < count; ++i) {
        poses[i] = path.at(static_cast<double>(i) / HandShake::kRate);
    }
    return poses;
}

// The mean pose of poses[from, to): positions averaged, rotations summed on the side of
// `reference` and normalised (close rotations, so this is their mean).
ArPose Mean(const std::vector<ArPose>& poses, std::size_t from, std::size_t to,
            const Quaternion& reference) {
    Vector3 position;
    Quaternion sum{0, 0, 0, 0};
    for (std::size_t i = from; i < to; ++i) {
        position = position + poses[i].position;
        Quaternion q = poses[i].rotation;
        if (Quaternion::Dot(q, reference) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
        sum = {sum.x + q.x, sum.y + q.y, sum.z + q.z, sum.w + q.w};
    }
    return {position / static_cast<float>(to - from), sum.normalized()};
}

}  // namespace

HandShake::HandShake(const Trajectory& path, std::uint64_t seed) {
    const std::vector<ArPose> poses = Resample(path);
    // With these constants half is 5 and the window 11 samples, so those 101 poses leave 91
    // offsets, 0.91 s of tremor.
    const auto half = static_cast<std::size_t>(kWindow * kRate / 2.0);
    // Only where the whole window fits; a path shorter than one window shakes not at all.
    if (poses.size() <= 2 * half) {
        offsets_.push_back({});
        return;
    }
    for (std::size_t i = half; i + half < poses.size(); ++i) {
        const ArPose smooth = Mean(poses, i - half, i + half + 1, poses[i].rotation);
        const Quaternion toLocal = Quaternion::Inverse(smooth.rotation);
        offsets_.push_back({toLocal * (poses[i].position - smooth.position),
                            (toLocal * poses[i].rotation).normalized()});
    }
    engine::SplitMix64 draws(seed);
    // duration() counts offsets_, so the start can be drawn only once the list is filled.
    start_ = draws.nextUnit() * duration();
}

ArPose HandShake::at(double now) const {
    const double length = duration();
    double t = std::fmod(start_ + now, length);
    if (t < 0.0) t += length;
    const double index = t * kRate;
    // The modulo is needed even after fmod: a tiny negative t plus length can round to length
    // itself, which would index one past the end. For b it joins the last offset to the first.
    const auto a = static_cast<std::size_t>(index) % offsets_.size();
    const std::size_t b = (a + 1) % offsets_.size();
    const float f = static_cast<float>(index - std::floor(index));
    return {Vector3::LerpUnclamped(offsets_[a].position, offsets_[b].position, f),
            Quaternion::Slerp(offsets_[a].rotation, offsets_[b].rotation, f)};
}

ArPose HandShake::apply(const ArPose& pose, double now) const {
    const ArPose shake = at(now);
    return {pose.position + pose.rotation * shake.position,
            (pose.rotation * shake.rotation).normalized()};
}

}  // namespace platform::ar
