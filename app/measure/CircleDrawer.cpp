/*
 * Fits a circle to measured points in closed form and builds its drawing. SetPoints flattens the
 * points into `_points`, Calc reduces them to sums and solves two linear equations for the centre
 * and radius, and only a valid fit goes on to create the radius segment and the ring.
 * CreateRingMesh works round the origin, so the ring's node carries the centre.
 */
#include "app/measure/CircleDrawer.h"

#include <cassert>
#include <cmath>

#include "app/measure/Line.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Halvex {

using engine::Mesh;
using engine::Node;
using engine::Vector2;
using engine::Vector3;

void CircleDrawer::SetPoints(const std::vector<Vector3>& points) {
    if (points.size() < 3) return;
    const float y = points[0].y;
    _points.clear();
    for (const Vector3& p : points) _points.push_back({p.x, y, p.z});
    bValid = Calc();
    if (!bValid) return;

    assert(lineTemplate && "the circle template sets lineTemplate");
    Node* segment = engine::Instantiate(lineTemplate, node());
    segment->setLocalScale(Vector3::one);
    if (Line* line = segment->GetComponent<Line>()) {
        line->SetStart(center.x, center.y, center.z);
        line->SetEnd(center.x + radius, center.y, center.z);
        line->Finished();
    }

    Node* ring = Node::Create("Circle", node());
    ring->AddComponent<engine::MeshFilter>()->setMesh(
        CreateRingMesh(radius, kInnerShare * radius, 360, kRingSegments));
    ring->AddComponent<engine::MeshRenderer>()->setMaterial(circleMaterial);
    ring->setLocalScale(Vector3::one);
    ring->setPosition(center);
}

bool CircleDrawer::Calc() {
    const std::size_t count = _points.size();
    if (count < 3) return false;
    const float n = static_cast<float>(count);
    float sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0, sxxx = 0, szzz = 0, sxxz = 0, sxzz = 0;
    for (const Vector3& p : _points) {
        const float x = p.x, z = p.z;
        sx += x;
        sz += z;
        sxx += x * x;
        szz += z * z;
        sxz += x * z;
        sxxx += x * x * x;
        szzz += z * z * z;
        sxxz += x * x * z;
        sxzz += x * z * z;
    }
    // With c eliminated, the least-squares conditions become A·a + C·b = -E and C·a + H·b = -G.
    // For (2, 0), (1, 1) and (0, 0) in x and z: A = 6, C = 0, H = 2, E = 12, G = 0. That gives a =
    // -2, b = 0 and c = 0, hence the centre (1, 0) and radius 1.
    const float A = n * sxx - sx * sx;
    const float C = n * sxz - sx * sz;
    const float H = n * szz - sz * sz;
    const float S = sxx + szz;
    const float E = n * sxxx + n * sxzz - S * sx;
    const float G = n * sxxz + n * szzz - S * sz;

    // A·H − C² is the product of the spreads along and across the points' best line, so
    // it vanishes for collinear points; in float sums it is rounding noise rather than 0.
    const float det = A * H - C * C;
    // Written as a negated "greater than" so that a NaN is refused too. Points that all coincide
    // give 0 > 0 and are refused as well. The example above passes with 12 against 0.0064.
    if (!(det > kCollinearVarianceRatio * (A + H) * (A + H))) return false;

    const float a = (C * G - H * E) / det;
    const float b = (A * G - C * E) / (C * C - A * H);
    const float c = -(S + a * sx + b * sz) / n;
    const float r = engine::Mathf::Sqrt(a * a + b * b - 4 * c) / 2;
    // Tested before the members are written, so a root of a negative number or an overflow leaves
    // the previous radius and centre in place.
    if (!std::isfinite(r)) return false;
    radius = r;
    center = {-a / 2, _points[0].y, -b / 2};
    return true;
}

std::shared_ptr<Mesh> CircleDrawer::CreateRingMesh(float radius, float innerradius,
                                                   float angledegree, int segments) {
    const int vertexCount = 2 * segments + 2;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    vertices.reserve(vertexCount);
    uv.reserve(vertexCount);
    triangles.reserve(6 * segments);

    float angle = angledegree * engine::Mathf::kDeg2Rad;
    const float step = angle / segments;
    // Runs one step past the last segment: a full circle gets a closing pair at the position of
    // the first one, and the triangles need no wrap-round. With 36 segments that makes 74
    // vertices.
    for (int k = 0; k <= segments; ++k) {
        const float cos = engine::Mathf::Cos(angle), sin = engine::Mathf::Sin(angle);
        vertices.push_back({cos * radius, 0, sin * radius});
        vertices.push_back({cos * innerradius, 0, sin * innerradius});
        angle -= step;
    }
    for (const Vector3& v : vertices) {
        uv.push_back({v.x / radius * 0.5f + 0.5f, v.z / radius * 0.5f + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        // Pair s holds the outer vertex at c and the inner one at c + 1, and the next pair follows
        // at c + 2 and c + 3. Segment 0 gives (0, 3, 1) and (2, 3, 0). The facing depends on this
        // index order together with the falling angle, so change both or neither.
        const int c = 2 * s;
        triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->setUv(std::move(uv));
    return mesh;
}

}  // namespace Halvex
