#pragma once
// KnownSizes: the true sizes of things in a world, from the small JSON file beside it
// (NAME.sizes.json beside NAME.glb, NAME.gltf, NAME.obj or NAME.json; its format in
// docs/worlds.md), as accuracy cases that measure them through the app's screens in that
// world: point-to-point lengths and heights, areas, circles and boxes.
//
// Each case's script first shows the phone every plane its points lie on for as long as
// the plane needs to be recognised, then aims from half a metre back towards the world's
// phone start and 0.45 m above each point (turning round it, or higher, where the model
// stands between). Main thread (it loads the world).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/accuracy/AccuracyCase.h"

namespace accuracy {

class KnownSizes {
public:
    // The sizes file beside a world file or asset name.
    static std::filesystem::path FileFor(const std::string& world);
    // The cases of `world` (a world file or asset name, as --world takes it), or nullopt
    // with `error` naming the file and the entry at fault.
    static std::optional<std::vector<AccuracyCase>> Cases(const std::string& world,
                                                          std::string& error);
    // The shipped worlds that have a sizes file, as asset names ("worlds/office").
    static std::vector<std::string> ShippedWorlds();
};

}  // namespace accuracy
