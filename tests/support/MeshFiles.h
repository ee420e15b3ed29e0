#pragma once
// MeshFiles: small 3D files that tests write, in glTF's and OBJ's own axes (right-handed,
// +y up: a point at engine z lies at file z = -z), and the triangles of quads and boxes for
// meshes built in code.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "platform/ar/WorldMesh.h"

namespace testsupport {

// A quad a-b-c-d (in order around it) in `part`, split into n × n cells, with its
// triangles turned to face `normal`.
inline void AddQuad(platform::ar::WorldMeshPart& part, engine::Vector3 a, engine::Vector3 b,
                    engine::Vector3 c, engine::Vector3 d, engine::Vector3 normal, int n = 1) {
    using engine::Vector3;
    const auto at = [&](int i, int j) {
        const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
        return a + (b - a) * u + (d - a) * v + (c - b - d + a) * (u * v);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Vector3 p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& t : kTriangles) {
                Vector3 x = p[t[0]], y = p[t[1]], z = p[t[2]];
                if (Vector3::Dot(Vector3::Cross(y - x, z - x), normal) < 0) std::swap(y, z);
                const auto base = static_cast<std::uint32_t>(part.vertices.size());
                for (const Vector3& q : {x, y, z}) part.vertices.push_back({q, normal, {}});
                part.indices.insert(part.indices.end(), {base, base + 1, base + 2});
            }
        }
    }
}

// An axis-aligned box (engine axes) as OBJ lines: its 8 corners after `firstVertex` - 1
// earlier ones, and 6 quads facing outwards in the file's right-handed axes.
inline std::string ObjBox(engine::Vector3 centre, engine::Vector3 size, int firstVertex) {
    using engine::Vector3;
    std::ostringstream out;
    std::vector<Vector3> corners;
    for (int k = 0; k < 8; ++k) {
        const Vector3 c{centre.x + size.x * ((k & 1) ? 0.5f : -0.5f),
                        centre.y + size.y * ((k & 2) ? 0.5f : -0.5f),
                        -(centre.z + size.z * ((k & 4) ? 0.5f : -0.5f))};
        corners.push_back(c);
        out << "v " << c.x << " " << c.y << " " << c.z << "\n";
    }
    const Vector3 mid{centre.x, centre.y, -centre.z};
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        const Vector3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        const Vector3 centreOfFace = (a + c) * 0.5f;
        const bool outwards = Vector3::Dot(Vector3::Cross(b - a, c - a), centreOfFace - mid) > 0;
        out << "f";
        for (int k = 0; k < 4; ++k) out << " " << firstVertex + f[outwards ? k : 3 - k];
        out << "\n";
    }
    return out.str();
}

// The furnished test room, as a JSON world: a 4 m × 5 m floor, a back wall at z = 2.5 and
// a table whose top (1.20 m × 0.60 m, at 0.75 m) spans x -0.6 … 0.6, z 0.2 … 0.8.
inline const char* kTableRoomJson = R"({
  "name": "table room",
  "phone": {"position": [0, 1.5, -2], "lookAt": [0, 0.75, 0.5]},
  "solids": [
    {"name": "floor", "shape": "box", "center": [0, -0.025, 0], "size": [4, 0.05, 5]},
    {"name": "back wall", "shape": "box", "center": [0, 1.25, 2.55], "size": [4.2, 2.5, 0.1]},
    {"name": "table top", "shape": "box", "center": [0, 0.73, 0.5], "size": [1.2, 0.04, 0.6]},
    {"name": "table leg", "shape": "box", "center": [0.55, 0.355, 0.25], "size": [0.05, 0.71, 0.05]},
    {"name": "table leg", "shape": "box", "center": [-0.55, 0.355, 0.25], "size": [0.05, 0.71, 0.05]},
    {"name": "table leg", "shape": "box", "center": [0.55, 0.355, 0.75], "size": [0.05, 0.71, 0.05]},
    {"name": "table leg", "shape": "box", "center": [-0.55, 0.355, 0.75], "size": [0.05, 0.71, 0.05]}
  ]
})";

// The same room as an OBJ file with an MTL named `mtl` (not written here).
inline std::string TableRoomObj(const std::string& mtl = "") {
    using engine::Vector3;
    std::string obj = "# table room\n";
    if (!mtl.empty()) obj += "mtllib " + mtl + "\nusemtl wood\n";
    const std::pair<Vector3, Vector3> boxes[] = {{{0, -0.025f, 0}, {4, 0.05f, 5}},
                                                 {{0, 1.25f, 2.55f}, {4.2f, 2.5f, 0.1f}},
                                                 {{0, 0.73f, 0.5f}, {1.2f, 0.04f, 0.6f}},
                                                 {{0.55f, 0.355f, 0.25f}, {0.05f, 0.71f, 0.05f}},
                                                 {{-0.55f, 0.355f, 0.25f}, {0.05f, 0.71f, 0.05f}},
                                                 {{0.55f, 0.355f, 0.75f}, {0.05f, 0.71f, 0.05f}},
                                                 {{-0.55f, 0.355f, 0.75f}, {0.05f, 0.71f, 0.05f}}};
    int first = 1;
    for (const auto& [centre, size] : boxes) {
        obj += ObjBox(centre, size, first);
        first += 8;
    }
    return obj;
}

inline std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// A .gltf of one mesh (mesh 0, one primitive) with `positions` (x, y, z each, in the
// file's axes), `indices` and, when given, `normals`, its buffer inline. `nodes` is the
// JSON array of nodes, and `more` further top-level members (",\"materials\": […]");
// `primitive` adds members to the primitive (",\"material\": 0").
inline std::string Gltf(const std::vector<float>& positions,
                        const std::vector<std::uint32_t>& indices, const std::string& nodes,
                        const std::string& more = "", const std::string& primitive = "",
                        const std::vector<float>& normals = {}) {
    std::string data(reinterpret_cast<const char*>(positions.data()), positions.size() * 4);
    const std::size_t indexOffset = data.size();
    data.append(reinterpret_cast<const char*>(indices.data()), indices.size() * 4);
    const std::size_t normalOffset = data.size();
    data.append(reinterpret_cast<const char*>(normals.data()), normals.size() * 4);
    const std::size_t vertices = positions.size() / 3;
    std::ostringstream out;
    out << R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": )"
        << nodes << R"(, "meshes": [{"name": "test", "primitives": [{"attributes": {"POSITION": 0)"
        << (normals.empty() ? "" : R"(, "NORMAL": 2)") << R"(}, "indices": 1)" << primitive
        << R"(}]}], "buffers": [{"byteLength": )" << data.size()
        << R"(, "uri": "data:application/octet-stream;base64,)" << Base64(data)
        << R"("}], "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": )" << indexOffset
        << R"(}, {"buffer": 0, "byteOffset": )" << indexOffset << R"(, "byteLength": )"
        << indices.size() * 4 << "}";
    if (!normals.empty()) {
        out << R"(, {"buffer": 0, "byteOffset": )" << normalOffset << R"(, "byteLength": )"
            << normals.size() * 4 << "}";
    }
    out << R"(], "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )"
        << vertices << R"(}, {"bufferView": 1, "componentType": 5125, "type": "SCALAR", "count": )"
        << indices.size() << "}";
    if (!normals.empty()) {
        out << R"(, {"bufferView": 2, "componentType": 5126, "type": "VEC3", "count": )"
            << normals.size() / 3 << "}";
    }
    out << "]" << more << "}";
    return out.str();
}

// A 1 m square in the file's x, z plane at y = 0, facing +y, as Gltf() takes it.
inline const std::vector<float> kSquare = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
inline const std::vector<std::uint32_t> kSquareIndices = {0, 3, 2, 0, 2, 1};

// A 2 × 2 PNG of one red.
inline const unsigned char kRedPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
    0x21, 0x27, 0xf7, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0x34, 0x08, 0x0d, 0x66, 0xc8,
    0x0e, 0xa9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace testsupport
