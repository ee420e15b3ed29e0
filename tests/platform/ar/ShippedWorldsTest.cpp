#include "platform/ar/ShippedWorlds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace platform::ar {
namespace {

// Every kind of world file counts; a model's sizes file and other files do not.
TEST(ShippedWorlds, NamesEveryWorldFileAndNoSizesFile) {
    const testsupport::TempDir scratch("shipped-worlds");
    const std::filesystem::path root = scratch.path();
    std::filesystem::create_directories(root / "worlds");
    for (const char* file :
         {"room.json", "office.glb", "scan.gltf", "loft.obj", "office.sizes.json", "notes.txt"})
        std::ofstream(root / "worlds" / file) << "x";
    // The resource root is shared by the whole process, so it is put back before the check and
    // later tests find their own assets.
    const std::filesystem::path before = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    const std::vector<std::string> names = ShippedWorlds();
    engine::Resources::SetRoot(before);
    // Names lose their extension and come sorted, whatever order the files were made in.
    EXPECT_EQ(names, (std::vector<std::string>{"worlds/loft", "worlds/office", "worlds/room",
                                               "worlds/scan"}));
}

}  // namespace
}  // namespace platform::ar
