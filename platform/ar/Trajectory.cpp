/*
 * Reads a TUM camera recording into engine poses and answers where the camera is at a given time.
 * Text goes line by line through word splitting, number checks and a change of axes; the first
 * fault ends the parse and is reported with its line number. The resulting samples are in time
 * order, start at time 0 and number at least one, and the lookup by time rests on all three.
 * Re-anchoring works on a copy, so the original path stays as it was.
 */
#include "platform/ar/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/FileBytes.h"
#include "engine/text/Parse.h"

namespace platform::ar {
namespace {

using engine::Quaternion;
using engine::Vector3;

struct Vec {
    double x, y, z;
};

// The rotation of unit quaternion q applied to v, in doubles.
Vec Rotate(double qx, double qy, double qz, double qw, Vec v) {
    // t = 2 (q × v), and the result is v + w t + q × t. This form holds for a unit quaternion and
    // needs no matrix.
    const double tx = 2.0 * (qy * v.z - qz * v.y);
    const double ty = 2.0 * (qz * v.x - qx * v.z);
    const double tz = 2.0 * (qx * v.y - qy * v.x);
    return {v.x + qw * tx + (qy * tz - qz * ty), v.y + qw * ty + (qz * tx - qx * tz),
            v.z + qw * tz + (qx * ty - qy * tx)};
}

// The z-up right-handed world into the engine's: swapping y and z also flips handedness.
Vector3 ToEngine(Vec v) {
    // (1, 2, 3) with z up becomes (1, 3, 2) with y up.
    return {static_cast<float>(v.x), static_cast<float>(v.z), static_cast<float>(v.y)};
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// One pose line into its eight numbers; empty `reason` on success.
std::string ReadNumbers(std::string_view line, double (&v)[8]) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 8) {
        return "expected 8 numbers (timestamp tx ty tz qx qy qz qw), found " +
               std::to_string(words.size()) + " words";
    }
    static const char* const kNames[] = {"timestamp", "tx", "ty", "tz", "qx", "qy", "qz", "qw"};
    for (int i = 0; i < 8; ++i) {
        // The finite check keeps infinities and NaN out of the comparisons below, which a NaN
        // would pass.
        if (!engine::TryParseDouble(words[i], v[i]) || !std::isfinite(v[i])) {
            return std::string(kNames[i]) + ": '" + std::string(words[i]) + "' is not a number";
        }
    }
    // Just tx, ty and tz: the stamp is bounded by kMaxSpan and the quaternion by its length, both
    // in Parse().
    for (int i = 1; i < 4; ++i) {
        if (std::fabs(v[i]) > Trajectory::kMaxCoordinate) {
            return std::string(kNames[i]) + ": '" + std::string(words[i]) +
                   "' is farther than 1000000000 m";
        }
    }
    return {};
}

}  // namespace

ArPose Trajectory::FromTum(double x, double y, double z, double qx, double qy, double qz,
                           double qw) {
    // The camera's optical axes in the z-up world; the engine camera's up is the image's top,
    // that is optical -y.
    const Vector3 right = ToEngine(Rotate(qx, qy, qz, qw, {1, 0, 0}));
    const Vector3 up = ToEngine(Rotate(qx, qy, qz, qw, {0, -1, 0}));
    const Vector3 forward = ToEngine(Rotate(qx, qy, qz, qw, {0, 0, 1}));
    // With the identity quaternion this gives right (1, 0, 0), up (0, 0, -1) and forward (0, 1,
    // 0): the camera looks straight up.
    return {ToEngine({x, y, z}), Quaternion::FromBasis(right, up, forward).normalized()};
}

std::optional<Trajectory> Trajectory::Parse(std::string_view text, std::string_view name,
                                            std::string& error) {
    std::vector<TrajectorySample> samples;
    double firstStamp = 0.0;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) {
        error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    std::size_t pos = 0;
    // `<=` gives an empty text one pass, and a text ending in a newline one extra empty line.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        double v[8];
        if (std::string reason = ReadNumbers(line, v); !reason.empty()) return fail(reason);
        const double norm = std::sqrt(v[4] * v[4] + v[5] * v[5] + v[6] * v[6] + v[7] * v[7]);
        // Refuses a zero quaternion too, so the divisions by `norm` below cannot divide by zero.
        if (std::fabs(norm - 1.0) > 0.01) {
            return fail("the quaternion's length is " + std::to_string(norm) + ", not 1");
        }
        // Stamps 100.0 and 102.5 become times 0 and 2.5.
        if (samples.empty()) firstStamp = v[0];
        const double time = v[0] - firstStamp;
        // Recordings round their stamps, so two poses may share one; going back is a fault.
        if (!samples.empty() && time < samples.back().time) {
            return fail("the timestamp goes back");
        }
        // The negated form also refuses a difference that overflowed.
        if (!(time <= kMaxSpan))
            return fail("the timestamp is more than 1000000000 s after the first");
        samples.push_back(
            {time, FromTum(v[1], v[2], v[3], v[4] / norm, v[5] / norm, v[6] / norm, v[7] / norm)});
    }
    if (samples.empty()) {
        lineNumber = std::max(1, lineNumber - 1);
        return fail("no poses");
    }
    return Trajectory(std::move(samples));
}

std::optional<Trajectory> Trajectory::Load(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = engine::ReadFileBytes(path);
    if (!text) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, path.string(), error);
}

ArPose Trajectory::At(double time) const {
    if (time <= samples_.front().time) return samples_.front().pose;
    if (time >= samples_.back().time) return samples_.back().pose;
    // The returns above leave a time strictly between first and last, so `next` is neither begin
    // nor end. With stamps 0, 1, 1, 2 and time 1, b is the sample at 2 and a the second one at 1;
    // a.time <= time < b.time keeps the division below from a zero gap.
    auto next = std::upper_bound(samples_.begin(), samples_.end(), time,
                                 [](double t, const TrajectorySample& s) { return t < s.time; });
    const TrajectorySample& b = *next;
    const TrajectorySample& a = *(next - 1);
    const float t = static_cast<float>((time - a.time) / (b.time - a.time));
    return {Vector3::LerpUnclamped(a.pose.position, b.pose.position, t),
            Quaternion::Slerp(a.pose.rotation, b.pose.rotation, t)};
}

Trajectory Trajectory::AnchoredAt(const ArPose& anchor) const {
    const ArPose& first = samples_.front().pose;
    // The turn that takes the first rotation to the anchor's. Applied from the left, about the
    // first position, it leaves the distances between poses unchanged.
    const Quaternion turn = (anchor.rotation * Quaternion::Inverse(first.rotation)).normalized();
    // `first` refers to samples_, so overwriting the copy's first pose leaves it intact.
    std::vector<TrajectorySample> moved = samples_;
    for (TrajectorySample& s : moved) {
        s.pose.position = anchor.position + turn * (s.pose.position - first.position);
        s.pose.rotation = (turn * s.pose.rotation).normalized();
    }
    return Trajectory(std::move(moved));
}

}  // namespace platform::ar
