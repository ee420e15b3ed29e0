/*
 * Handles the tool menu's taps and sets its torch switch once, on waking, from the AR mode flag.
 */
#include "app/tools/ToolsPanel.h"

#include "app/shell/Global.h"
#include "app/tools/FlashLightUtils.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Halvex {

using engine::Node;

void ToolsPanel::Awake() {
    if (auto* torch = GetComponent<FlashLightUtils>()) torch->setEnabled(!Global::bARMode);
}

void ToolsPanel::OnTools(engine::Image* image) {
    // Children without an image are passed over. The chosen button is whitened here too, so red
    // must come after the loop; a null `image` leaves them all white.
    for (std::size_t i = 0; i < toolsContent->childCount(); ++i) {
        if (auto* other = toolsContent->child(i)->GetComponent<engine::Image>()) {
            other->setColor(engine::Color::white);
        }
    }
    if (image) image->setColor(engine::Color::red);
}

void ToolsPanel::OnLayout() {
    Global::RateToOther(Global::floorPlanAppId, kMarketPackage);
}

void ToolsPanel::OnDoc() {
    Node* doc = engine::Instantiate(docTemplate, node()->parent());
    doc->setLocalScale(engine::Vector3::one);
    doc->setOffsetMin({0, 0});
    doc->setOffsetMax({0, 0});
}

}  // namespace Halvex
