/*
 * Feeds JSON texts to the world parser and checks both what it builds and how it refuses. Small
 * helpers assemble the texts: one splices a plane or further fields into a valid world, the other
 * repeats an item to reach a size limit. Refusals are judged by their message, which must lead
 * with the path of the faulty field, array index included. Valid input is judged by the values and
 * defaults in the resulting world, and an asset that does not exist must be named in the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/ar/VirtualWorld.h"

namespace platform::ar {
namespace {

// A valid world with one of each thing, into which a case splices one fault.
std::string WorldWith(const std::string& plane, const std::string& rest = "") {
    // The fixed plane takes index 0, so a spliced plane is planes[1] in every message. The text in
    // `rest` lands after the array's closing bracket and has to bring its own leading comma.
    return R"({"phone": {"position": [0, 1.5, 0]}, "planes": [
        {"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
         "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": 1}, )" +
           plane + "]" + rest + "}";
}

// Fills the plane's place when the fault under test lies elsewhere in the world, and is also the
// item repeated to reach the limit on planes.
const std::string kGoodPlane = R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
    "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": 1})";

TEST(VirtualWorld, FaultsNameTheFieldAndIndex) {
    struct Case {
        // Owns its text, because WorldWith returns a temporary that a plain pointer would outlive.
        std::string json;
        const char* error;
    };
    // Some cases also fix which fault is told first. The plane with recogniseAfter has an unknown
    // field and lacks recognizeAfter, and the unknown field must win, since it shows the
    // misspelling. Range faults have two messages: 1e400 exceeds a double and is not finite, while
    // 1e39 fits a double but exceeds a float's largest value, about 3.4e38.
    const Case kCases[] = {
        {"", "not valid JSON"},
        {R"({"phone": )", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"planes": []})", "phone: missing"},
        {R"({"phone": {"position": [0, 1]}})", "phone.position: expected [x, y, z], three numbers"},
        {R"({"phone": {"position": [0, 1, 0], "rotation": [0, 0, 0], "lookAt": [0, 0, 1]}})",
         "phone: give rotation or lookAt, not both"},
        {R"({"phone": {"position": [0, 1, 0], "lookAt": [0, 1, 0]}})",
         "phone.lookAt: the point to look at is the position itself"},
        {R"({"phone": {"position": [0, 1, 0]}, "plane": []})",
         "plane: unknown field; expected one of name, phone, noise, planes, featurePoints, solids"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, "a"]], "recognizeAfter": 1})"),
         "planes[1].polygon[2]: expected [x, z], two numbers"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0]], "recognizeAfter": 1})"),
         "planes[1].polygon: a polygon needs at least three vertices"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [2, 0]], "recognizeAfter": 1})"),
         "planes[1].polygon: the polygon has no area"},
        {WorldWith(R"({"orientation": "diagonal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": 1})"),
         "planes[1].orientation: expected horizontal or vertical"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0],
            "rotation": [-90, 0, 0]}, "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": 1})"),
         "planes[1].pose: a horizontal plane's y axis (its normal) must point straight up or down"},
        {WorldWith(R"({"orientation": "vertical", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": 1})"),
         "planes[1].pose: a vertical plane's y axis (its normal) must be level"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "recogniseAfter": 1})"),
         "planes[1].recogniseAfter: unknown field"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]]})"),
         "planes[1].recognizeAfter: missing"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": -1})"),
         "planes[1].recognizeAfter: expected seconds, 0 or more"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "recognizeAfter": 1})"),
         "planes[1].polygon: missing (or give a circle)"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "circle": {"radius": 1, "sides": 8},
            "recognizeAfter": 1})"),
         "planes[1]: give polygon or circle, not both"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "circle": {"radius": 0.2, "sides": 2}, "recognizeAfter": 1})"),
         "planes[1].circle.sides: expected a whole number from 3 to 4096"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "circle": {"radius": 0, "sides": 48}, "recognizeAfter": 1})"),
         "planes[1].circle.radius: expected a radius above 0"},
        {WorldWith(kGoodPlane, R"(, "featurePoints": [{"position": [0, 0, 0]},
            {"position": [1, 0, 0], "normal": [0, 0, 0]}])"),
         "featurePoints[1].normal: a zero normal"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "sphere", "center": [0, 0, 0]}])"),
         "solids[0].shape: expected box or cylinder"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "box", "center": [0, 0, 0],
            "size": [1, 1, 1], "radius": 1}])"),
         "solids[0]: a box takes a size, not a radius or height"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "box", "center": [0, 0, 0],
            "size": [1, 1, 1]}, {"shape": "box", "center": [0, 0, 0], "size": [1, -1, 1]}])"),
         "solids[1].size: every size must be above 0"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "cylinder", "center": [0, 0, 0],
            "radius": 0.2}])"),
         "solids[0].height: missing"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "box", "center": [0, 0, 0],
            "size": [1, 1, 1], "color": [2, 0, 0]}])"),
         "solids[0].color: expected [r, g, b] or [r, g, b, a], each from 0 to 1"},
        {WorldWith(kGoodPlane, R"(, "noise": {"position": 0.01, "seed": -3})"),
         "noise.seed: expected a whole number, 0 or more"},
        {WorldWith(kGoodPlane, R"(, "noise": {"rotation": 90})"),
         "noise.rotation: expected degrees from 0 to 45"},
        // Numbers beyond a double are refused by the JSON reader itself.
        {R"({"phone": {"position": [0, 1e400, 0]}})",
         "phone.position[1]: expected a finite number ('1e400' is too large)"},
        {WorldWith(R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
            "polygon": [[0, 0], [1, 0], [1, 1]], "recognizeAfter": -1e999})"),
         "planes[1].recognizeAfter: expected a finite number ('-1e999' is too large)"},
        {WorldWith(kGoodPlane, R"(, "noise": {"seed": 123456789012345678901234567890e300})"),
         "noise.seed: expected a finite number"},
        {WorldWith(kGoodPlane, R"(, "featurePoints": [{"position": [0, 0, 0]},
            {"position": [1, 0, 0], "normal": [0, 1e39, 0]}])"),
         "featurePoints[1].normal[1]: expected a number within a float's range"},
        {WorldWith(kGoodPlane, R"(, "solids": [{"shape": "box", "center": [0, 0, 0],
            "size": [1, 1, 1]}, {"shape": "box", "center": [-4e38, 0, 0], "size": [1, 1, 1]}])"),
         "solids[1].center[0]: expected a number within a float's range"},
    };
    for (const auto& c : kCases) {
        std::string error;
        EXPECT_FALSE(VirtualWorld::Parse(c.json, error)) << c.json;
        // Just the start of the message has to match. "planes[1].recogniseAfter: unknown field",
        // for one, leaves out the list of accepted fields that the "plane" case spells out.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
}

TEST(VirtualWorld, ReadsEveryPart) {
    std::string error;
    const std::optional<VirtualWorld> world = VirtualWorld::Parse(
        WorldWith(R"({"name": "stool", "orientation": "horizontal",
            "pose": {"position": [1, 0.45, 2]}, "circle": {"radius": 0.2, "sides": 48},
            "recognizeAfter": 2.5})",
                  R"(, "name": "test", "noise": {"position": 0.002, "rotation": 0.1, "seed": 7},
            "featurePoints": [{"position": [0, 1, 2]}, {"position": [1, 1, 1], "normal": [0, 0, -2]}],
            "solids": [{"shape": "cylinder", "center": [1, 0.225, 2], "radius": 0.2,
                        "height": 0.45, "color": [0.1, 0.2, 0.3]}])"),
        error);
    // Stops here on a refusal, as everything below dereferences the optional.
    ASSERT_TRUE(world) << error;
    EXPECT_EQ(world->name, "test");
    EXPECT_EQ(world->phoneStart.position, engine::Vector3(0, 1.5f, 0));
    ASSERT_EQ(world->planes.size(), 2u);
    // Index 1, because WorldWith puts its own plane first.
    const WorldPlane& stool = world->planes[1];
    EXPECT_EQ(stool.name, "stool");
    EXPECT_DOUBLE_EQ(stool.recognizeAfter, 2.5);
    // The circle has been turned into a polygon with one vertex per side. Its vertices are
    // relative to the plane's pose, so they lie 0.2 from the origin although the stool stands at
    // (1, 0.45, 2).
    ASSERT_EQ(stool.polygon.size(), 48u);
    for (const engine::Vector2& v : stool.polygon) {
        EXPECT_NEAR(std::hypot(v.x, v.y), 0.2, 1e-6);
    }
    ASSERT_TRUE(world->noise);
    EXPECT_EQ(world->noise->seed, 7u);
    EXPECT_FLOAT_EQ(world->noise->position, 0.002f);
    ASSERT_EQ(world->featurePoints.size(), 2u);
    // A feature point without a normal gets one pointing up, and a given normal is scaled to
    // length 1: (0, 0, -2) becomes (0, 0, -1).
    EXPECT_EQ(world->featurePoints[0].normal, engine::Vector3::up);
    EXPECT_EQ(world->featurePoints[1].normal, engine::Vector3(0, 0, -1));
    ASSERT_EQ(world->solids.size(), 1u);
    EXPECT_EQ(world->solids[0].shape, WorldSolidShape::Cylinder);
    // A cylinder's size is the box around it: twice the radius in x and z, 2 × 0.2 = 0.4, and the
    // height in y.
    EXPECT_EQ(world->solids[0].size, engine::Vector3(0.4f, 0.45f, 0.4f));
    // The colour was given as three numbers, so alpha falls back to 1, opaque.
    EXPECT_FLOAT_EQ(world->solids[0].color.a, 1.0f);
}

TEST(VirtualWorld, MissingAssetIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(VirtualWorld::LoadAsset("worlds/nowhere", error));
    // The whole message is compared here, including the quotes around the asset's name.
    EXPECT_EQ(error, "world \"worlds/nowhere\": no such asset");
}

// `count` copies of `item` as the JSON array `field` of a world.
std::string WorldOf(const char* field, const std::string& item, std::size_t count) {
    // The phone is included because a world without one is refused, which would hide the limit
    // under test.
    std::string json = R"({"phone": {"position": [0, 1.5, 0]}, ")" + std::string(field) + "\": [";
    for (std::size_t i = 0; i < count; ++i) {
        // The comma goes before each item but the first, since JSON allows none after the last.
        if (i) json += ',';
        json += item;
    }
    return json + "]}";
}

// A world holds as much as its limits allow; one more is refused, naming the field and the
// limit, before the world is built.
TEST(VirtualWorld, WhatOneWorldMayHoldIsBounded) {
    // 4096 is the most sides one circle may have, so no single plane is at fault and the refusal
    // must come from the running total over all planes.
    const std::string circle = R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]},
        "circle": {"radius": 1, "sides": 4096}, "recognizeAfter": 0})";
    const std::string box = R"({"shape": "box", "center": [0, 0, 0], "size": [1, 1, 1]})";
    const std::string point = R"({"position": [0, 0, 0]})";
    struct Case {
        const char* field;
        // Refers to the strings above and kGoodPlane, which outlive the table, so the items are
        // not copied.
        const std::string& item;
        std::size_t fits;  // the most that load
        const char* error;
    };
    // The total of vertices is blamed on the plane that passes it: 24 × 4096 = 98304 still fits,
    // and the 25th, index 24, brings it to 102400. The other limits are blamed on the whole array
    // and report its length, one above the limit.
    const Case kCases[] = {
        {"planes", kGoodPlane, VirtualWorld::kMaxPlanes,
         "planes: 1001 planes; a world holds at most 1000"},
        // 4,096 vertices each: 24 fit in 100,000, the 25th does not.
        {"planes", circle, 24,
         "planes[24].circle.sides: 102400 plane vertices in all; a world holds at most 100000"},
        {"solids", box, VirtualWorld::kMaxSolids,
         "solids: 1001 solids; a world holds at most 1000"},
        {"featurePoints", point, VirtualWorld::kMaxFeaturePoints,
         "featurePoints: 100001 feature points; a world holds at most 100000"},
    };
    for (const Case& c : kCases) {
        std::string error;
        // Loading exactly the limit and refusing one more pins the boundary from both sides; a
        // check that is off by one fails one of the two.
        EXPECT_TRUE(VirtualWorld::Parse(WorldOf(c.field, c.item, c.fits), error))
            << c.field << ": " << error;
        EXPECT_FALSE(VirtualWorld::Parse(WorldOf(c.field, c.item, c.fits + 1), error));
        EXPECT_EQ(error, c.error);
    }
    // A polygon listed vertex by vertex counts the same as a circle's sides.
    // Streamed: g++ 12 warns falsely (-Wrestrict) about the concatenations once inlined.
    std::ostringstream polygon;
    polygon << '[';
    // The <= makes one vertex more than the limit, 100001. The points run round the unit circle in
    // steps of 0.0001 rad up to 10 rad, more than one and a half turns, so the expected message
    // also shows that the count is judged before the outline's shape.
    for (std::size_t k = 0; k <= VirtualWorld::kMaxPlaneVertices; ++k)
        polygon << (k ? "," : "") << '[' << std::cos(k * 1e-4) << ',' << std::sin(k * 1e-4) << ']';
    std::string error;
    // The bracket that closes the polygon's array comes from the literal after polygon.str(), not
    // from the loop.
    EXPECT_FALSE(VirtualWorld::Parse(
        WorldOf("planes",
                R"({"orientation": "horizontal", "pose": {"position": [0, 0, 0]}, "polygon": )" +
                    polygon.str() + R"(], "recognizeAfter": 0})",
                1),
        error));
    // The path names polygon where the circle case named circle.sides, so the message points at
    // the field the author of the world wrote.
    EXPECT_EQ(error,
              "planes[0].polygon: 100001 plane vertices in all; a world holds at most 100000");
}

}  // namespace
}  // namespace platform::ar
