/*
 * Converts OBJ text into the mesh's materials, textures and one part per material used. Read first
 * scans for overlong faces, then lets tinyobjloader parse the text, with MaterialsBeside supplying
 * MTL files from the model's folder. Materials are converted before faces because each face refers
 * to them by index, and positions are all checked before any is used. Each face is then cut into a
 * fan with its own vertices, mirrored into the engine's axes. On failure the output may be partly
 * filled, so the caller must discard it.
 */
#include "platform/ar/ObjReader.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/ar/WorldPicture.h"

namespace platform::ar {
namespace {

using engine::Vector3;

// The MTL files an OBJ names, read beside it through MeshWorld's reader.
class MaterialsBeside : public tinyobj::MaterialReader {
public:
    explicit MaterialsBeside(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* index, std::string* warn, std::string*) override {
        std::string why;
        const std::optional<std::string> text = MeshWorld::ReadBeside(folder_, name, why);
        if (!text) {
            // Read picks out its warnings by the words "material file" at the start of a line, so
            // this wording and the line break must stay in step with it.
            if (warn) *warn += "material file '" + name + "' " + why + "\n";
            return false;
        }
        std::istringstream in(*text);
        std::string mtlWarn, mtlErr;
        // Appends to the loader's material list and name index; the parser's own messages stay in
        // the two local strings and go no further.
        tinyobj::LoadMtl(index, materials, &in, &mtlWarn, &mtlErr);
        return true;
    }

private:
    std::filesystem::path folder_;
};

// A normal that survived normalising: finite and of unit length (an infinite one does not).
bool IsUnit(const Vector3& n) {
    return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) &&
           std::fabs(n.sqrMagnitude() - 1.0f) < 1e-3f;
}

// The line number of the first face with more corners than a face may have, or 0.
std::size_t LongFaceLine(std::string_view text) {
    // Lines count from 1, which leaves 0 free to mean that no face is too long.
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(start, end - start);
        if (row.starts_with("f ") || row.starts_with("f\t")) {
            int corners = 0;
            bool inToken = false;
            for (const char c : row.substr(1)) {
                // Counting '\r' as a space keeps a Windows line ending from adding a corner: "f
                // 1/1 2/2 3/3\r" has three.
                const bool space = c == ' ' || c == '\t' || c == '\r';
                if (!space && !inToken) ++corners;
                inToken = !space;
            }
            if (corners > ObjReader::kMaxFaceCorners) return line;
        }
        // Steps over the line break; after a last line without one this passes the end and stops
        // the loop.
        start = end + 1;
    }
    return 0;
}

}  // namespace

bool ObjReader::Read(std::string_view bytes, const std::filesystem::path& folder,
                     MeshFileContent& out, std::string& error) {
    if (const std::size_t line = LongFaceLine(bytes)) {
        error = "line " + std::to_string(line) + ": a face of more than " +
                std::to_string(kMaxFaceCorners) + " corners";
        return false;
    }
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    MaterialsBeside mtl(folder);
    std::istringstream in{std::string(bytes)};
    bool loaded = false;
    // Anything derived from std::exception that comes out of the parser becomes an ordinary error,
    // as callers expect no throw.
    try {
        // Without triangulation the faces keep their corner counts, which the fan below needs.
        loaded = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &in, &mtl,
                                  /*triangulate=*/false, /*default_vcols_fallback=*/false);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!loaded) {
        // Errors are shown as one line, so only the parser's first is kept.
        error = err.empty() ? "not an OBJ file" : err.substr(0, err.find('\n'));
        return false;
    }

    // Materials, then one for faces without.
    std::map<std::string, int> textureOf;
    for (const tinyobj::material_t& m : materials) {
        WorldMaterial material;
        material.name = m.name;
        const auto channel = [](double v) {
            // Values outside 0 to 1 are clamped, so 1.7 becomes 1 and -0.2 becomes 0; one that
            // isn't finite becomes 1, since clamping would let NaN through.
            return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
        };
        material.baseColor = {channel(m.diffuse[0]), channel(m.diffuse[1]), channel(m.diffuse[2]),
                              channel(m.dissolve)};
        if (!m.diffuse_texname.empty()) {
            const auto [it, added] = textureOf.emplace(m.diffuse_texname, -1);
            if (added) {
                std::string why;
                std::optional<std::string> picture =
                    MeshWorld::ReadBeside(folder, m.diffuse_texname, why);
                std::optional<WorldTexture> texture;
                if (picture) texture = WorldPicture::Decode(*picture, m.diffuse_texname, why);
                if (texture) {
                    it->second = static_cast<int>(out.mesh.textures.size());
                    out.mesh.textures.push_back(std::move(*texture));
                } else {
                    out.warnings.push_back("texture '" + m.diffuse_texname + "': " + why +
                                           "; drawn untextured");
                }
            }
            material.texture = it->second;
        }
        out.mesh.materials.push_back(std::move(material));
    }
    // Converted materials keep the loader's order, so its ids serve as indices here, and `none` is
    // the default added after them. This holds only if `out` had no materials on entry.
    const int none = static_cast<int>(out.mesh.materials.size());
    out.mesh.materials.push_back({"default", {1, 1, 1, 1}, -1});

    const std::size_t positions = attrib.vertices.size() / 3;
    const std::size_t normals = attrib.normals.size() / 3;
    const std::size_t uvs = attrib.texcoords.size() / 2;
    // Covers every position in the file, even those no face uses. The array is flat, so a bad
    // value at index 7 belongs to vertex 7 / 3 + 1 = 3.
    for (std::size_t i = 0; i < positions * 3; ++i) {
        const double c = attrib.vertices[i];
        if (!std::isfinite(c) || std::fabs(c) > MeshWorld::kMaxCoordinate) {
            error =
                "vertex " + std::to_string(i / 3 + 1) +
                (std::isfinite(c) ? " lies farther than 10,000 m out" : " is not a finite number");
            return false;
        }
    }

    // Material index to position in the parts list. A position stays right when the list grows,
    // and materials without faces get no part.
    std::map<int, std::size_t> partOf;
    std::size_t triangles = 0;
    bool saidLines = false;
    for (const tinyobj::shape_t& shape : shapes) {
        if ((!shape.lines.indices.empty() || !shape.points.indices.empty()) && !saidLines) {
            out.warnings.push_back("points and lines are not drawn; skipped");
            saidLines = true;
        }
        const tinyobj::mesh_t& mesh = shape.mesh;
        std::size_t at = 0;
        for (std::size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const std::size_t corners = mesh.num_face_vertices[f];
            // A corner count that runs past the index list ends this shape instead of reading
            // beyond it.
            if (at + corners > mesh.indices.size()) break;
            const std::size_t first = at;
            // Moved on before the skip below, so a face of two corners does not shift the corners
            // of those after it.
            at += corners;
            if (corners < 3) continue;
            // A fan over n corners has n - 2 triangles: a quad adds 2. The total runs over all
            // shapes and is checked before the face's vertices are made, so a huge file stops
            // early.
            triangles += corners - 2;
            if (triangles > MeshWorld::kMaxTriangles) {
                error = "more than " + std::to_string(MeshWorld::kMaxTriangles) + " triangles";
                return false;
            }
            int material = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
            // Faces without a material carry -1; they and ids outside the list get the default.
            if (material < 0 || material >= none) material = none;
            const auto [it, added] = partOf.emplace(material, out.mesh.parts.size());
            if (added) out.mesh.parts.push_back({material, {}, {}});
            WorldMeshPart& part = out.mesh.parts[it->second];

            std::vector<WorldMeshVertex> corner(corners);
            bool allNormals = true;
            for (std::size_t k = 0; k < corners; ++k) {
                const tinyobj::index_t& idx = mesh.indices[first + k];
                // A face can't be drawn without its positions, so a bad index fails the file; bad
                // normal or texture indices below only count as absent. Adding 1 turns the
                // loader's index back into the file's count.
                if (idx.vertex_index < 0 ||
                    static_cast<std::size_t>(idx.vertex_index) >= positions) {
                    // A file without `o` or `g` lines has one shape with no name.
                    error = (shape.name.empty() ? "" : "shape '" + shape.name + "' ") + "face " +
                            std::to_string(f + 1) + ": vertex " +
                            std::to_string(idx.vertex_index + 1) + " does not exist";
                    return false;
                }
                const float* p = &attrib.vertices[3 * static_cast<std::size_t>(idx.vertex_index)];
                corner[k].position = FromFileAxes(p[0], p[1], p[2]);
                if (idx.normal_index >= 0 && static_cast<std::size_t>(idx.normal_index) < normals) {
                    const float* n =
                        &attrib.normals[3 * static_cast<std::size_t>(idx.normal_index)];
                    corner[k].normal = FromFileAxes(n[0], n[1], n[2]).normalized();
                }
                // One unusable normal makes the whole face flat-shaded, so real and computed
                // normals never mix within a face.
                if (!IsUnit(corner[k].normal)) allNormals = false;
                if (idx.texcoord_index >= 0 && static_cast<std::size_t>(idx.texcoord_index) < uvs) {
                    const float* t =
                        &attrib.texcoords[2 * static_cast<std::size_t>(idx.texcoord_index)];
                    // OBJ counts v from the bottom; the pictures' rows run from the top.
                    corner[k].uv = {t[0], 1.0f - t[1]};
                }
            }
            // A fan from the first corner; the mirrored axes turn each triangle over.
            for (std::size_t k = 1; k + 1 < corners; ++k) {
                // A quad 0, 1, 2, 3 gives the triangles 0, 2, 1 and 0, 3, 2.
                WorldMeshVertex a = corner[0], b = corner[k + 1], c = corner[k];
                if (!allNormals) {
                    // The swapped corners keep the facing right: file points (0,0,0), (0,0,1),
                    // (1,0,0) face +y, and after z is mirrored the product of b - a and c - a is
                    // still +y.
                    const Vector3 n =
                        Vector3::Cross(b.position - a.position, c.position - a.position)
                            .normalized();
                    // A triangle without area has no direction of its own and gets up, so no zero
                    // normal is stored.
                    a.normal = b.normal = c.normal = n == Vector3::zero ? Vector3::up : n;
                }
                // Each triangle gets three vertices of its own, as neighbours may need different
                // normals at a shared corner. At the triangle limit that is 6 million, well within
                // 32 bits.
                const auto base = static_cast<std::uint32_t>(part.vertices.size());
                part.vertices.insert(part.vertices.end(), {a, b, c});
                part.indices.insert(part.indices.end(), {base, base + 1, base + 2});
            }
        }
    }
    if (!warn.empty()) {
        // What tinyobjloader says of a missing MTL is worth passing on; its other notes are not.
        std::istringstream lines(warn);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("material file")) out.warnings.push_back(line);
        }
    }
    return true;
}

}  // namespace platform::ar
