#include "platform/ar/HandShake.h"

#include <algorithm>
#include <cmath>

#include "engine/math/SplitMix64.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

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

struct Span {
    std::size_t first, last;  // tremor steps, both included
};

// The steps whose window holds a recorded pose; elsewhere the window lies on one straight
// stretch between two poses, which its mean leaves unchanged, so the tremor there is none.
// At most one window's steps per pose, merged where they overlap.
std::vector<Span> ShakenSteps(const Trajectory& path, std::size_t steps, std::size_t window) {
    std::vector<Span> spans;
    for (const TrajectorySample& s : path.samples()) {
        const double at = s.time * HandShake::kRate;
        const auto last = std::min(static_cast<std::size_t>(std::floor(at)), steps - 1);
        const double from = std::ceil(at) - static_cast<double>(window);
        const std::size_t first = from <= 0.0 ? 0 : static_cast<std::size_t>(from);
        if (first > last) continue;
        if (!spans.empty() && first <= spans.back().last + 1) {
            spans.back().last = std::max(spans.back().last, last);
        } else {
            spans.push_back({first, last});
        }
    }
    return spans;
}

}  // namespace

HandShake::HandShake(const Trajectory& path, std::uint64_t seed) {
    // The path resampled at kRate has one pose per step; each step of the tremor is the
    // middle of a window of 2 * half + 1 of them.
    const auto resampled = static_cast<std::size_t>(std::floor(path.duration() * kRate)) + 1;
    const auto half = static_cast<std::size_t>(kWindow * kRate / 2.0);
    // Only where the whole window fits; a path shorter than one window shakes not at all.
    if (resampled <= 2 * half) {
        steps_ = 1;
        return;
    }
    steps_ = resampled - 2 * half;
    std::vector<ArPose> poses;
    for (const Span& span : ShakenSteps(path, steps_, 2 * half)) {
        // Resampled poses span.first … span.last + 2 * half cover every window of the span.
        poses.clear();
        for (std::size_t i = span.first; i <= span.last + 2 * half; ++i)
            poses.push_back(path.At(static_cast<double>(i) / kRate));
        runs_.push_back({span.first, offsets_.size()});
        for (std::size_t k = 0; k + span.first <= span.last; ++k) {
            const ArPose& middle = poses[k + half];
            const ArPose smooth = Mean(poses, k, k + 2 * half + 1, middle.rotation);
            const Quaternion toLocal = Quaternion::Inverse(smooth.rotation);
            offsets_.push_back({toLocal * (middle.position - smooth.position),
                                (toLocal * middle.rotation).normalized()});
        }
        runEnds_.push_back(offsets_.size());
    }
    engine::SplitMix64 draws(seed);
    start_ = draws.nextUnit() * duration();
}

ArPose HandShake::Step(std::size_t step) const {
    // The last run starting at or before `step`.
    auto run = std::upper_bound(runs_.begin(), runs_.end(), step,
                                [](std::size_t s, const Run& r) { return s < r.firstStep; });
    if (run == runs_.begin()) return {};
    --run;
    const std::size_t index = run->firstOffset + (step - run->firstStep);
    if (index >= runEnds_[static_cast<std::size_t>(run - runs_.begin())]) return {};
    return offsets_[index];
}

ArPose HandShake::At(double now) const {
    const double length = duration();
    double t = std::fmod(start_ + now, length);
    if (t < 0.0) t += length;
    const double index = t * kRate;
    const auto a = static_cast<std::size_t>(index) % steps_;
    const std::size_t b = (a + 1) % steps_;
    const float f = static_cast<float>(index - std::floor(index));
    const ArPose pa = Step(a);
    const ArPose pb = Step(b);
    return {Vector3::LerpUnclamped(pa.position, pb.position, f),
            Quaternion::Slerp(pa.rotation, pb.rotation, f)};
}

ArPose HandShake::Apply(const ArPose& pose, double now) const {
    const ArPose shake = At(now);
    return {pose.position + pose.rotation * shake.position,
            (pose.rotation * shake.rotation).normalized()};
}

}  // namespace platform::ar
