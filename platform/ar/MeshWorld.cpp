/*
 * Turns a model file into a virtual world: it picks a reader by extension, reads the bytes, lets
 * the reader fill a MeshFileContent and completes that into planes, a phone pose and a ray
 * hierarchy. Load wraps FromBytes and adds the file's name to errors and warnings; FromBytes ends
 * in Finish, where the limits are checked before the costly work starts. ReadBeside serves both
 * the model itself and the files it refers to, so the same size and file-type rules hold for each.
 * DefaultPhone is used only when the content brings no pose.
 */
#include "platform/ar/MeshWorld.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/ar/GltfReader.h"
#include "platform/ar/MeshBvh.h"
#include "platform/ar/ObjReader.h"
#include "platform/ar/PlaneFinder.h"

namespace platform::ar {
namespace {

using engine::Vector2;
using engine::Vector3;

// The shoelace sum, taken in doubles and without regard to winding. A 2 by 1 rectangle sums to 4
// in size and gives 2; an empty polygon gives 0.
double Area(const WorldPlane& plane) {
    double sum = 0;
    const auto& p = plane.polygon;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(sum) * 0.5;
}

// Ceilings aren't vertical either, but their pose is turned over, so its y axis points down.
bool FacesUp(const WorldPlane& plane) {
    return !plane.vertical && plane.pose.yAxis().y > 0;
}

// The world-space corners of the plane's bounding rectangle, as min and max.
void Bounds(const WorldPlane& plane, Vector3& min, Vector3& max) {
    // The polygon must not be empty. Its x and y are the plane's local x and z.
    min = max = plane.pose.transformPoint({plane.polygon[0].x, 0, plane.polygon[0].y});
    for (const Vector2& c : plane.polygon) {
        const Vector3 p = plane.pose.transformPoint({c.x, 0, c.y});
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
}

// The middle of the bounding box, not the centroid: for an L-shaped plane it may lie outside the
// polygon.
Vector3 Centre(const WorldPlane& plane) {
    Vector3 min, max;
    Bounds(plane, min, max);
    return (min + max) * 0.5f;
}

}  // namespace

std::optional<MeshFormat> MeshWorld::FormatOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".gltf") return MeshFormat::Gltf;
    if (ext == ".glb") return MeshFormat::Glb;
    if (ext == ".obj") return MeshFormat::Obj;
    return std::nullopt;
}

std::optional<std::string> MeshWorld::ReadBeside(const std::filesystem::path& folder,
                                                 const std::string& name, std::string& why) {
    if (folder.empty()) {
        why = "is not there (no folder to read it from)";
        return std::nullopt;
    }
    const std::filesystem::path path = folder / name;
    // The error_code overloads report failures here instead of throwing.
    std::error_code ec;
    // A pipe or a device could block or never end; only plain files are read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "is missing";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > kMaxFileBytes) {
        why = ec ? "cannot be read" : "is larger than 1 GiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A failed open and a file that has become shorter since its size was taken both end here. An
    // empty file passes and gives an empty string, which FromBytes then refuses.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<VirtualWorld> MeshWorld::Load(const std::filesystem::path& path, std::string& error,
                                            std::vector<std::string>& warnings) {
    const std::string label = "world file '" + path.string() + "': ";
    const std::optional<MeshFormat> format = FormatOf(path);
    if (!format) {
        error = label + "not a .gltf, .glb or .obj file";
        return std::nullopt;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare "scan.glb" has no parent path, and ReadBeside refuses an empty folder.
    if (folder.empty()) folder = ".";
    std::string why;
    const std::optional<std::string> bytes = ReadBeside(folder, path.filename().string(), why);
    if (!bytes) {
        error = label + "the file " + why;
        return std::nullopt;
    }
    // Collected apart from the caller's list so that each can be given the label; when loading
    // fails they are dropped.
    std::vector<std::string> said;
    std::optional<VirtualWorld> world = FromBytes(*bytes, *format, folder, error, said);
    if (!world) {
        error = label + error;
        return std::nullopt;
    }
    // Finish was given an empty name, as FromBytes knows no path; "rooms/scan.glb" becomes "scan".
    world->name = path.stem().string();
    for (const std::string& w : said) warnings.push_back(label + w);
    return world;
}

std::optional<VirtualWorld> MeshWorld::FromBytes(std::string_view bytes, MeshFormat format,
                                                 const std::filesystem::path& folder,
                                                 std::string& error,
                                                 std::vector<std::string>& warnings) {
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    // Load's bytes have passed this limit in ReadBeside, but callers may hand in bytes of their
    // own.
    if (bytes.size() > kMaxFileBytes) {
        error = "larger than 1 GiB";
        return std::nullopt;
    }
    MeshFileContent content;
    const bool read = format == MeshFormat::Obj ? ObjReader::Read(bytes, folder, content, error)
                                                : GltfReader::Read(bytes, format == MeshFormat::Glb,
                                                                   folder, content, error);
    if (!read) return std::nullopt;
    return Finish(std::move(content), {}, error, warnings);
}

std::optional<VirtualWorld> MeshWorld::Finish(MeshFileContent content, std::string name,
                                              std::string& error,
                                              std::vector<std::string>& warnings) {
    const std::size_t triangles = content.mesh.TriangleCount();
    if (triangles == 0) {
        error = "an empty scene: no triangles to stand in";
        return std::nullopt;
    }
    if (triangles > kMaxTriangles) {
        error = "more than " + std::to_string(kMaxTriangles) + " triangles";
        return std::nullopt;
    }
    VirtualWorld world;
    world.name = std::move(name);
    // The planes and the phone must be worked out before the mesh is moved into its shared pointer
    // below.
    world.planes = PlaneFinder::Find(content.mesh);
    world.phoneStart = content.phone ? *content.phone : DefaultPhone(world.planes, content.mesh);
    auto mesh = std::make_shared<WorldMesh>(std::move(content.mesh));
    // The hierarchy copies the triangles it needs, so it doesn't depend on how long the mesh
    // lives.
    world.meshBvh = std::make_shared<MeshBvh>(*mesh);
    world.mesh = std::move(mesh);
    warnings.insert(warnings.end(), content.warnings.begin(), content.warnings.end());
    return world;
}

ArPose MeshWorld::DefaultPhone(const std::vector<WorldPlane>& planes, const WorldMesh& mesh) {
    // The floor: the lowest upward surface of a square metre or more, else the largest one.
    const WorldPlane* floor = nullptr;
    for (const WorldPlane& p : planes) {
        if (!FacesUp(p)) continue;
        if (Area(p) >= 1.0) {
            // A surface of 1 m² or more replaces a smaller one at any height, and a larger-class
            // one only if it is lower: with such surfaces at y 0.7 and y 0, the second wins.
            if (!floor || Area(*floor) < 1.0 || p.pose.position.y < floor->pose.position.y)
                floor = &p;
        } else if (!floor) {
            floor = &p;
        }
    }
    if (!floor) {
        // No floor: above the middle of the model's lowest point, looking at its middle.
        Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
        Vector3 max = -min;
        for (const WorldMeshPart& part : mesh.parts) {
            for (const WorldMeshVertex& v : part.vertices) {
                min = Vector3::Min(min, v.position);
                max = Vector3::Max(max, v.position);
            }
        }
        const Vector3 middle = (min + max) * 0.5f;
        // Standing 1 m before the model's lowest z keeps the view direction from being zero, or
        // straight up or down, even for a flat model.
        const Vector3 eye{middle.x, min.y + kEyeHeight, min.z - 1.0f};
        return {eye, engine::Quaternion::LookRotation(middle - eye, Vector3::up)};
    }
    const float floorY = floor->pose.position.y;
    // What to look at: the largest upward surface above the floor at table height, else
    // the floor's middle.
    const WorldPlane* target = nullptr;
    for (const WorldPlane& p : planes) {
        const float above = p.pose.position.y - floorY;
        // A table top at 0.75 m qualifies; a step at 0.1 m or a shelf at 1.8 m does not.
        if (&p == floor || !FacesUp(p) || above < 0.3f || above > 1.5f) continue;
        if (!target || Area(p) > Area(*target)) target = &p;
    }
    const Vector3 look = target ? Centre(*target) : Centre(*floor);
    // Two metres back towards -z from it, kept 0.3 m inside the floor's edge.
    Vector3 min, max;
    Bounds(*floor, min, max);
    Vector3 eye{look.x, floorY + kEyeHeight, look.z - 2.0f};
    const auto keep = [](float v, float lo, float hi) {
        // std::clamp needs its bounds in order, so a floor narrower than 0.6 m uses its middle.
        // From 0 to 5, a value of -1 becomes 0.3; from 0 to 0.4 the result is 0.2.
        return lo + 0.3f <= hi - 0.3f ? std::clamp(v, lo + 0.3f, hi - 0.3f) : (lo + hi) * 0.5f;
    };
    eye.x = keep(eye.x, min.x, max.x);
    eye.z = keep(eye.z, min.z, max.z);
    // On a 4 by 4 m floor centred at the origin with no table, the eye's z goes from -2 to -1.7
    // and forward is (0, -1.5, 1.7).
    Vector3 forward = look - eye;
    // On a very small floor the eye can end up straight above the target. Looking straight down is
    // parallel to the up vector and leaves the heading undefined, so a gentle downward look along
    // +z is used.
    if (Vector3(forward.x, 0, forward.z).sqrMagnitude() < 1e-6f) forward = {0, -0.5f, 1};
    return {eye, engine::Quaternion::LookRotation(forward, Vector3::up)};
}

}  // namespace platform::ar
