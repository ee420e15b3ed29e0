#pragma once
// ToolsPanel: the tool menu's own component, on the menu's node beside its torch switch
// (FlashLightUtils). It marks the chosen tool's button red and the others white, opens
// the built-in document page over the measuring screen, and sends the user to the
// market page of the maker's floor-plan app. When it wakes it switches the torch on its
// node on in the Normal scene and off in the AR scene, where every press is refused. The
// scene keeps the menu's node active while it builds, so this happens as soon as the
// measuring screen first shows, before the menu is ever opened. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Halvex {

class ToolsPanel : public engine::Component {
public:
    static constexpr const char* kMarketPackage = "com.huawei.appmarket";

    // Set in the scene.
    engine::Ref<engine::Node> toolsContent;  // its children are the tool buttons
    engine::Template docTemplate;            // the document page

    // When the menu's node first becomes active: the torch switch on this node enabled
    // without AR, disabled with it.
    void Awake() override;

    // Bound to each tool button with the button's image: every child of toolsContent that
    // has an image turns white, then `image` red.
    void OnTools(engine::Image* image);
    // Opens the maker's floor-plan app in the market app; a phone that cannot open it
    // raises the bridge's exception to the caller, and the tap has no effect.
    void OnLayout();
    // Makes the document page from its template over the whole of this menu's parent.
    void OnDoc();
};

}  // namespace Halvex
