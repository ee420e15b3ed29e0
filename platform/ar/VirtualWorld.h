#pragma once
// VirtualWorld: what the simulated AR engine sees: planes to recognise, feature points,
// solid objects (drawn by the desktop simulator, seen by depth sensing), the phone's start
// pose and an optional tracking noise. Read from a JSON world file (docs/worlds.md) or
// made from a 3D file by MeshWorld; the default world is the asset "worlds/room".
//
// Plain data. Parse() checks every rule below and names the offending field; code that
// builds a world by hand (tests, benchmarks) keeps to the same rules:
// - a plane's polygon has at least three vertices and a non-zero area; a horizontal
//   plane's pose has its y axis straight up or down, a vertical plane's y axis level;
// - a feature point's normal has unit length;
// - a box has positive sizes, a cylinder a positive radius and height.
//
// Any thread; nothing here throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/ar/ArPose.h"
#include "platform/ar/WorldMesh.h"
#include "platform/ar/WorldSolid.h"

namespace platform::ar {

class MeshBvh;

struct WorldPlane {
    std::string name;
    bool vertical = false;
    // The polygon's frame: its y axis is the plane's normal (the side the engine reports
    // as the plane's up).
    ArPose pose;
    // Vertices in the pose's local x, z (Vector2 x = local x, y = local z), in order.
    std::vector<engine::Vector2> polygon;
    // Seconds the plane must be in view before the engine reports it.
    double recognizeAfter = 0.0;
};

struct WorldFeaturePoint {
    engine::Vector3 position;
    // Normal of the surface the point lies on; up when the file gives none.
    engine::Vector3 normal = engine::Vector3::up;
};

// Per-frame jitter of the tracked camera pose: each position axis moves by up to
// `position` metres and the rotation turns by up to `rotation` degrees about each axis,
// drawn from a generator seeded with `seed`.
struct WorldNoise {
    float position = 0.0f;
    float rotation = 0.0f;
    std::uint64_t seed = 0;
};

struct VirtualWorld {
    std::string name;
    ArPose phoneStart;
    std::vector<WorldPlane> planes;
    std::vector<WorldFeaturePoint> featurePoints;
    std::vector<WorldSolid> solids;
    std::optional<WorldNoise> noise;
    // A world read from a 3D file (MeshWorld): its triangles and their hierarchy, shared
    // by the world's copies; null for a JSON world.
    std::shared_ptr<const WorldMesh> mesh;
    std::shared_ptr<const MeshBvh> meshBvh;

    // The world in `json`. On a fault gives nullopt and sets `error` to a message that
    // names the field and index ("planes[2].polygon[1]: expected [x, z], two numbers").
    static std::optional<VirtualWorld> Parse(std::string_view json, std::string& error);
    // The world file of asset `name` ("worlds/room" finds assets/worlds/room.json); a
    // missing asset or a fault in it gives nullopt with `error` starting with the name.
    // Main thread (it reads through engine::Resources).
    static std::optional<VirtualWorld> LoadAsset(std::string_view name, std::string& error);

    static constexpr const char* kDefaultAsset = "worlds/room";

    // What one world may hold: far beyond a furnished room, and small enough that the
    // world and its drawing take tens of megabytes, not gigabytes. parse() refuses more.
    static constexpr std::size_t kMaxPlanes = 1000;
    static constexpr std::size_t kMaxPlaneVertices = 100'000;  // all polygons together
    static constexpr std::size_t kMaxFeaturePoints = 100'000;
    static constexpr std::size_t kMaxSolids = 1000;
};

}  // namespace platform::ar
