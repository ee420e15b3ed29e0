#pragma once
// MeshRenderer: draws the mesh of its node's MeshFilter with a material, while the
// component is enabled and its node active. The headless host draws nothing; the
// desktop host reads these. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // Null until set; a renderer without a material is not drawn.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
