/*
 * Turns the file names directly inside one asset folder into a sorted list of world names.
 */
#include "platform/ar/ShippedWorlds.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/resources/Resources.h"
#include "platform/ar/MeshWorld.h"

namespace platform::ar {

std::vector<std::string> ShippedWorlds() {
    std::vector<std::string> names;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing, so the list comes back empty.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() / "worlds", ec)) {
        const std::string stem = entry.path().stem().string();
        // NAME.sizes.json is the known-sizes file beside a model, not a world.
        if (stem.ends_with(".sizes")) continue;
        if (entry.path().extension() == ".json" || MeshWorld::FormatOf(entry.path()))
            names.push_back("worlds/" + stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform::ar
