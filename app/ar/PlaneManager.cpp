/*
 * Mirrors the AR session's planes as scene nodes. Update compares the session's list with
 * planeIds_ and adds a node for each unknown id; trackables_ and planeIds_ grow together, so equal
 * indices belong to one plane.
 */
#include "app/ar/PlaneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

std::size_t PlaneManager::trackablesCount() const {
    return static_cast<std::size_t>(std::count_if(trackables_.begin(), trackables_.end(),
                                                  [](const auto& plane) { return bool(plane); }));
}

void PlaneManager::Update() {
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (!session) return;
    for (const platform::ar::ArPlane* plane : session->allPlanes()) {
        // Ids are kept even when a node is destroyed, so its plane gets no second node.
        if (std::find(planeIds_.begin(), planeIds_.end(), plane->id()) != planeIds_.end()) continue;
        engine::Node* made = engine::Node::Create("Plane " + std::to_string(plane->id()), node());
        made->setPosition(plane->centerPose().position);
        made->setRotation(plane->centerPose().rotation);
        trackables_.push_back(made);
        planeIds_.push_back(plane->id());
    }
}

}  // namespace Halvex
