#pragma once
// GltfReader: the triangles, materials, textures and `phone` node of a glTF 2.0 file
// (JSON .gltf or binary .glb) for MeshWorld, through tinygltf. Node transforms are applied
// and the axes turned into the engine's; triangle strips and fans become triangles, points
// and lines are skipped with one warning. Any thread; never throws.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ar/MeshWorld.h"

namespace platform::ar {

class GltfReader {
public:
    // Fills `out` from `bytes`; buffers and pictures the file names are read from `folder`
    // (none when it is empty). False with `error` when the file cannot be used.
    static bool Read(std::string_view bytes, bool binary, const std::filesystem::path& folder,
                     MeshFileContent& out, std::string& error);
};

}  // namespace platform::ar
