// Any bytes as a virtual world file: parse() gives a world that keeps the rules the AR
// stand-in relies on, or an error naming the field; it never throws.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ar/VirtualWorld.h"

namespace {

// Aborts rather than asserts, so a broken rule stops the fuzzer on the input at hand even in
// builds that define NDEBUG.
void Require(bool ok) {
    if (!ok) std::abort();
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckWorld(const platform::ar::VirtualWorld& world) {
    using platform::ar::VirtualWorld;
    Require(world.planes.size() <= VirtualWorld::kMaxPlanes);
    Require(world.featurePoints.size() <= VirtualWorld::kMaxFeaturePoints);
    Require(world.solids.size() <= VirtualWorld::kMaxSolids);
    std::size_t vertices = 0;
    // Summed over all planes first, because the vertex limit holds for the whole world and not for
    // one plane.
    for (const auto& plane : world.planes) vertices += plane.polygon.size();
    Require(vertices <= VirtualWorld::kMaxPlaneVertices);
    Require(Finite(world.phoneStart.position));
    for (const auto& plane : world.planes) {
        Require(plane.polygon.size() >= 3);
        Require(Finite(plane.pose.position));
        Require(std::isfinite(plane.recognizeAfter));
        for (const auto& vertex : plane.polygon) {
            Require(std::isfinite(vertex.x) && std::isfinite(vertex.y));
        }
    }
    for (const auto& point : world.featurePoints) {
        Require(Finite(point.position));
        // A length of 1.0005 passes and 1.002 fails. A NaN length fails too, since comparisons
        // with NaN are false, so the normal needs no separate Finite check.
        Require(std::fabs(point.normal.magnitude() - 1.0f) < 1e-3f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its own length: the fuzzer's bytes have no terminating zero and may hold
    // zeros inside.
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto world = platform::ar::VirtualWorld::Parse(json, error);
    if (world) {
        CheckWorld(*world);
    } else {
        Require(!error.empty());
    }
    return 0;
}
