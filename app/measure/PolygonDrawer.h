#pragma once
// PolygonDrawer: fills a planar polygon with a triangle fan from the plain average of its
// corners: the floor of an area or volume and each side wall of a volume. The component
// of the polygon template, made under Nodes, whose caller sets `pts` and calls Draw; it
// draws once more when its first frame begins. The fan is right for convex polygons (every
// corner sees the centroid); the winding, and so the visible side, follows the corners'
// order. The template sets `material`. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Halvex {

class PolygonDrawer : public engine::Component {
public:
    // Set by the template: the fill, put on the renderer when it is first looked up.
    std::shared_ptr<engine::Material> material;
    // The corners in order, set by the caller before Draw.
    std::vector<engine::Vector3> pts;
    // Looked up on the node on first use.
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Ref<engine::MeshFilter> mFilter;

    // Rebuilds the fill mesh from `pts`: one triangle (centroid, corner j, corner j + 1)
    // per edge, the last one closing the polygon, 3n unshared vertices indexed in order.
    // Fewer than three corners draw nothing; so does a node without a mesh filter.
    void Draw();
    // Called by the engine before the polygon's first frame: Draw.
    void Start() override;
};

}  // namespace Halvex
