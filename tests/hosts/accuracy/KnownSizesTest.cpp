/*
 * Checks that sizes listed beside a 3D file become accuracy cases and that measuring them gives
 * the listed values. The tests write room files and a sizes file into a temporary folder,
 * KnownSizes::Cases pairs them and works out the true values, and Measure returns what the app
 * reads. Further tests compare an exported room with its JSON source and check the errors for
 * sizes files that cannot be used.
 */
#include "hosts/accuracy/KnownSizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/log/Log.h"
#include "hosts/accuracy/AccuracyRun.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/ar/WorldExport.h"
#include "tests/support/MeshFiles.h"
#include "tests/support/TempDir.h"

namespace accuracy {
namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // caller reads it. Writing to the same path again replaces the old content.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string RoomGlb(const char* json) {
    std::string error;
    const auto world = platform::ar::VirtualWorld::Parse(json, error);
    // This is an EXPECT because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(world) << error;
    return *platform::ar::WorldExport::ToGlb(*world, error);
}

// The table's short edge, its height and its top, 5 cm inside its edges, in the files' axes
// (the engine's z mirrored).
const char* kTableSizes = R"({
  "lengths": [{"name": "short edge", "from": [0.55, 0.75, -0.25], "to": [0.55, 0.75, -0.75]}],
  "heights": [{"name": "table height", "from": [0, 0, -0.15], "to": [0, 0.75, -0.25]}],
  "areas": [{"name": "table top", "corners": [[-0.55, 0.75, -0.25], [0.55, 0.75, -0.25],
                                               [0.55, 0.75, -0.75], [-0.55, 0.75, -0.75]]}]
})";

class KnownSizesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    testsupport::TempDir dir_{"sizes"};
};

TEST_F(KnownSizesTest, MeasuresATablesSizesInGltfAndObjFilesThroughTheAppsScreens) {
    Write(dir_.path() / "table.glb", RoomGlb(testsupport::kTableRoomJson));
    Write(dir_.path() / "table.obj", testsupport::TableRoomObj());
    // One sizes file serves both tables: it is found by the name they share before the extension.
    Write(dir_.path() / "table.sizes.json", kTableSizes);
    struct Expected {
        double truth;
        double tolerance;  // SI
    };
    // In the order lengths, heights, areas. The height runs from (0, 0, -0.15) to (0, 0.75,
    // -0.25), so its truth is the slanted distance, about 0.7566, not 0.75. The area is 1.1 x 0.5
    // = 0.55, with a tolerance of 1 %.
    const Expected expected[] = {{0.50, 0.002}, {std::hypot(0.75, 0.10), 0.002}, {0.55, 0.0055}};
    for (const char* file : {"table.glb", "table.obj"}) {
        SCOPED_TRACE(file);
        std::string error;
        const auto cases = KnownSizes::Cases((dir_.path() / file).string(), error);
        ASSERT_TRUE(cases) << error;
        // The loop pairs cases with expected values by index, so a different count has to stop the
        // test here.
        ASSERT_EQ(cases->size(), std::size(expected));
        for (std::size_t i = 0; i < cases->size(); ++i) {
            const AccuracyCase& c = (*cases)[i];
            SCOPED_TRACE(c.what);
            // The truth is plain arithmetic on the listed points and must match closely; the
            // measured value gets the wider tolerance.
            EXPECT_NEAR(c.truth, expected[i].truth, 1e-6);
            const Measurement m = Measure(c, {}, dir_.path() / "run");
            ASSERT_TRUE(m.value) << m.error;
            EXPECT_NEAR(*m.value, c.truth, expected[i].tolerance);
        }
    }
}

TEST_F(KnownSizesTest, TheExportedRoomMeasuresAsTheJsonRoomDoes) {
    std::string error;
    const auto room =
        platform::ar::VirtualWorld::LoadAsset(platform::ar::VirtualWorld::kDefaultAsset, error);
    ASSERT_TRUE(room) << error;
    Write(dir_.path() / "room.glb", *platform::ar::WorldExport::ToGlb(*room, error));
    // A copy, since the world is replaced below. The first measurement has to come before that,
    // while the case still names its own world.
    for (AccuracyCase c : AccuracyCases()) {
        SCOPED_TRACE(c.name);
        const Measurement json = Measure(c, {}, dir_.path() / "run");
        c.world = (dir_.path() / "room.glb").string();
        const Measurement glb = Measure(c, {}, dir_.path() / "run");
        // The tolerance is relative: a truth of 2 allows a difference of 0.0002.
        ASSERT_TRUE(json.value && glb.value) << json.error << glb.error;
        // The labels show a tenth of a millimetre (or of a square centimetre).
        EXPECT_NEAR(*glb.value, *json.value, c.truth * 1e-4) << c.what;
    }
}

TEST_F(KnownSizesTest, RefusesASizesFileItCannotMeasure) {
    Write(dir_.path() / "table.glb", RoomGlb(testsupport::kTableRoomJson));
    struct Case {
        const char* sizes;
        const char* error;
    };
    // The cases go from wrong JSON, through missing or short fields, to sizes that are well formed
    // but impossible. The point at height 1.1 hangs above the table, and its z of -0.5 is reported
    // as 0.5 because the message uses the engine's axes.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{}", "names no lengths, heights, areas, circles or boxes"},
        {R"({"lengths": [{"from": [0, 0.75, -0.5]}]})", "lengths[0]: expected {\"name\""},
        {R"({"lengths": [{"from": [0, 0.75, -0.5], "to": [0, 0.75]}]})",
         "lengths[0].to: expected [x, y, z]"},
        {R"({"lengths": [{"from": [0, 0.75, -0.5], "to": [0, 1.1, -0.5]}]})",
         "lengths[0]: no plane holds the point (0 1.1 0.5)"},
        {R"({"circles": [{"center": [0, 0.75, -0.5], "radius": -1}]})",
         "circles[0].radius: expected a size above 0"},
    };
    const std::filesystem::path sizes = dir_.path() / "table.sizes.json";
    for (const Case& c : cases) {
        Write(sizes, c.sizes);
        std::string error;
        EXPECT_FALSE(KnownSizes::Cases((dir_.path() / "table.glb").string(), error)) << c.sizes;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Cases is given only the model's path, so the error must name the sizes file for the user
        // to know which one to correct.
        EXPECT_NE(error.find(sizes.string()), std::string::npos) << error;
    }
    // With the model still in place, a missing sizes file must be an error and not an empty list
    // of cases.
    std::filesystem::remove(sizes);
    std::string error;
    EXPECT_FALSE(KnownSizes::Cases((dir_.path() / "table.glb").string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace accuracy
