/*
 * Draw averages the corners, then refills the filter's one mesh with a fan around that point, so
 * it can be called again whenever the corners change.
 */
#include "app/measure/PolygonDrawer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Halvex {

using engine::Vector3;

void PolygonDrawer::Start() {
    Draw();
}

void PolygonDrawer::Draw() {
    const std::size_t n = pts.size();
    if (n < 3) return;
    if (!mRenderer) {
        mRenderer = GetComponent<engine::MeshRenderer>();
        if (mRenderer) mRenderer->setMaterial(material);
    }
    if (!mFilter) mFilter = GetComponent<engine::MeshFilter>();
    if (!mFilter) return;

    Vector3 m;
    for (const Vector3& p : pts) m += p;
    // The check above leaves n at least 3, so this never divides by zero.
    m /= static_cast<float>(n);

    if (!mFilter->mesh()) mFilter->setMesh(std::make_shared<engine::Mesh>());
    engine::Mesh& mesh = *mFilter->mesh();
    mesh.Clear();

    std::vector<Vector3> vertices;
    vertices.reserve(3 * n);
    for (std::size_t j = 0; j < n; ++j) {
        // The modulo closes the ring: with n = 4, j = 3 pairs corner 3 with corner 0.
        vertices.insert(vertices.end(), {m, pts[j], pts[(j + 1) % n]});
    }
    std::vector<int> triangles(3 * n);
    for (std::size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<int>(i);
    mesh.setVertices(std::move(vertices));
    mesh.setTriangles(std::move(triangles));
}

}  // namespace Halvex
