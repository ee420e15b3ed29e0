// Any bytes as a recorded camera path: parse() gives a path whose poses and times stay
// finite and in order, whose hand shake takes memory by its poses (the run's memory limit
// catches one that grows with the span) and plays finite poses; or an error naming the
// file and line. It never throws.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ar/HandShake.h"
#include "platform/ar/Trajectory.h"

namespace {

using platform::ar::ArPose;
using platform::ar::Trajectory;

void Require(bool ok) {
    if (!ok) std::abort();
}

bool Finite(const ArPose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z) && std::isfinite(p.rotation.x) &&
           std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w);
}

void CheckPath(const Trajectory& path) {
    Require(!path.samples().empty());
    Require(path.samples().front().time == 0.0);
    double last = 0.0;
    for (const auto& s : path.samples()) {
        Require(s.time >= last && s.time <= Trajectory::kMaxSpan);
        last = s.time;
        Require(Finite(s.pose));
        const auto& q = s.pose.rotation;
        Require(std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) < 1e-3f);
    }
    const double times[] = {-1.0, 0.0, 0.013, path.duration() / 3, path.duration(), 1e7};
    const ArPose anchor{{1, 1.5f, -2}, engine::Quaternion::Euler(10, 200, -5)};
    const Trajectory moved = path.AnchoredAt(anchor);
    for (double t : times) {
        Require(Finite(path.At(t)));
        Require(Finite(moved.At(t)));
    }
    for (std::uint64_t seed : {1u, 99u}) {
        const platform::ar::HandShake shake(path, seed);
        Require(std::isfinite(shake.duration()) && shake.duration() > 0.0);
        for (double t : times) Require(Finite(shake.Apply(anchor, t)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto path = Trajectory::Parse(text, "path.txt", error);
    if (path) {
        CheckPath(*path);
    } else {
        // "path.txt:LINE: reason"
        Require(error.rfind("path.txt:", 0) == 0);
        Require(error.size() > 9 && error[9] >= '1' && error[9] <= '9');
    }
    return 0;
}
