/*
 * Loads glTF, GLB and OBJ files through MeshWorld and checks the world that comes out: the planes
 * found in the mesh, the phone's start, the materials and the triangles. The files are small texts
 * built in memory, files written to a temporary directory, or a JSON room exported to GLB and read
 * back. One test hands such a world to a running session and follows a plane from unseen to
 * recognised. The last tests cover bad input: a file that cannot be used gives no world and an
 * error, while a missing picture or material file costs only a warning.
 */
#include "platform/ar/MeshWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/ar/MeshBvh.h"
#include "platform/ar/WorldExport.h"
#include "tests/platform/ar/ArTestSupport.h"
#include "tests/support/MeshFiles.h"
#include "tests/support/TempDir.h"

namespace platform::ar {
namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::Gltf;
using testsupport::kSquare;
using testsupport::kSquareIndices;

// The shoelace formula over the plane's own 2D corners; the absolute value makes the result the
// same for either winding. A square from (-1, -1) to (1, 1) adds 2 for each of its four edges, and
// half of 8 is 4.
double Area(const WorldPlane& plane) {
    double sum = 0;
    const auto& p = plane.polygon;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last corner back to the first; without that edge the sum would
        // depend on where the origin lies.
        sum += static_cast<double>(p[i].x) * p[(i + 1) % p.size()].y -
               static_cast<double>(p[(i + 1) % p.size()].x) * p[i].y;
    }
    return std::fabs(sum) * 0.5;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps line ends and picture bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete before a test loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The upward plane at `height`, or null.
const WorldPlane* PlaneAt(const VirtualWorld& world, float height) {
    for (const WorldPlane& p : world.planes) {
        // The direction of the y axis tells a table's top from a face looking down, and the height
        // must agree to a tenth of a millimetre. The pointer returned points into world.planes, so
        // it is good only while that world lives unchanged.
        if (!p.vertical && p.pose.yAxis().y > 0 && std::fabs(p.pose.position.y - height) < 1e-4f)
            return &p;
    }
    return nullptr;
}

// The node tree matters here: the outer node moves both the square and the phone, while the scale
// belongs to the square's node alone. The engine's z is the file's z negated, for positions as for
// directions.
TEST(MeshWorld, PlacesNodesInTheEngineAxesWithTheirColoursAndThePhoneNode) {
    // The square, scaled by 2 and moved to (1, 0.5, 2) by two nodes; the phone node turned
    // half round about y, so it looks along the file's +z.
    const std::string file =
        Gltf(kSquare, kSquareIndices,
             R"([{"translation": [1, 0.5, 2], "children": [1, 2]}, {"scale": [2, 1, 2], "mesh": 0},
            {"name": "phone", "translation": [0, 1, -1], "rotation": [0, 1, 0, 0]}])",
             R"(, "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1, 1]}}])",
             R"(, "material": 0)");
    std::string error;
    std::vector<std::string> warnings;
    const auto world = MeshWorld::FromBytes(file, MeshFormat::Gltf, {}, error, warnings);
    ASSERT_TRUE(world) << error;
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(world->planes.size(), 1u);
    const WorldPlane& square = world->planes[0];
    EXPECT_FALSE(square.vertical);
    EXPECT_NEAR(square.pose.yAxis().y, 1.0f, 1e-6f);
    // The square has sides of 1 in the file; scaled by 2 in x and z it covers 2 × 2 = 4 square
    // metres.
    EXPECT_NEAR(Area(square), 4.0, 1e-4);
    // x 1 … 3, file z 2 … 4, that is engine z -2 … -4.
    const Vector3 centre = square.pose.position;
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, -3.0f, 1e-5f);
    // The phone's own (0, 1, -1) is added to its parent's (1, 0.5, 2), which gives (1, 1.5, 1) in
    // the file and z = -1 in the engine.
    EXPECT_NEAR(world->phoneStart.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world->phoneStart.position.y, 1.5f, 1e-5f);
    EXPECT_NEAR(world->phoneStart.position.z, -1.0f, 1e-5f);
    // A glTF camera looks along its own -z; the half turn makes that the file's +z, and the mirror
    // makes it -z in the engine.
    EXPECT_NEAR(world->phoneStart.zAxis().z, -1.0f, 1e-5f) << "looks along file +z";
    ASSERT_TRUE(world->mesh);
    const WorldMaterial& material =
        world->mesh->materials[static_cast<std::size_t>(world->mesh->parts[0].material)];
    EXPECT_FLOAT_EQ(material.baseColor.g, 0.25f);
    // Triangles face where their normals say (up), after the mirror.
    const WorldMeshPart& part = world->mesh->parts[0];
    const Vector3 a = part.vertices[part.indices[0]].position;
    const Vector3 b = part.vertices[part.indices[1]].position;
    const Vector3 c = part.vertices[part.indices[2]].position;
    // Negating z alone would flip the y of this cross product, so its sign tests the corner order
    // apart from the stored normals.
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
    EXPECT_GT(part.vertices[part.indices[0]].normal.y, 0.99f);
}

// A round trip from JSON to GLB and back: what the session needs from the room must survive as
// mesh and nodes, since the planes are compared by height, area and place with those of the room.
TEST(MeshWorld, ExportedRoomLoadsBackWithItsPlanesPhoneAndSurfaces) {
    std::string error;
    const auto room = VirtualWorld::Parse(testsupport::kTableRoomJson, error);
    ASSERT_TRUE(room) << error;
    const auto glb = WorldExport::ToGlb(*room, error);
    ASSERT_TRUE(glb) << error;
    std::vector<std::string> warnings;
    const auto world = MeshWorld::FromBytes(*glb, MeshFormat::Glb, {}, error, warnings);
    ASSERT_TRUE(world) << error;
    const WorldPlane* floor = PlaneAt(*world, 0.0f);
    const WorldPlane* table = PlaneAt(*world, 0.75f);
    ASSERT_TRUE(floor && table);
    // Areas show that each surface came back whole: a top split into its triangles would give a
    // plane of only part of the 0.72 square metres.
    EXPECT_NEAR(Area(*floor), 20.0, 1e-3);
    EXPECT_NEAR(Area(*table), 0.72, 1e-4);
    EXPECT_NEAR(table->pose.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(table->pose.position.z, 0.5f, 1e-5f);
    EXPECT_DOUBLE_EQ(table->recognizeAfter, 1.0);
    EXPECT_NEAR((world->phoneStart.position - room->phoneStart.position).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(world->phoneStart.rotation, room->phoneStart.rotation), 0,
                0.01f);
    // The back wall's inner face, seen from the room.
    const auto wall = std::find_if(world->planes.begin(), world->planes.end(), [](const auto& p) {
        return p.vertical && std::fabs(p.pose.position.z - 2.5f) < 1e-4f;
    });
    ASSERT_NE(wall, world->planes.end());
    // The wall's y axis is its normal, and -z points from z = 2.5 back towards the table at z =
    // 0.5.
    EXPECT_NEAR(wall->pose.yAxis().z, -1.0f, 1e-5f);
    // Depth hits meet the table's top through the hierarchy.
    float distance = 0;
    Vector3 normal;
    // From y = 2 down to the table's top at 0.75 is 1.25; a ray that went through to the floor
    // would report 2.
    ASSERT_TRUE(
        world->meshBvh->Raycast(engine::Ray({0.1f, 2, 0.5f}, {0, -1, 0}), distance, normal));
    EXPECT_NEAR(distance, 1.25f, 1e-5f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
}

TEST(MeshWorld, ReadsAnObjWithItsMaterialAndTexture) {
    testsupport::TempDir dir("obj");
    // The three files lie side by side because each names the next by a bare file name: the OBJ
    // its material file, and that one its picture.
    Write(dir.path() / "room.obj", testsupport::TableRoomObj("room.mtl"));
    Write(dir.path() / "room.mtl", "newmtl wood\nKd 0.8 0.6 0.4\nmap_Kd wood.png\n");
    Write(dir.path() / "wood.png", std::string(reinterpret_cast<const char*>(testsupport::kRedPng),
                                               sizeof testsupport::kRedPng));
    std::string error;
    std::vector<std::string> warnings;
    const auto world = MeshWorld::Load(dir.path() / "room.obj", error, warnings);
    ASSERT_TRUE(world) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The world takes its name from the file, without the extension.
    EXPECT_EQ(world->name, "room");
    const WorldPlane* table = PlaneAt(*world, 0.75f);
    ASSERT_TRUE(table);
    EXPECT_NEAR(Area(*table), 0.72, 1e-4);
    EXPECT_NEAR(table->pose.position.z, 0.5f, 1e-5f) << "OBJ's z is mirrored like glTF's";
    ASSERT_EQ(world->mesh->textures.size(), 1u);
    EXPECT_EQ(world->mesh->textures[0].rgba[0], 200);
    const WorldMaterial& wood = world->mesh->materials[0];
    EXPECT_FLOAT_EQ(wood.baseColor.r, 0.8f);
    EXPECT_EQ(wood.texture, 0);
    // Without a phone node: at eye height above the floor, looking at the table.
    EXPECT_NEAR(world->phoneStart.position.y, MeshWorld::kEyeHeight, 1e-4f);
    // The unit vector from the phone to the middle of the table's top. A dot product above 0.999
    // allows the view to be off by about 2.5 degrees.
    const Vector3 towards = (Vector3(0, 0.75f, 0.5f) - world->phoneStart.position).normalized();
    EXPECT_GT(Vector3::Dot(world->phoneStart.zAxis(), towards), 0.999f);
}

TEST(MeshWorld, ReplacesNormalsThatCannotBeOfUnitLength) {
    // An infinite normal and a zero one, in either format.
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    // Dividing such normals by their length gives no direction: infinity over infinity and zero
    // over zero are both NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const std::string gltf = Gltf(square, kSquareIndices, R"([{"mesh": 0}])", "", "",
                                  {0, 1, inf, 0, 0, 0, 0, 1, 0, 0, 1, 0});
    // In the OBJ text 1e380 is beyond even a double, whose largest value is about 1.8e308. Corners
    // 1 and 3 use that normal and corner 2 the zero one, so no corner has a usable normal of its
    // own.
    const std::pair<std::string, MeshFormat> files[] = {
        {gltf, MeshFormat::Gltf},
        {"v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 1e380\nvn 0 0 0\nf 1//1 2//2 3//1\n", MeshFormat::Obj}};
    for (const auto& [bytes, format] : files) {
        std::string error;
        std::vector<std::string> warnings;
        const auto world = MeshWorld::FromBytes(bytes, format, {}, error, warnings);
        ASSERT_TRUE(world) << error;
        for (const WorldMeshPart& part : world->mesh->parts) {
            for (const WorldMeshVertex& v : part.vertices) {
                EXPECT_TRUE(std::isfinite(v.normal.z));
                EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
            }
        }
    }
}

// A world in a 3D file is seen by the session like a JSON one: its planes come after
// their time in view, and hit tests meet them.
class MeshWorldSession : public test::ArTest {};

// The table's plane has a recognition time of 1 s, so the test looks just before and just after
// it: 54 frames make 0.9 s, and 12 more make 1.1 s.
TEST_F(MeshWorldSession, RecognisesFoundPlanesOnTheJsonTimeline) {
    std::string error;
    const auto room = VirtualWorld::Parse(testsupport::kTableRoomJson, error);
    std::vector<std::string> warnings;
    auto world = MeshWorld::FromBytes(*WorldExport::ToGlb(*room, error), MeshFormat::Glb, {}, error,
                                      warnings);
    ASSERT_TRUE(world) << error;
    useWorld(std::move(*world));
    // Aims at the middle of the table's top, so that the table is in view from the first frame and
    // its time runs from there.
    aim({0, 1.5f, -1}, {0, 0.75f, 0.5f});
    ArSession& s = startSession();
    runSeconds(0.9);
    // The list may already hold a hit on the mesh, which needs no recognition; only a plane in
    // first place would be too early.
    EXPECT_TRUE(s.frame().hitTest(540, 1170).empty() ||
                s.frame().hitTest(540, 1170)[0].trackableType != ArTrackableType::Plane);
    runSeconds(0.2);
    const auto hits = s.frame().hitTest(540, 1170);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].trackableType, ArTrackableType::Plane);
    EXPECT_NEAR(hits[0].hitPose.position.y, 0.75f, 1e-4f);
    // The mesh itself is met too, at the same place, as a depth hit.
    const auto depth = std::find_if(hits.begin(), hits.end(), [](const ArHitResult& h) {
        return h.trackableType == ArTrackableType::None;
    });
    ASSERT_NE(depth, hits.end());
    EXPECT_NEAR(depth->distance, hits[0].distance, 1e-4f);
}

// --- Bad files ---

std::string Glb(const std::string& json) {
    // The text must be a valid world that can be exported, as both results are read directly.
    std::string error;
    const auto room = VirtualWorld::Parse(json, error);
    return *WorldExport::ToGlb(*room, error);
}

// An OBJ face line of `corners` corners over the three vertices 1, 2, 3.
std::string LongFace(int corners) {
    std::string line = "f";
    for (int i = 1; i <= corners; ++i) {
        line += ' ';
        // The corners run 2, 3, 1, 2 and so on, so a face of any length needs just three vertices.
        line += static_cast<char>('1' + i % 3);
    }
    line += '\n';
    return line;
}

// `count` instances of a mesh of 300,000 triangles (three vertices, indices as bytes).
std::string ManyTriangles(int count) {
    // One triangle, repeated: the index bytes run 0, 1, 2 over and over, and 900,000 of them make
    // 300,000 triangles. The three positions take 3 × 3 × 4 = 36 bytes, which is where the indices
    // start in the shared buffer.
    const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::string indices(900'000, '\0');
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<char>(i % 3);
    std::string data(reinterpret_cast<const char*>(positions.data()), 36);
    data += indices;
    std::string nodes = "[";
    std::string roots;
    // Each node draws the same mesh 0, so the triangle count grows with the nodes while the data
    // stays below a megabyte. Every node must also be a root of the scene to count.
    for (int i = 0; i < count; ++i) {
        if (i) nodes += ',', roots += ',';
        nodes += R"({"mesh": 0})";
        roots += std::to_string(i);
    }
    // In glTF 5126 stands for floats and 5121 for unsigned bytes. The byte lengths, offset and
    // counts written here must agree with the data built above, or the file would be refused for
    // another reason than its size.
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [)" + roots + R"(]}], "nodes": )" +
           nodes +
           R"(], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": )" +
           std::to_string(data.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           testsupport::Base64(data) +
           R"("}], "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 900000}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                      {"bufferView": 1, "componentType": 5121, "type": "SCALAR", "count": 900000}]})";
}

TEST(MeshWorld, RefusesBadFilesWithWhatIsWrong) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string room = Glb(testsupport::kTableRoomJson);
    struct Case {
        const char* what;
        std::string bytes;
        MeshFormat format;
        // A part of the message that must appear, not the whole of it.
        const char* error;
    };
    // Each file should break one rule, so that the message shows which check refused it. Seven
    // instances of 300,000 triangles make 2,100,000, over the limit of 2,000,000, where six would
    // stay below. The scale of 1e5 takes a corner at x = 1 to 100,000 m, so distance is judged
    // after the nodes have moved the mesh. The long face comes without any vertices, so its
    // corners are counted before they are looked up.
    const Case cases[] = {
        {"truncated glb", room.substr(0, room.size() / 2), MeshFormat::Glb,
         "not a valid .glb file: Invalid glTF binary"},
        {"not a glb", "glTF but not really", MeshFormat::Glb, "not a valid .glb file: Too short"},
        {"malformed json", R"({"asset": {"version": "2.0"}, "meshes": [)", MeshFormat::Gltf,
         "not valid JSON: parse error at line 1, column 42"},
        {"missing buffer",
         R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "gone.bin", "byteLength": 4}]})",
         MeshFormat::Gltf, "'gone.bin' is not there"},
        {"accessor past its data",
         Gltf(kSquare, kSquareIndices, R"([{"mesh": 0}])")
             .replace(Gltf(kSquare, kSquareIndices, R"([{"mesh": 0}])").find(R"("count": 4)"), 10,
                      R"("count": 9)"),
         MeshFormat::Gltf, "reaches past its buffer view"},
        {"index past the vertices", Gltf(kSquare, {0, 3, 7}, R"([{"mesh": 0}])"), MeshFormat::Gltf,
         "index 7 past its 4 vertices"},
        {"NaN coordinate",
         Gltf({0, 0, 0, nan, 0, 0, 1, 0, 1, 0, 0, 1}, kSquareIndices, R"([{"mesh": 0}])"),
         MeshFormat::Gltf, "vertex 1 is not a finite number"},
        {"absurd coordinate",
         Gltf(kSquare, kSquareIndices, R"([{"mesh": 0, "scale": [1e5, 1, 1]}])"), MeshFormat::Gltf,
         "farther than 10,000 m"},
        {"empty scene", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}]})",
         MeshFormat::Gltf, "an empty scene"},
        {"node tree loop",
         Gltf(kSquare, kSquareIndices, R"([{"mesh": 0, "children": [1]}, {"children": [0]}])"),
         MeshFormat::Gltf, "node 0: reached twice"},
        {"past the triangle limit", ManyTriangles(7), MeshFormat::Gltf,
         "more than 2000000 triangles"},
        {"obj missing vertex", "v 0 0 0\nv 1 0 0\nf 1 2 9\n", MeshFormat::Obj,
         "vertex 9 does not exist"},
        {"obj absurd vertex", "v 20000 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n", MeshFormat::Obj,
         "vertex 1 lies farther than 10,000 m"},
        {"obj without faces", "# nothing\nv 0 0 0\n", MeshFormat::Obj, "an empty scene"},
        {"obj face too long", LongFace(300), MeshFormat::Obj,
         "line 1: a face of more than 255 corners"},
        {"empty file", "", MeshFormat::Obj, "the file is empty"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(MeshWorld::FromBytes(c.bytes, c.format, {}, error, warnings)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A face names its shape when the file names one, and only then.
    for (const auto& [obj, said] :
         {std::pair{"v 0 0 0\nf 1 2 3\n", "face 1: vertex 2 does not exist"},
          {"o table\nv 0 0 0\nf 1 1 4\n", "shape 'table' face 1: vertex 4 does not exist"}}) {
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(MeshWorld::FromBytes(obj, MeshFormat::Obj, {}, error, warnings)) << obj;
        // Compares the whole message, unlike the table above, so a shape named where the file has
        // none would fail. The vertex reported is the first missing one: 2 in the face 1 2 3, and
        // 4 in the face 1 1 4.
        EXPECT_EQ(error, said);
    }
}

TEST(MeshWorld, DrawsWhatItCanWithOneWarningForEachMissingPart) {
    // Two materials on one missing picture, and two primitives of lines.
    const std::string file = Gltf(kSquare, kSquareIndices, R"([{"mesh": 0}, {"mesh": 1}])",
                                  R"(, "images": [{"uri": "gone.png"}], "textures": [{"source": 0}],
           "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
                         {"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}])",
                                  R"(, "material": 1)");
    // The file made by Gltf has only node 0 in its scene and the square as its only mesh. The
    // edits below add node 1 to the scene and put a new mesh in front, so node 0 draws the lines
    // and node 1 the square.
    std::string withLines = file;
    const std::string scenes = R"("scenes": [{"nodes": [0]}])";
    // The text searched for must match what Gltf writes to the letter: otherwise find gives npos
    // and replace throws.
    withLines.replace(withLines.find(scenes), scenes.size(), R"("scenes": [{"nodes": [0, 1]}])");
    // Mode 1 is lines and mode 0 is points, and neither has a surface to draw.
    withLines.replace(withLines.find(R"("meshes": [)"), std::string(R"("meshes": [)").size(),
                      R"("meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 1},
                                                    {"attributes": {"POSITION": 0}, "mode": 0}]}, )");
    // The lines mesh is now mesh 0 and the square mesh 1.
    testsupport::TempDir dir("gltf");
    Write(dir.path() / "room.gltf", withLines);
    std::string error;
    std::vector<std::string> warnings;
    const auto world = MeshWorld::Load(dir.path() / "room.gltf", error, warnings);
    ASSERT_TRUE(world) << error;
    // Only the square gives a plane; the skipped primitives add none.
    EXPECT_EQ(world->planes.size(), 1u);
    // Two primitives share the first warning and two materials the second, so there are two and
    // not four. The assertion also guards the indexing below.
    ASSERT_EQ(warnings.size(), 2u);
    const std::string label = "world file '" + (dir.path() / "room.gltf").string() + "': ";
    EXPECT_EQ(warnings[0], label + "points and lines are not drawn; skipped");
    EXPECT_EQ(warnings[1], label + "texture 'gone.png': missing; drawn untextured");
    // The square uses material 1, and -1 marks it as having no texture.
    EXPECT_EQ(world->mesh->materials[1].texture, -1);

    Write(dir.path() / "room.obj", "mtllib gone.mtl\n" + testsupport::TableRoomObj());
    // Drops the warnings of the glTF file, so that the count below is for the OBJ file alone.
    warnings.clear();
    ASSERT_TRUE(MeshWorld::Load(dir.path() / "room.obj", error, warnings)) << error;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("material file 'gone.mtl' is missing"), std::string::npos)
        << warnings[0];
}

}  // namespace
}  // namespace platform::ar
