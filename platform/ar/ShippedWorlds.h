#pragma once
// The worlds among the packaged assets, by the names `--world` takes.

#include <string>
#include <vector>

namespace platform::ar {

// "worlds/NAME" for every world file (JSON, glTF, GLB, OBJ) under the assets' worlds/
// folder, sorted; the known-sizes files beside the models are left out.
std::vector<std::string> ShippedWorlds();

}  // namespace platform::ar
