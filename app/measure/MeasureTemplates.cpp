/*
 * Builds the shared meshes and materials of the measuring drawings and returns functions that
 * assemble node trees from them. Each factory does the costly work once, and its lambda captures
 * the results by value, so the shared pointers keep them alive as long as the template exists.
 * Every call of a template makes new nodes and components that point to the same meshes and
 * materials, so a change to one of those shows in all copies. The circle template also carries the
 * line template, which it hands to each CircleDrawer.
 */
#include "app/measure/MeasureTemplates.h"

#include <vector>

#include "app/measure/CircleDrawer.h"
#include "app/measure/Line.h"
#include "app/measure/PolygonDrawer.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Halvex {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Node;
using engine::Vector3;

namespace {

// Marker ball of the segment ends, 6 mm across.
constexpr float kMarkerRadius = 0.003f;
// The flat disc of a height pole's ends.
constexpr float kPanRadius = 0.025f;

// Lays out rings + 1 rows of sectors + 1 vertices from the top pole (+y) down. The last column
// repeats the first, so the index arithmetic needs no wrap. Sphere(r, 6, 8) has 7 * 9 = 63
// vertices and 80 triangles: 8 at each pole row and 16 in each of the four rows between.
std::shared_ptr<Mesh> Sphere(float radius, int rings, int sectors) {
    std::vector<Vector3> vertices;
    for (int r = 0; r <= rings; ++r) {
        const float polar = engine::Mathf::kPI * r / rings;
        for (int s = 0; s <= sectors; ++s) {
            const float azimuth = 2 * engine::Mathf::kPI * s / sectors;
            const float ring = engine::Mathf::Sin(polar);
            vertices.push_back({radius * ring * engine::Mathf::Cos(azimuth),
                                radius * engine::Mathf::Cos(polar),
                                radius * ring * engine::Mathf::Sin(azimuth)});
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            // b is the vertex straight below a: with 8 sectors, r = 1 and s = 2 give a = 11 and b
            // = 20.
            const int a = r * (sectors + 1) + s, b = a + sectors + 1;
            // The rings at the poles are points: one of each quad's triangles is empty.
            if (r > 0) triangles.insert(triangles.end(), {a, a + 1, b});
            if (r < rings - 1) triangles.insert(triangles.end(), {a + 1, b + 1, b});
        }
    }
    auto mesh = std::make_shared<Mesh>("Marker");
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// A filled disc: a ring whose inner edge has shrunk to the centre.
std::shared_ptr<Mesh> Disc(float radius) {
    return CircleDrawer::CreateRingMesh(radius, 0, 360, 24);
}

// `mesh` may be null for a node whose mesh is set later, as the segment's bar is.
Node* MeshNode(const char* name, Node* parent, std::shared_ptr<Mesh> mesh,
               std::shared_ptr<Material> material) {
    Node* node = Node::Create(name, parent);
    node->AddComponent<engine::MeshFilter>()->setMesh(std::move(mesh));
    node->AddComponent<engine::MeshRenderer>()->setMaterial(std::move(material));
    return node;
}

// The transparent queue draws after opaque geometry, so what lies behind is already there to blend
// with.
std::shared_ptr<Material> Transparent(const char* name, Color color) {
    auto material = std::make_shared<Material>(name, color);
    material->setRenderQueue(Material::kTransparentQueue);
    return material;
}

}  // namespace

engine::Template MakeLineTemplate() {
    auto bar = std::make_shared<Material>("Segment", Color::white);
    auto marker = std::make_shared<Material>("SegmentMarker", Color{1.0f, 0.85f, 0.2f, 1});
    auto pan = Transparent("SegmentPan", Color{1, 1, 1, 0.5f});
    // The full ball has 8 sectors. For the coarser ones below, half a pixel of error is reached at
    // a radius of 0.5 / (1 - cos(pi / 4)) = 1.71 pixels with 4 sides, about 3.4 across, and at
    // 3.73 pixels with 6 sides, about 7.4 across.
    std::shared_ptr<Mesh> ball = Sphere(kMarkerRadius, 6, 8);
    // The markers are plain yellow, so only their outline shows: n sides stray from the
    // circle by 1 - cos(pi / n) of its radius, kept under half a pixel.
    auto coarser = std::make_shared<const std::vector<engine::MeshFilter::Coarser>>(
        std::vector<engine::MeshFilter::Coarser>{{Sphere(kMarkerRadius, 2, 4), 3.4f},
                                                 {Sphere(kMarkerRadius, 3, 6), 7.4f}});
    std::shared_ptr<Mesh> disc = Disc(kPanRadius);
    return [=](Node* parent) {
        Node* root = Node::Create("Line", parent);
        auto* line = root->AddComponent<Line>();
        Node* start = MeshNode("Start", root, ball, marker);
        Node* end = MeshNode("End", root, ball, marker);
        for (Node* marked : {start, end}) {
            marked->GetComponent<engine::MeshFilter>()->setCoarser(coarser);
            Node* panNode = MeshNode("Pan", marked, disc, pan);
            // The discs start hidden; Line::SetStart shows them if bShowPan has been set on the
            // copy by then.
            panNode->SetActive(false);
            line->pans.push_back(panNode);
        }
        line->start = start;
        line->end = end;
        // The bar has no mesh until the line's first redraw, because its length is not known here.
        line->cylinder = MeshNode("Cylinder", root, nullptr, bar);
        return root;
    };
}

engine::Template MakePolygonTemplate() {
    auto fill = Transparent("Polygon", Color{0.0f, 0.98f, 0.86f, 0.35f});
    return [=](Node* parent) {
        Node* root = Node::Create("Polygon", parent);
        root->AddComponent<engine::MeshFilter>();
        root->AddComponent<engine::MeshRenderer>();
        // The fill goes to the drawer's field; the renderer added above gets no material here.
        root->AddComponent<PolygonDrawer>()->material = fill;
        return root;
    };
}

engine::Template MakeCircleTemplate(engine::Template lineTemplate) {
    auto ring = Transparent("Circle", Color{0.0f, 0.98f, 0.86f, 0.8f});
    return [=](Node* parent) {
        Node* root = Node::Create("CircleOverlay", parent);
        auto* drawer = root->AddComponent<CircleDrawer>();
        drawer->lineTemplate = lineTemplate;
        drawer->circleMaterial = ring;
        return root;
    };
}

engine::Template MakeReticleTemplate(std::shared_ptr<Material> material) {
    // The band runs from radius 4.2 to 5, and the dot's radius of 0.6 leaves a gap of 3.6 between
    // them. Both nodes hold the caller's material, so recolouring it changes ring and dot
    // together.
    std::shared_ptr<Mesh> ring = CircleDrawer::CreateRingMesh(5.0f, 4.2f, 360, 48);
    std::shared_ptr<Mesh> dot = Disc(0.6f);
    return [=](Node* parent) {
        Node* root = MeshNode("Aim", parent, ring, material);
        MeshNode("Dot", root, dot, material);
        return root;
    };
}

}  // namespace Halvex
