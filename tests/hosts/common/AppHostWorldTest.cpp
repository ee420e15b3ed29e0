#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "hosts/common/AppHost.h"
#include "tests/support/TempDir.h"

namespace {

// A world file past a limit is refused with the file, the field and the limit named.
TEST(AppHostWorld, WorldFileOverALimitNamesTheFileAndTheLimit) {
    testsupport::TempDir dir("world-limit");
    const std::string file = (dir.path() / "crowded.json").string();
    {
        std::ofstream out(file);
        out << R"({"phone": {"position": [0, 1.5, 0]}, "solids": [)";
        for (int i = 0; i <= 1000; ++i) {
            out << (i ? "," : "")
                << R"({"shape": "cylinder", "center": [0, 0, 0], "radius": 1, "height": 1})";
        }
        out << "]}";
    }
    std::string error;
    EXPECT_FALSE(hosts::AppHost::LoadWorld(file, error));
    EXPECT_EQ(error, "world file '" + file + "': solids: 1001 solids; a world holds at most 1000");
}

}  // namespace
