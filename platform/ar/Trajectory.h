#pragma once
// Trajectory: a recorded camera path in the engine's world, read from a TUM trajectory
// file: '#' comment lines, then one pose a line, `timestamp tx ty tz qx qy qz qw` (seconds,
// metres, unit quaternion) of the camera's optical centre in a right-handed world whose z
// axis points up; the camera's frame is the optical one (x right, y down, z along the view).
// Each pose is turned into the engine's left-handed axes (+y up; the camera's +y the image's
// top, +z its view), and times count from the first pose.
//
//   std::string error;
//   auto path = Trajectory::Load("assets/trajectories/freiburg1_xyz-groundtruth.txt", error);
//   ArPose p = path->AnchoredAt(phoneStart).At(2.5);
//
// Plain value; any thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/ArPose.h"

namespace platform::ar {

struct TrajectorySample {
    double time = 0.0;  // seconds from the first pose
    ArPose pose;
};

class Trajectory {
public:
    // Bounds that keep every sum and square of a path's poses and times finite: a
    // coordinate's size in metres, and a pose's time after the first in seconds.
    static constexpr double kMaxCoordinate = 1e9;
    static constexpr double kMaxSpan = 1e9;

    // The path in `text`; on a fault gives nullopt and sets `error` to
    // "NAME:LINE: reason". Timestamps must not go back nor run past kMaxSpan; coordinates
    // keep within kMaxCoordinate; a quaternion must have unit length (within 1%; it is
    // normalised); a file needs at least one pose.
    static std::optional<Trajectory> Parse(std::string_view text, std::string_view name,
                                           std::string& error);
    // The file at `path`; one that cannot be read is an error naming it.
    static std::optional<Trajectory> Load(const std::filesystem::path& path, std::string& error);

    // The engine pose of a TUM pose: position (x, y, z) in the z-up world, rotation
    // (x, y, z, w) of the optical frame.
    static ArPose FromTum(double x, double y, double z, double qx, double qy, double qz, double qw);

    const std::vector<TrajectorySample>& samples() const { return samples_; }
    double duration() const { return samples_.back().time; }
    // The pose at `time`, between samples by lerp (position) and slerp (rotation); times
    // before the start or after the end give the first or the last pose.
    ArPose At(double time) const;
    // The same path moved as one rigid body so that its first pose is `anchor`.
    Trajectory AnchoredAt(const ArPose& anchor) const;

private:
    explicit Trajectory(std::vector<TrajectorySample> samples) : samples_(std::move(samples)) {}

    std::vector<TrajectorySample> samples_;  // never empty
};

}  // namespace platform::ar
