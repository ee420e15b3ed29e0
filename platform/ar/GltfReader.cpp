/*
 * Reads a glTF or .glb model from memory into one mesh in the engine's axes, with its materials,
 * textures and an optional phone pose. tinygltf parses the bytes, calling back here for side files
 * and pictures; then the node tree is walked, multiplying transforms downwards and turning each
 * primitive into world-space triangles grouped by material. Materials are converted last, their
 * order matching the indices that the parts already carry. Structural faults end the read with one
 * error text, while faulty pictures, normals or uv are left out. `out` should arrive empty, and a
 * failed read may leave it partly filled.
 */
#include "platform/ar/GltfReader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "platform/ar/WorldPicture.h"

// Index: transforms, what tinygltf may read, accessors, primitives, materials, the node
// tree, the whole file.

namespace platform::ar {
namespace {

using engine::Vector2;
using engine::Vector3;

// --- Transforms ---

// A column-major 4×4 matrix in the file's axes, in doubles so deep trees stay exact.
struct Matrix {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another, so the translation, at(0, 3) to at(2, 3), sits in m[12] to
    // m[14].
    double& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    double at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    // The right-hand matrix acts first: parent * local takes a node's point to its parent's frame
    // and then on to the world.
    Matrix operator*(const Matrix& o) const {
        Matrix r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                double sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
                r.at(row, col) = sum;
            }
        }
        return r;
    }
    std::array<double, 3> point(const double* p) const {
        std::array<double, 3> r{};
        for (int row = 0; row < 3; ++row) {
            r[row] = at(row, 0) * p[0] + at(row, 1) * p[1] + at(row, 2) * p[2] + at(row, 3);
        }
        return r;
    }
    // Of the upper 3×3 block. Its sign tells whether the transform mirrors: a scale of (-1, 1, 1)
    // gives -1.
    double Determinant() const {
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    }
    // The inverse transpose of the 3×3 block, for normals (scaled by the determinant,
    // which the normalising drops).
    std::array<double, 9> normalMatrix() const {
        std::array<double, 9> n{};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Taking the other rows and columns in cyclic order gives each cofactor its sign
                // without a separate (-1) factor. For a scale of (2, 1, 1) the result is the
                // diagonal 1, 2, 2.
                const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
                const int c1 = (col + 1) % 3, c2 = (col + 2) % 3;
                n[static_cast<std::size_t>(row * 3 + col)] =
                    at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
            }
        }
        return n;
    }
};

bool AllFinite(const std::vector<double>& values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The node's own transform, or false when it holds a number that is not finite.
bool LocalMatrix(const tinygltf::Node& node, Matrix& out) {
    // A full matrix wins over separate translation, rotation and scale. glTF lists it column by
    // column, as m does, so it is copied straight.
    if (node.matrix.size() == 16) {
        if (!AllFinite(node.matrix)) return false;
        std::copy(node.matrix.begin(), node.matrix.end(), out.m.begin());
        return true;
    }
    if (!AllFinite(node.translation) || !AllFinite(node.rotation) || !AllFinite(node.scale)) {
        return false;
    }
    // Parts that the node leaves out keep these identity values.
    double t[3] = {0, 0, 0}, s[3] = {1, 1, 1}, q[4] = {0, 0, 0, 1};
    if (node.translation.size() == 3)
        std::copy(node.translation.begin(), node.translation.end(), t);
    if (node.scale.size() == 3) std::copy(node.scale.begin(), node.scale.end(), s);
    if (node.rotation.size() == 4) {
        std::copy(node.rotation.begin(), node.rotation.end(), q);
        // The formula below gives a pure rotation for unit quaternions alone, so the length is
        // divided out: (0, 0, 0, 2) becomes (0, 0, 0, 1). A zero quaternion has no direction and
        // would divide by zero.
        const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (length == 0) return false;
        for (double& c : q) c /= length;
    }
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                            {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                            {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    for (int row = 0; row < 3; ++row) {
        // Scaling column by column applies the scale before the rotation, and the translation
        // comes last, which is glTF's order T * R * S.
        for (int col = 0; col < 3; ++col) out.at(row, col) = r[row][col] * s[col];
        out.at(row, 3) = t[row];
    }
    return true;
}

// --- What tinygltf may read ---

struct Reading {
    std::filesystem::path folder;
    std::vector<std::string> pictureFaults;  // per image index, empty when it decoded
};

bool Exists(const std::string&, void*) {
    return true;  // ReadWhole says what is wrong with a file that is not there
}

std::string Expand(const std::string& path, void*) {
    return path;
}

bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path,
               void* user) {
    const auto& reading = *static_cast<const Reading*>(user);
    std::string why;
    // tinygltf joins the folder it was given (none) with the file's uri.
    const std::optional<std::string> bytes = MeshWorld::ReadBeside(reading.folder, path, why);
    if (!bytes) {
        // The newline ends this message, as tinygltf may append more to the same string;
        // FirstLine() later cuts there.
        if (err) *err += "'" + path + "' " + why + "\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a world is never written while it is read\n";
    return false;
}

// Pictures are decoded here, so that a huge or broken one is refused before it is
// allocated, and a model whose picture fails still loads (drawn untextured).
bool LoadPicture(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& reading = *static_cast<Reading*>(user);
    // Without an index there is no slot to record a fault in, so the picture is passed over and
    // the load goes on.
    if (index < 0) return true;
    // Slots follow image indices, whatever order or gaps they come in: index 2 first makes three
    // slots, and an empty one means no fault was noted.
    if (reading.pictureFaults.size() <= static_cast<std::size_t>(index)) {
        reading.pictureFaults.resize(static_cast<std::size_t>(index) + 1);
    }
    std::string why;
    std::optional<WorldTexture> picture = WorldPicture::Decode(
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
        image->name, why);
    if (!picture) {
        // The reason must not be empty, since Materials() takes an empty slot as no fault. The
        // true result keeps tinygltf going, and the image's empty pixel data marks it as failed.
        reading.pictureFaults[static_cast<std::size_t>(index)] = why.empty() ? "unreadable" : why;
        return true;
    }
    image->width = picture->width;
    image->height = picture->height;
    // Four 8-bit channels, the form Materials() checks for before it takes the pixels.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(picture->rgba);
    return true;
}

// --- Accessors ---

// An accessor's elements, checked to lie inside its buffer.
struct View {
    // Points into the model's buffer, so a View is good only while the model lives and is
    // unchanged.
    const unsigned char* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Component c of element i as a double. Neither is range-checked here; callers stay below
    // count and components. memcpy is used because the file's offsets need not be aligned for the
    // type.
    double get(std::size_t i, int c) const {
        const unsigned char* p = base + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const double v = p[c];
                // Normalized integers map their full range to 0..1: 255 gives 1.0 and 51 gives
                // 0.2.
                return normalized ? v / 255.0 : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalized ? v / 65535.0 : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p + 4 * c, 4);
                return v;
            }
            default:
                return 0;
        }
    }
};

// Looks accessors up and checks them against the bytes really loaded, as the file's own counts and
// offsets may not match. Holds references to the model and to the caller's error text, so both
// must outlive it.
class Accessors {
public:
    Accessors(const tinygltf::Model& model, std::string& error) : model_(model), error_(error) {}

    // Accessor `index` as `components` values of one of `types` each; false with an error
    // naming `what` otherwise.
    bool view(int index, int type, std::initializer_list<int> types, const std::string& what,
              View& out) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
            return fail(what + ": no accessor " + std::to_string(index));
        }
        const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return fail(what + ": sparse accessors are not read");
        if (a.type != type)
            return fail(what + ": accessor " + std::to_string(index) + " has the wrong type");
        if (std::find(types.begin(), types.end(), a.componentType) == types.end()) {
            return fail(what + ": accessor " + std::to_string(index) +
                        " has the wrong component type");
        }
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
            return fail(what + ": accessor " + std::to_string(index) + " has no buffer view");
        const tinygltf::BufferView& bv = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= model_.buffers.size())
            return fail(what + ": buffer view " + std::to_string(a.bufferView) + " has no buffer");
        const std::vector<unsigned char>& data =
            model_.buffers[static_cast<std::size_t>(bv.buffer)].data;
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const std::size_t element =
            static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        // A VEC3 of floats makes 12 bytes; a byteStride of 0 means the elements are packed, so the
        // stride is then also 12.
        const std::size_t stride = bv.byteStride ? bv.byteStride : element;
        // Checked in steps that cannot overflow: the view inside the buffer, then the
        // accessor's last element inside the view.
        if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset) {
            return fail(what + ": buffer view " + std::to_string(a.bufferView) +
                        " reaches past its buffer (missing or truncated data)");
        }
        // Must come before the range test, where count - 1 would wrap round to a huge number for
        // 0.
        if (a.count == 0) return fail(what + ": accessor " + std::to_string(index) + " is empty");
        // The last element needs its own bytes but no padding after it: three 12-byte elements at
        // stride 16 reach 2 * 16 + 12 = 44 bytes, which must fit behind the accessor's offset.
        if (stride < element || a.count > MeshWorld::kMaxTriangles * 3 ||
            a.byteOffset > bv.byteLength ||
            (a.count - 1) * stride + element > bv.byteLength - a.byteOffset) {
            return fail(what + ": accessor " + std::to_string(index) +
                        " reaches past its buffer view (missing or truncated data)");
        }
        // Filled in after every check has passed, so a failed call leaves `out` as it was.
        out.base = data.data() + bv.byteOffset + a.byteOffset;
        out.stride = stride;
        out.count = a.count;
        out.componentType = a.componentType;
        out.components = components;
        out.normalized = a.normalized;
        return true;
    }

    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

private:
    const tinygltf::Model& model_;
    std::string& error_;
};

// --- Primitives ---

class Builder {
public:
    Builder(const tinygltf::Model& model, MeshFileContent& out, std::string& error)
        : model_(model), out_(out), error_(error), accessors_(model, error) {}

    bool Primitive(const tinygltf::Primitive& p, const std::string& what, const Matrix& world);
    void Materials(const Reading& reading);
    std::size_t triangles() const { return triangles_; }

private:
    bool Indices(const tinygltf::Primitive& p, std::size_t vertexCount, const std::string& what,
                 std::vector<std::uint32_t>& out);
    // The reference holds until the next call, which may add a part and move the others.
    WorldMeshPart& PartFor(int material);

    const tinygltf::Model& model_;
    MeshFileContent& out_;
    std::string& error_;
    Accessors accessors_;
    std::map<int, std::size_t> parts_;  // by material, -1 for none
    std::size_t triangles_ = 0;
    bool saidLines_ = false;
};

bool Builder::Indices(const tinygltf::Primitive& p, std::size_t vertexCount,
                      const std::string& what, std::vector<std::uint32_t>& out) {
    std::vector<std::uint32_t> raw;
    if (p.indices >= 0) {
        View v;
        if (!accessors_.view(
                p.indices, TINYGLTF_TYPE_SCALAR,
                {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                what + " indices", v)) {
            return false;
        }
        raw.resize(v.count);
        for (std::size_t i = 0; i < v.count; ++i) {
            // A double holds any 32-bit index exactly, so the comparison and the cast back lose
            // nothing.
            const double index = v.get(i, 0);
            if (index >= static_cast<double>(vertexCount)) {
                return accessors_.fail(what + ": index " +
                                       std::to_string(static_cast<long long>(index)) +
                                       " past its " + std::to_string(vertexCount) + " vertices");
            }
            raw[i] = static_cast<std::uint32_t>(index);
        }
    } else {
        raw.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i) raw[i] = static_cast<std::uint32_t>(i);
    }
    // Leftover indices that make no full triangle are dropped: 7 become 6. A mode of -1 is
    // tinygltf's unset value, and glTF's default is triangles.
    if (p.mode == TINYGLTF_MODE_TRIANGLES || p.mode == -1) {
        raw.resize(raw.size() / 3 * 3);
        out = std::move(raw);
    } else if (p.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
        for (std::size_t i = 2; i < raw.size(); ++i) {
            // A strip turns its winding at every step, so odd steps swap two corners: indices 0 1
            // 2 3 give (0, 1, 2) and (1, 3, 2).
            const bool even = i % 2 == 0;
            out.insert(out.end(),
                       {raw[i - 2], even ? raw[i - 1] : raw[i], even ? raw[i] : raw[i - 1]});
        }
    } else {
        // What is left is a fan, since Primitive() lets no other mode through. Every triangle
        // shares the first index: 0 1 2 3 give (0, 1, 2) and (0, 2, 3).
        for (std::size_t i = 2; i < raw.size(); ++i)
            out.insert(out.end(), {raw[0], raw[i - 1], raw[i]});
    }
    return true;
}

WorldMeshPart& Builder::PartFor(int material) {
    // An index past the file's materials is treated like none at all, so both share one part.
    if (material < 0 || static_cast<std::size_t>(material) >= model_.materials.size())
        material = -1;
    // A position is kept, not a pointer, because the vector moves its parts as it grows. With
    // three materials in the file, the part without one gets index 3, where Materials() puts the
    // default.
    const auto [it, added] = parts_.emplace(material, out_.mesh.parts.size());
    if (added) {
        out_.mesh.parts.emplace_back();
        // Materials keep the file's indices; the one for none comes after them.
        out_.mesh.parts.back().material =
            material < 0 ? static_cast<int>(model_.materials.size()) : material;
    }
    return out_.mesh.parts[it->second];
}

// Adds one placed primitive to the part of its material; true also stands for one that was
// skipped. Each failure returns before PartFor(), so a refused primitive adds no geometry.
bool Builder::Primitive(const tinygltf::Primitive& p, const std::string& what,
                        const Matrix& world) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
        p.mode != TINYGLTF_MODE_TRIANGLE_FAN && p.mode != -1) {
        if (!saidLines_) out_.warnings.push_back("points and lines are not drawn; skipped");
        saidLines_ = true;
        return true;
    }
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) return accessors_.fail(what + ": no POSITION");
    View positions;
    if (!accessors_.view(position->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                         what + " POSITION", positions)) {
        return false;
    }
    View normals, uvs;
    const auto normal = p.attributes.find("NORMAL");
    // A count that differs from the positions' is treated like a missing attribute, since the two
    // are read with the same i.
    const bool hasNormals =
        normal != p.attributes.end() &&
        accessors_.view(normal->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                        what + " NORMAL", normals) &&
        normals.count == positions.count;
    const auto uv = p.attributes.find("TEXCOORD_0");
    const bool hasUvs =
        uv != p.attributes.end() &&
        accessors_.view(uv->second, TINYGLTF_TYPE_VEC2,
                        {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                        what + " TEXCOORD_0", uvs) &&
        uvs.count == positions.count;
    error_.clear();  // a broken NORMAL or TEXCOORD_0 is left out, not a failure

    std::vector<std::uint32_t> index;
    if (!Indices(p, positions.count, what, index)) return false;
    // The running total is tested before this primitive's vertices are allocated.
    triangles_ += index.size() / 3;
    if (triangles_ > MeshWorld::kMaxTriangles) {
        return accessors_.fail("more than " + std::to_string(MeshWorld::kMaxTriangles) +
                               " triangles");
    }

    // The file's axes are mirrored into the engine's, which turns every triangle over;
    // a mirroring node turns it back.
    const bool swap = world.Determinant() > 0;
    const std::array<double, 9> nm = world.normalMatrix();
    const bool flat = !hasNormals;
    std::vector<WorldMeshVertex> vertices(positions.count);
    for (std::size_t i = 0; i < positions.count; ++i) {
        const double local[3] = {positions.get(i, 0), positions.get(i, 1), positions.get(i, 2)};
        const std::array<double, 3> w = world.point(local);
        for (const double c : w) {
            // Tested in doubles after the node transforms, so that finite input which a large
            // scale throws out of range is caught as well.
            if (!std::isfinite(c) || std::fabs(c) > MeshWorld::kMaxCoordinate) {
                return accessors_.fail(what + ": vertex " + std::to_string(i) +
                                       (std::isfinite(c) ? " lies farther than 10,000 m out"
                                                         : " is not a finite number"));
            }
        }
        WorldMeshVertex& v = vertices[i];
        v.position = FromFileAxes(w[0], w[1], w[2]);
        if (!flat) {
            const double n[3] = {normals.get(i, 0), normals.get(i, 1), normals.get(i, 2)};
            v.normal = FromFileAxes(nm[0] * n[0] + nm[1] * n[1] + nm[2] * n[2],
                                    nm[3] * n[0] + nm[4] * n[1] + nm[5] * n[2],
                                    nm[6] * n[0] + nm[7] * n[1] + nm[8] * n[2])
                           .normalized();
        }
        if (hasUvs) v.uv = {static_cast<float>(uvs.get(i, 0)), static_cast<float>(uvs.get(i, 1))};
    }
    // Done before flat normals are worked out, since their side follows from the corner order: (0,
    // 1, 2) becomes (0, 2, 1).
    if (swap) {
        for (std::size_t t = 0; t + 2 < index.size(); t += 3) std::swap(index[t + 1], index[t + 2]);
    }

    WorldMeshPart& part = PartFor(p.material);
    // Indices count within the primitive, so they shift by what the part already holds: with 100
    // vertices there, index 0 becomes 100.
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    if (!flat) {
        for (WorldMeshVertex& v : vertices) {
            // An infinite or zero normal does not survive normalising.
            const Vector3& n = v.normal;
            const bool unit = std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) &&
                              std::fabs(n.sqrMagnitude() - 1.0f) < 1e-3f;
            if (!unit) v.normal = Vector3::up;
        }
        part.vertices.insert(part.vertices.end(), vertices.begin(), vertices.end());
        for (const std::uint32_t i : index) part.indices.push_back(base + i);
        return true;
    }
    // Without normals each triangle is flat, so its corners are its own.
    for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
        // Copies, because a vertex shared by two triangles needs a normal for each: a quad of 4
        // vertices and 2 triangles ends up with 6.
        WorldMeshVertex a = vertices[index[t]], b = vertices[index[t + 1]],
                        c = vertices[index[t + 2]];
        const Vector3 n =
            Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
        // A triangle with no area has no direction to face; a zero result falls back to up.
        a.normal = b.normal = c.normal = n == Vector3::zero ? Vector3::up : n;
        const auto at = static_cast<std::uint32_t>(part.vertices.size());
        part.vertices.insert(part.vertices.end(), {a, b, c});
        part.indices.insert(part.indices.end(), {at, at + 1, at + 2});
    }
    return true;
}

// --- Materials ---

void Builder::Materials(const Reading& reading) {
    std::map<int, int> textureOf;  // image index → texture index
    // One warning per image, however many materials use it.
    std::vector<char> said(model_.images.size(), 0);
    for (const tinygltf::Material& m : model_.materials) {
        WorldMaterial material;
        material.name = m.name;
        const std::vector<double>& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) {
            float rgba[4];
            for (int c = 0; c < 4; ++c) {
                // Out of range is clamped (1.5 becomes 1), and a value that is not finite counts
                // as 1.
                rgba[c] =
                    std::isfinite(f[c]) ? static_cast<float>(std::clamp(f[c], 0.0, 1.0)) : 1.0f;
            }
            material.baseColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
        }
        const int t = m.pbrMetallicRoughness.baseColorTexture.index;
        // A material names a texture, which in turn names its image; -1 at either step leaves the
        // material untextured without a warning.
        const int image = t >= 0 && static_cast<std::size_t>(t) < model_.textures.size()
                              ? model_.textures[static_cast<std::size_t>(t)].source
                              : -1;
        if (image >= 0 && static_cast<std::size_t>(image) < model_.images.size()) {
            const tinygltf::Image& picture = model_.images[static_cast<std::size_t>(image)];
            const std::string label =
                picture.uri.empty()
                    ? (picture.name.empty() ? "image " + std::to_string(image) : picture.name)
                    : picture.uri;
            // True for what LoadPicture() decoded; a picture it refused has no pixels.
            if (!picture.image.empty() && picture.component == 4 && picture.bits == 8) {
                // Materials that share an image share one texture as well.
                const auto [it, added] =
                    textureOf.emplace(image, static_cast<int>(out_.mesh.textures.size()));
                if (added) {
                    out_.mesh.textures.push_back(
                        {label, picture.width, picture.height, picture.image});
                }
                material.texture = it->second;
            } else if (!said[static_cast<std::size_t>(image)]) {
                said[static_cast<std::size_t>(image)] = 1;
                const std::size_t i = static_cast<std::size_t>(image);
                // An image that never reached LoadPicture() has no slot, or an empty one, and is
                // called missing.
                const std::string why =
                    i < reading.pictureFaults.size() && !reading.pictureFaults[i].empty()
                        ? reading.pictureFaults[i]
                        : "missing";
                out_.warnings.push_back("texture '" + label + "': " + why + "; drawn untextured");
            }
        }
        out_.mesh.materials.push_back(std::move(material));
    }
    // For parts without a material: white, and -1 for no texture.
    out_.mesh.materials.push_back({"default", {1, 1, 1, 1}, -1});
}

// --- The node tree ---

// The engine's pose of a node's world transform: its position, looking along its -z
// with its +y up, as glTF cameras do.
std::optional<ArPose> CameraPose(const Matrix& world) {
    // The columns of the matrix are the node's axes and, last, its place in world space, so
    // forward is column 2 negated.
    const Vector3 position = FromFileAxes(world.at(0, 3), world.at(1, 3), world.at(2, 3));
    const Vector3 forward =
        FromFileAxes(-world.at(0, 2), -world.at(1, 2), -world.at(2, 2)).normalized();
    const Vector3 up = FromFileAxes(world.at(0, 1), world.at(1, 1), world.at(2, 1)).normalized();
    // A scale of zero can leave an axis without direction, and no rotation can be built from that.
    if (forward == Vector3::zero || up == Vector3::zero) return std::nullopt;
    return ArPose{position, engine::Quaternion::LookRotation(forward, up)};
}

bool Walk(const tinygltf::Model& model, Builder& builder, MeshFileContent& out,
          std::string& error) {
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        const std::size_t scene =
            model.defaultScene >= 0 &&
                    static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
                ? static_cast<std::size_t>(model.defaultScene)
                : 0;
        roots = model.scenes[scene].nodes;
    } else {
        // With no scenes, the roots are the nodes that no node lists as a child.
        std::vector<char> child(model.nodes.size(), 0);
        for (const tinygltf::Node& n : model.nodes) {
            for (const int c : n.children) {
                if (c >= 0 && static_cast<std::size_t>(c) < child.size())
                    child[static_cast<std::size_t>(c)] = 1;
            }
        }
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            if (!child[i]) roots.push_back(static_cast<int>(i));
        }
    }
    std::vector<char> seen(model.nodes.size(), 0);
    std::vector<std::pair<int, Matrix>> stack;
    // Pushed in reverse, so that they are popped in file order. An explicit stack keeps a deep
    // tree from using up the call stack.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.emplace_back(*it, Matrix{});
    while (!stack.empty()) {
        // A copy: the pop and the pushes below would leave a reference dangling.
        const auto [index, parent] = stack.back();
        stack.pop_back();
        const std::string what = "node " + std::to_string(index);
        if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) {
            error = what + ": no such node";
            return false;
        }
        // This also stops a ring of children from looping for ever.
        if (seen[static_cast<std::size_t>(index)]) {
            error = what + ": reached twice in the node tree (a node has one parent)";
            return false;
        }
        seen[static_cast<std::size_t>(index)] = 1;
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
        Matrix local;
        if (!LocalMatrix(node, local)) {
            error = what + ": its transform holds a number that is not finite";
            return false;
        }
        const Matrix world = parent * local;
        // The first phone node in walk order with a usable pose wins; one whose pose comes back
        // empty leaves the place open for a later one.
        if (node.name == "phone" && !out.phone) out.phone = CameraPose(world);
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model.meshes.size()) {
                error = what + ": no mesh " + std::to_string(node.mesh);
                return false;
            }
            const tinygltf::Mesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const std::string name = "mesh " + std::to_string(node.mesh) +
                                         (mesh.name.empty() ? "" : " '" + mesh.name + "'") +
                                         " primitive " + std::to_string(p);
                // Built once per node that uses the mesh, as the vertices are stored in world
                // space.
                if (!builder.Primitive(mesh.primitives[p], name, world)) return false;
            }
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            stack.emplace_back(*it, world);
        }
    }
    return true;
}

// tinygltf ends its messages with a newline and may give several.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

// --- The whole file ---

bool GltfReader::Read(std::string_view bytes, bool binary, const std::filesystem::path& folder,
                      MeshFileContent& out, std::string& error) {
    // tinygltf takes the length as an unsigned int, so a larger one would be cut short by the cast
    // below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = "larger than 4 GiB";
        return false;
    }
    // The callbacks get this by pointer, so it must outlive the load; Materials() reads the
    // picture faults from it afterwards.
    Reading reading{folder, {}};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&Exists, &Expand, &ReadWhole, &WriteNothing, &reading});
    loader.SetImageLoader(&LoadPicture, &reading);
    tinygltf::Model model;
    std::string err, warn;
    bool loaded = false;
    try {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto size = static_cast<unsigned int>(bytes.size());
        loaded = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, size, "")
                        : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, "");
    } catch (const std::exception& e) {
        err = e.what();
        loaded = false;
    }
    if (!loaded) {
        error = FirstLine(err);
        // The JSON reader's messages keep its position and reason, not its exception id.
        if (const std::size_t at = error.find("[json.exception."); at != std::string::npos) {
            const std::size_t end = error.find("] ", at);
            error = "not valid JSON: " + (end == std::string::npos ? error : error.substr(end + 2));
        } else if (binary && error.find("inary") != std::string::npos) {
            error = "not a valid .glb file: " + error;
        } else if (error.empty()) {
            error = binary ? "not a valid .glb file" : "not a valid glTF file";
        }
        return false;
    }
    Builder builder(model, out, error);
    if (!Walk(model, builder, out, error)) return false;
    builder.Materials(reading);
    return true;
}

}  // namespace platform::ar
