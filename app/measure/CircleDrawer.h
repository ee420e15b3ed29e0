#pragma once
// CircleDrawer: fits a circle through the edge points of a circle measurement, in the
// horizontal plane at the first point's height, and draws it as a thin flat ring with a
// radius segment from the centre along +x. The component of the circle template, made
// under Nodes, which calls SetPoints once and then reads `bValid` and `radius`. The
// template sets `lineTemplate` and `circleMaterial`. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Halvex {

class CircleDrawer : public engine::Component {
public:
    // Ring look: its inner edge at this share of the radius, drawn in this many segments.
    static constexpr float kInnerShare = 0.9f;
    static constexpr int kRingSegments = 36;
    // Points whose spread across their best line is below this share of their spread along
    // it (as a ratio of variances, about 1 % in distance) count as collinear: no circle.
    static constexpr float kCollinearVarianceRatio = 1e-4f;

    // Set by the template.
    engine::Template lineTemplate;
    std::shared_ptr<engine::Material> circleMaterial;

    // The fit's points, all at the first point's height.
    std::vector<engine::Vector3> _points;
    // A circle was fitted; false until then.
    bool bValid = false;
    float radius = 0.0f;
    // At the first point's height.
    engine::Vector3 center;

    // Fits the circle and draws it: the radius segment (a finished Line from the centre to
    // centre + (radius, 0, 0)) and the ring, both children of this node. Fewer than three
    // points, or collinear ones, draw nothing and leave bValid false. Every entry counts
    // once, so a repeated point weighs twice.
    void SetPoints(const std::vector<engine::Vector3>& points);
    // The algebraic least-squares fit (Kåsa) of x² + z² + a·x + b·z + c = 0 to `_points`,
    // in single precision; sets `radius` and `center`. False for fewer than three points
    // and for collinear ones (then `radius` and `center` are left as they were).
    bool Calc();
    // A flat ring in the x–z plane round the origin: `segments` + 1 pairs of outer and inner
    // vertices from `angledegree` down to 0, two triangles per segment facing up, and
    // texture coordinates that map the outer circle onto the unit square. No normals.
    static std::shared_ptr<engine::Mesh> CreateRingMesh(float radius, float innerradius,
                                                        float angledegree, int segments);
};

}  // namespace Halvex
