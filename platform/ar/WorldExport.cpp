/*
 * Builds a tinygltf model in memory and serialises it as one binary string. Each mesh goes through
 * the same chain: a material is appended, Primitive packs vertices and indices through AddView and
 * AddAccessor, and AddMesh hangs the result on a node of the scene. The helpers share nothing but
 * the model they append to, and hand back the index of what they added, so whatever is referred to
 * must be added before whatever refers to it. They also rely on ToGlb having created buffer 0 and
 * scene 0 first.
 */
#include "platform/ar/WorldExport.h"

#include <stb/stb_image_write.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/ar/MeshWorld.h"
#include "platform/ar/SolidMesh.h"

namespace platform::ar {
namespace {

using engine::Vector3;

// Grows the one buffer, each view aligned to four bytes as glTF wants.
int AddView(tinygltf::Model& model, const void* data, std::size_t bytes, int target) {
    // Padding goes in before the offset is read, so a buffer of 10 bytes grows to 12 and the new
    // view starts at 12. The padding belongs to no view.
    std::vector<unsigned char>& buffer = model.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    // Vertex or index data names its GL target; a picture passes 0, being neither.
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

// Describes a whole view as `count` elements, starting at the view's first byte. Bounds stay empty
// except for positions, where glTF demands them.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count,
                std::vector<double> min = {}, std::vector<double> max = {}) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
}

// The part as one primitive: positions and normals mirrored into glTF's axes, which turns
// each triangle over, so its corners are swapped back.
tinygltf::Primitive Primitive(tinygltf::Model& model, const WorldMeshPart& part, int material) {
    std::vector<float> positions, normals, uvs;
    // Starting bounds lie far outside any room, so the first vertex replaces both.
    std::vector<double> min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
    for (const WorldMeshVertex& v : part.vertices) {
        // Mirroring z is its own inverse, so the conversion used for reading files also serves for
        // writing them.
        const Vector3 p = FromFileAxes(v.position.x, v.position.y, v.position.z);
        const Vector3 n = FromFileAxes(v.normal.x, v.normal.y, v.normal.z);
        for (int c = 0; c < 3; ++c) {
            positions.push_back(p[c]);
            normals.push_back(n[c]);
            // Bounds are taken from the mirrored values, the ones actually stored; bounds of the
            // unmirrored positions would have z wrong.
            min[c] = std::min(min[c], static_cast<double>(p[c]));
            max[c] = std::max(max[c], static_cast<double>(p[c]));
        }
        uvs.push_back(v.uv.x);
        uvs.push_back(v.uv.y);
    }
    // A copy, because the world's part is const and its mesh may be shared with other worlds.
    std::vector<std::uint32_t> indices = part.indices;
    // Indices 0,1,2, 0,2,3 become 0,2,1, 0,3,2: the first corner stays and the other two trade
    // places.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
    constexpr int kArray = TINYGLTF_TARGET_ARRAY_BUFFER;
    const std::size_t n = part.vertices.size();
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.material = material;
    // Each attribute has a view of its own, tightly packed at four bytes a float: three vertices
    // take 36 bytes of positions, 36 of normals and 24 of uvs. All three accessors must have the
    // same count n.
    p.attributes["POSITION"] =
        AddAccessor(model, AddView(model, positions.data(), positions.size() * 4, kArray),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n, min, max);
    p.attributes["NORMAL"] =
        AddAccessor(model, AddView(model, normals.data(), normals.size() * 4, kArray),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    p.attributes["TEXCOORD_0"] =
        AddAccessor(model, AddView(model, uvs.data(), uvs.size() * 4, kArray),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
    p.indices = AddAccessor(
        model,
        AddView(model, indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
    return p;
}

// Returns the new material's index. `texture` is an index into the model's textures, not the
// world's, or -1 for plain colour; with a texture, glTF multiplies the two.
int AddMaterial(tinygltf::Model& model, const std::string& name, const engine::Color& color,
                int texture) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = {color.r, color.g, color.b, color.a};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 0.9;
    m.pbrMetallicRoughness.baseColorTexture.index = texture;
    m.doubleSided = true;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size()) - 1;
}

// A mesh is drawn only through a node, and a node only when the scene reaches it, so all three are
// linked here. The node keeps the default transform because vertices are already in world space.
void AddMesh(tinygltf::Model& model, const std::string& name, tinygltf::Primitive primitive) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(std::move(primitive));
    model.meshes.push_back(std::move(mesh));
    tinygltf::Node node;
    node.name = name;
    node.mesh = static_cast<int>(model.meshes.size()) - 1;
    model.nodes.push_back(std::move(node));
    model.scenes[0].nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
}

// Callback for stb_image_write; `context` is the byte vector. It appends, so the encoder may
// deliver the file in several pieces.
void WritePng(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + size);
}

// The picture as a PNG inside the buffer; -1 when it cannot be encoded.
int AddTexture(tinygltf::Model& model, const WorldTexture& texture) {
    std::vector<unsigned char> png;
    // Four channels, rows packed without gaps, hence a stride of width * 4. A failure returns
    // before the model is touched.
    if (!stbi_write_png_to_func(&WritePng, &png, texture.width, texture.height, 4,
                                texture.rgba.data(), texture.width * 4)) {
        return -1;
    }
    tinygltf::Image image;
    image.name = texture.name;
    image.mimeType = "image/png";
    // AddView copies the bytes, so `png` may go out of scope afterwards.
    image.bufferView = AddView(model, png.data(), png.size(), 0);
    model.images.push_back(std::move(image));
    tinygltf::Texture t;
    t.source = static_cast<int>(model.images.size()) - 1;
    model.textures.push_back(t);
    return static_cast<int>(model.textures.size()) - 1;
}

// The phone as a glTF camera: it looks along its -z with +y up.
void AddPhone(tinygltf::Model& model, const ArPose& phone) {
    const Vector3 f = phone.zAxis(), u = phone.yAxis();
    const Vector3 forward = FromFileAxes(f.x, f.y, f.z), up = FromFileAxes(u.x, u.y, u.z);
    // Only forward and up are carried over. Mirroring all three axes would give a left-handed
    // frame, which no quaternion can express, so x is rebuilt by cross products. With z axis
    // (0,0,1) and y axis (0,1,0), forward becomes (0,0,-1), z is (0,0,1) and x is (1,0,0): no
    // rotation at all.
    const Vector3 z = -forward;
    const Vector3 x = Vector3::Cross(up, z).normalized();
    const Vector3 y = Vector3::Cross(z, x);
    // Rotation matrix (columns x, y, z) to a quaternion.
    const double m00 = x.x, m11 = y.y, m22 = z.z;
    // Ordered x, y, z, w, as glTF stores rotations.
    double q[4];
    const double trace = m00 + m11 + m22;
    // Each branch takes its root from the largest available term, which keeps the divisor well
    // away from zero. For no rotation the trace is 3, s is 0.25 and w comes out as 1.
    if (trace > 0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        q[3] = 0.25 / s;
        q[0] = (y.z - z.y) * s;
        q[1] = (z.x - x.z) * s;
        q[2] = (x.y - y.x) * s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        q[3] = (y.z - z.y) / s;
        q[0] = 0.25 * s;
        q[1] = (y.x + x.y) / s;
        q[2] = (z.x + x.z) / s;
    } else if (m11 > m22) {
        // A half turn about y lands here: the diagonal is -1, 1, -1, so s is 4, y is 1 and w is 0.
        // Dividing by w would fail.
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        q[3] = (z.x - x.z) / s;
        q[0] = (y.x + x.y) / s;
        q[1] = 0.25 * s;
        q[2] = (z.y + y.z) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        q[3] = (x.y - y.x) / s;
        q[0] = (z.x + x.z) / s;
        q[1] = (z.y + y.z) / s;
        q[2] = 0.25 * s;
    }
    tinygltf::Camera camera;
    camera.type = "perspective";
    camera.name = "phone";
    // glTF wants radians. The world holds no lens data, so the view angle is a fixed 60 degrees.
    camera.perspective.yfov = 60.0 * 3.14159265358979 / 180.0;
    camera.perspective.znear = 0.05;
    camera.perspective.zfar = 100.0;
    model.cameras.push_back(camera);
    tinygltf::Node node;
    node.name = "phone";
    node.camera = static_cast<int>(model.cameras.size()) - 1;
    const Vector3 p = FromFileAxes(phone.position.x, phone.position.y, phone.position.z);
    node.translation = {p.x, p.y, p.z};
    node.rotation = {q[0], q[1], q[2], q[3]};
    model.nodes.push_back(node);
    model.scenes[0].nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
}

}  // namespace

// `error` is written only when the result is nullopt. Feature points and tracking noise are not
// exported.
std::optional<std::string> WorldExport::ToGlb(const VirtualWorld& world, std::string& error) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "halvex --export-world";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
    if (world.mesh) {
        // Maps the world's texture indices to the model's. If the first of two pictures cannot be
        // encoded, this holds -1, 0, and a material using texture 1 gets model texture 0.
        std::vector<int> textures;
        for (const WorldTexture& t : world.mesh->textures) textures.push_back(AddTexture(model, t));
        // These go in before any other material and in their own order, so a part's material index
        // is valid in the model unchanged. Adding solids first would shift them.
        for (const WorldMaterial& m : world.mesh->materials) {
            AddMaterial(model, m.name, m.baseColor,
                        m.texture >= 0 ? textures[static_cast<std::size_t>(m.texture)] : -1);
        }
        for (std::size_t i = 0; i < world.mesh->parts.size(); ++i) {
            const WorldMeshPart& part = world.mesh->parts[i];
            // Skipped parts still count in the numbering, so "part 3" is always the third part of
            // the mesh.
            if (part.indices.empty()) continue;
            AddMesh(model, "part " + std::to_string(i + 1), Primitive(model, part, part.material));
        }
    }
    for (std::size_t i = 0; i < world.solids.size(); ++i) {
        const WorldSolid& s = world.solids[i];
        const std::string name = s.name.empty() ? "solid " + std::to_string(i + 1) : s.name;
        WorldMeshPart part;
        SolidMesh::Solid(s, part);
        // AddMaterial runs as an argument, so the material exists before the primitive that names
        // it.
        AddMesh(model, name, Primitive(model, part, AddMaterial(model, name, s.color, -1)));
    }
    // With a mesh, its triangles already show the surfaces, so planes are written only for worlds
    // without one.
    if (!world.mesh) {
        for (std::size_t i = 0; i < world.planes.size(); ++i) {
            const WorldPlane& p = world.planes[i];
            if (SolidMesh::OnASolid(p, world)) continue;
            const std::string name = p.name.empty() ? "plane " + std::to_string(i + 1) : p.name;
            WorldMeshPart part;
            SolidMesh::Plane(p, part);
            const engine::Color grey =
                p.vertical ? engine::Color{0.88f, 0.87f, 0.84f} : engine::Color{0.6f, 0.56f, 0.5f};
            AddMesh(model, name, Primitive(model, part, AddMaterial(model, name, grey, -1)));
        }
    }
    // Only meshes count: a world with nothing but feature points ends here.
    if (model.meshes.empty()) {
        error = "the world has nothing to draw (no solids, planes or triangles)";
        return std::nullopt;
    }
    AddPhone(model, world.phoneStart);
    model.buffers[0].name = "world";
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, out, /*prettyPrint=*/false, /*writeBinary=*/true)) {
        error = "the glTF writer failed";
        return std::nullopt;
    }
    return out.str();
}

}  // namespace platform::ar
