/*
 * Holds triangle geometry and checks every edit before storing it. Each geometry or attribute
 * setter first asks Editable, then validates the whole input, and only then moves it in and takes
 * a new version through Changed, so a refused edit leaves data and version untouched. Vertices
 * have to be set before the triangles and attributes that are checked against them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Label(const std::string& name) {
    return "[Mesh] '" + name + "': ";
}

// The largest index in the list, or -1 for an empty one.
int MaxIndex(const std::vector<int>& indices) {
    return indices.empty() ? -1 : *std::max_element(indices.begin(), indices.end());
}

}  // namespace

std::uint64_t Mesh::NextVersion() {
    // Meshes are made and edited on the main thread only.
    static std::uint64_t last = 0;
    // One counter serves all meshes, so a new mesh at the address of a destroyed one still has a
    // different version.
    return ++last;
}

bool Mesh::Editable(const char* what) const {
    if (readable_) return true;
    Log::Error(Label(name_) + "not readable after upload; " + what + " unchanged");
    return false;
}

bool Mesh::setVertices(std::vector<Vector3> vertices) {
    if (!Editable("vertices")) return false;
    // With no triangles this is -1, so any vertex list passes, even an empty one. If the highest
    // index is 5, six vertices are accepted and five are refused. The size is cast to int because
    // comparing -1 with an unsigned size would turn it into a huge number.
    const int used = MaxIndex(triangles_);
    if (used >= static_cast<int>(vertices.size())) {
        Log::Error(Label(name_) + std::to_string(vertices.size()) +
                   " vertices are too few for triangle index " + std::to_string(used) +
                   "; vertices unchanged");
        return false;
    }
    if (vertices.size() != vertices_.size()) {
        // Attributes of the old vertices would describe the wrong points.
        uv_.clear();
        normals_.clear();
        colors_.clear();
    }
    // The bounds keep their old value here; setTriangles or RecalculateBounds brings them in line
    // with the new vertices.
    vertices_ = std::move(vertices);
    Changed();
    return true;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
    if (!Editable("triangles")) return false;
    if (triangles.size() % 3 != 0) {
        Log::Error(Label(name_) + std::to_string(triangles.size()) +
                   " triangle indices are not a multiple of 3; triangles unchanged");
        return false;
    }
    // All indices are checked before the move, so a bad one late in the list cannot leave a
    // half-replaced mesh. RecalculateNormals relies on this when it indexes vertices without
    // checks.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error(Label(name_) + "triangle index " + std::to_string(index) +
                       " is outside the " + std::to_string(vertexCount()) +
                       " vertices; triangles unchanged");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    RecalculateBounds();
    Changed();
    return true;
}

// Shared by the uv, normal and colour setters. An empty list is accepted for any vertex count and
// removes the attribute.
template <class T>
bool Mesh::SetAttribute(std::vector<T>& target, std::vector<T> values, const char* what) {
    if (!Editable(what)) return false;
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error(Label(name_) + std::to_string(values.size()) + " " + what + " for " +
                   std::to_string(vertices_.size()) + " vertices; " + what + " unchanged");
        return false;
    }
    target = std::move(values);
    Changed();
    return true;
}

bool Mesh::setUv(std::vector<Vector2> uv) {
    return SetAttribute(uv_, std::move(uv), "uv");
}

bool Mesh::setNormals(std::vector<Vector3> normals) {
    return SetAttribute(normals_, std::move(normals), "normals");
}

bool Mesh::setColors(std::vector<Color> colors) {
    return SetAttribute(colors_, std::move(colors), "colors");
}

void Mesh::RecalculateNormals() {
    if (!Editable("normals")) return;
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // The cross product is twice the triangle's area long, which gives the weighting.
        const Vector3 face =
            Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The sums stay unnormalised until all faces are in: at a shared vertex, a face of area 3
        // pulls three times as hard as one of area 1.
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    // Not normalized(): its 1e-5 cut-off would zero the normals of millimetre-sized faces.
    for (Vector3& n : sums) {
        const float length = n.magnitude();
        // The length is also zero where opposite faces cancel out, and dividing by it would give
        // NaN.
        n = length > 0.0f ? n / length : Vector3::zero;
    }
    normals_ = std::move(sums);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the box from stretching to the origin: x
    // values 4 and 6 give 4..6, not 0..6.
    Vector3 min = vertices_.front();
    Vector3 max = vertices_.front();
    for (const Vector3& v : vertices_) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::Clear() {
    if (!Editable("geometry")) return;
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    bounds_ = Bounds();
    Changed();
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // This is one-way, as nothing in the class sets readable_ again. The name and bounds can still
    // be changed afterwards, because their setters do not ask Editable.
    if (markNoLongerReadable) readable_ = false;
}

}  // namespace engine
