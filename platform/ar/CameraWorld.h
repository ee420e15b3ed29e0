#pragma once
// The virtual world as the phone's camera sees it: its solids and planes (feature points are
// not seen by a camera) as meshes with the surface each is made of. In a furnished world the
// planes lie on the solids' faces; only a plane that no solid carries is kept. A 3D file's
// mesh is drawn with its triangles merged wherever that moves its surface by under 1 mm.

#include <string_view>

#include "engine/render/CameraImage.h"
#include "platform/ar/VirtualWorld.h"

namespace platform::ar {

engine::CameraWorld BuildCameraWorld(const VirtualWorld& world);

// The surface a solid is made of, by its name ("floor", "back wall", "table top", "box",
// "stool"); plaster for anything else.
engine::Surface SurfaceForName(std::string_view name);

}  // namespace platform::ar
