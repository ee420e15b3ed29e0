#pragma once
// Mesh: triangle geometry shared by the mesh filters that show it (std::shared_ptr<Mesh>).
// Vertices are in the owning node's local space; triangles index them, three per
// triangle, clockwise as seen from the front (the engine's left-handed convention).
// Main thread only.
//
// Invariants the setters keep: every triangle index lies in 0 .. vertexCount-1, and each
// optional attribute (uv, normals, colours) is either empty or one entry per vertex. A
// setter that would break them logs an error ("[Mesh] ...") and leaves the mesh as it
// was. Changing the vertex count drops the optional attributes.
//
// version() changes with every edit that succeeds, and no two meshes share one, so a
// renderer re-uploads a mesh only when (address, version) differs from what it holds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh {
public:
    Mesh() : version_(NextVersion()) {}
    explicit Mesh(std::string name) : name_(std::move(name)), version_(NextVersion()) {}

    std::uint64_t version() const { return version_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Refused when the triangles use an index beyond the new vertex list.
    bool setVertices(std::vector<Vector3> vertices);

    const std::vector<int>& triangles() const { return triangles_; }
    // Refused when the count is not a multiple of 3 or an index is outside the vertices.
    // On success the bounds are recalculated.
    bool setTriangles(std::vector<int> triangles);

    const std::vector<Vector2>& uv() const { return uv_; }
    bool setUv(std::vector<Vector2> uv);
    const std::vector<Vector3>& normals() const { return normals_; }
    bool setNormals(std::vector<Vector3> normals);
    const std::vector<Color>& colors() const { return colors_; }
    bool setColors(std::vector<Color> colors);

    // Local-space box around the vertices, as last recalculated or set.
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Smooth normals: each vertex gets the normalised sum of the face normals of the
    // triangles that use it, weighted by their areas. A vertex that no triangle (of
    // non-zero area) uses gets a zero normal.
    void RecalculateNormals();
    // The smallest box holding every vertex; a zero box at the origin for no vertices.
    void RecalculateBounds();
    // Empties vertices, triangles, attributes and bounds; keeps the name.
    void Clear();

    // Hands the geometry to the renderer. With `markNoLongerReadable` later edits are
    // refused (logged); the renderer and tests can still read the data.
    void UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return readable_; }

private:
    static std::uint64_t NextVersion();
    void Changed() { version_ = NextVersion(); }
    // False (with an error logged) when the mesh no longer accepts edits.
    bool Editable(const char* what) const;
    template <class T>
    bool SetAttribute(std::vector<T>& target, std::vector<T> values, const char* what);

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    Bounds bounds_;
    bool readable_ = true;
    std::uint64_t version_;
};

}  // namespace engine
