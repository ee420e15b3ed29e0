#pragma once
// ObjReader: the triangles and materials of a Wavefront OBJ file with its MTL (diffuse
// colour Kd, dissolve d, texture map_Kd) for MeshWorld, through tinyobjloader. Faces of
// more than three corners become fans from their first corner, as exporters write convex
// faces; lines and points are skipped with one warning. Any thread; never throws.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ar/MeshWorld.h"

namespace platform::ar {

class ObjReader {
public:
    static constexpr int kMaxFaceCorners = 255;

    // Fills `out` from `bytes`; the MTL and pictures it names are read from `folder` (none
    // when it is empty). False with `error` when the file cannot be used.
    static bool Read(std::string_view bytes, const std::filesystem::path& folder,
                     MeshFileContent& out, std::string& error);
};

}  // namespace platform::ar
