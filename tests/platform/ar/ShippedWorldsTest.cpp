#include "platform/ar/ShippedWorlds.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"

namespace platform::ar {
namespace {

// Every kind of world file counts; a model's sizes file and other files do not.
TEST(ShippedWorlds, NamesEveryWorldFileAndNoSizesFile) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("shipped-worlds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "worlds");
    for (const char* file :
         {"room.json", "office.glb", "scan.gltf", "loft.obj", "office.sizes.json", "notes.txt"})
        std::ofstream(root / "worlds" / file) << "x";
    const std::filesystem::path before = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    const std::vector<std::string> names = ShippedWorlds();
    engine::Resources::SetRoot(before);
    std::filesystem::remove_all(root);
    EXPECT_EQ(names, (std::vector<std::string>{"worlds/loft", "worlds/office", "worlds/room",
                                               "worlds/scan"}));
}

}  // namespace
}  // namespace platform::ar
