#pragma once
// SceneTreeView: the side panel's tree of the running scene's nodes (and of the nodes kept
// across scene loads), inactive ones greyed. Hovering a node with a screen rect yields that
// rect, which the simulator outlines on the phone screen. Main thread, inside a frame of
// the side panel.

#include <optional>

#include "engine/core/Node.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

class SceneTreeView {
public:
    // Draws the tree; returns the screen rect of the hovered node, if it has one.
    std::optional<engine::Rect> Draw(engine::Engine& engine);

private:
    void DrawNode(engine::Node& node);

    std::optional<engine::Rect> hovered_;
};

}  // namespace hosts::desktop
