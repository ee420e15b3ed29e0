#pragma once
// MeshFilter: the component that holds the mesh a node shows. The mesh is shared; a
// filter that drops or replaces it releases its hold. Coarser stand-ins of the mesh may be
// given for when it is small on the screen: the draw list takes the first whose size
// limit the mesh's bounds fit within, seen from the camera, else the mesh. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // Null until a mesh is set.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // `mesh` stands in while the bounds' largest side spans at most `upToPixels` rows or
    // columns of the screen.
    struct Coarser {
        std::shared_ptr<Mesh> mesh;
        float upToPixels = 0;
    };
    // Smallest limit first; shared, since many nodes show the same mesh.
    using CoarserList = std::shared_ptr<const std::vector<Coarser>>;
    const CoarserList& coarser() const { return coarser_; }
    void setCoarser(CoarserList coarser) { coarser_ = std::move(coarser); }

private:
    std::shared_ptr<Mesh> mesh_;
    CoarserList coarser_;
};

}  // namespace engine
