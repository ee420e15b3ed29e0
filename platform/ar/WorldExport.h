#pragma once
// WorldExport: any virtual world as a binary glTF 2.0 file (.glb), so that a room can be
// opened in Blender or loaded back as a world: a JSON world's solids (and the planes no
// solid carries) as meshes in their colours, a 3D file's triangles with their materials
// and pictures, and the phone's start as a camera node named `phone`. Axes are turned
// back into glTF's (right-handed, +y up, z mirrored). Any thread.

#include <optional>
#include <string>

#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

class WorldExport {
public:
    // The .glb bytes, or nullopt with `error`.
    static std::optional<std::string> ToGlb(const VirtualWorld& world, std::string& error);
};

}  // namespace platform::ar
