#pragma once
// PlaneManager: a plane manager in the cross-vendor style, over the live AR session. While
// enabled it gives every plane the session recognises a node of its own, a child of the
// manager's node named "Plane <id>" at the plane's centre pose, and lists those nodes in
// the order of recognition. Disabled, it takes in no new planes; the nodes it has made
// stay. Main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace Halvex {

class PlaneManager : public engine::Component {
public:
    // The planes' nodes, oldest first; a node destroyed by someone else reads null.
    const std::vector<engine::Ref<engine::Node>>& trackables() const { return trackables_; }
    // The planes tracked now: the listed nodes that still exist.
    std::size_t trackablesCount() const;

    // Called by the engine every frame while enabled: adds the session's new planes.
    void Update() override;

private:
    std::vector<engine::Ref<engine::Node>> trackables_;
    std::vector<int> planeIds_;  // beside trackables_
};

}  // namespace Halvex
