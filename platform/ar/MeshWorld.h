#pragma once
// MeshWorld: a virtual world made from a 3D file (glTF 2.0 as .gltf or .glb, Wavefront OBJ
// with its MTL) instead of a JSON world: the file's triangles, drawn as the camera image
// and met by hit tests through a MeshBvh, with the planes PlaneFinder finds in them and
// the phone's start from a node named `phone` or from the model's planes (docs/worlds.md).
//
// Files are read in metres, right-handed with +y up (glTF's axes; OBJ files are taken the
// same way), and turned into the engine's left-handed axes by mirroring z. A file that
// cannot be used gives nullopt and an error naming the file and what is wrong; what can be
// drawn without (a missing texture, lines and points) gives one warning each and the rest
// of the world. Nothing here throws, whatever the bytes. Any thread.
//
//   std::string error; std::vector<std::string> warnings;
//   auto world = platform::ar::MeshWorld::Load("scan.glb", error, warnings);

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/ArPose.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/ar/WorldMesh.h"

namespace platform::ar {

enum class MeshFormat { Gltf, Glb, Obj };

// What a reader makes of a file, before the planes are found.
struct MeshFileContent {
    WorldMesh mesh;
    std::optional<ArPose> phone;
    std::vector<std::string> warnings;
};

class MeshWorld {
public:
    static constexpr std::size_t kMaxTriangles = 2'000'000;
    static constexpr double kMaxCoordinate = 10'000.0;  // metres from the origin, each axis
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;
    static constexpr float kEyeHeight = 1.5f;  // the default start above the floor

    // The extensions of the files it reads, in lower case.
    static constexpr const char* kExtensions[] = {".glb", ".gltf", ".obj"};
    // The format a path's extension names (one of kExtensions, in any case), if any.
    static std::optional<MeshFormat> FormatOf(const std::filesystem::path& path);

    // The world in the file at `path`; its textures, buffers and MTL are read beside it.
    static std::optional<VirtualWorld> Load(const std::filesystem::path& path, std::string& error,
                                            std::vector<std::string>& warnings);
    // The world in `bytes`; files it names are read from `folder`, or not at all when
    // `folder` is empty (they count as missing). `error` does not name a file.
    static std::optional<VirtualWorld> FromBytes(std::string_view bytes, MeshFormat format,
                                                 const std::filesystem::path& folder,
                                                 std::string& error,
                                                 std::vector<std::string>& warnings);
    // Checks the content, finds its planes, builds its hierarchy and places the phone.
    static std::optional<VirtualWorld> Finish(MeshFileContent content, std::string name,
                                              std::string& error,
                                              std::vector<std::string>& warnings);
    // Where the phone starts in a world with these planes and no `phone` node.
    static ArPose DefaultPhone(const std::vector<WorldPlane>& planes, const WorldMesh& mesh);

    // The bytes of the file `name` (relative to `folder`) that a model refers to: a regular
    // file of at most kMaxFileBytes, or nullopt with `why`. Nothing is read when `folder` is
    // empty.
    static std::optional<std::string> ReadBeside(const std::filesystem::path& folder,
                                                 const std::string& name, std::string& why);
};

// A point or direction of a file (right-handed, +y up) in the engine's axes, and back.
inline engine::Vector3 FromFileAxes(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(-z)};
}

}  // namespace platform::ar
