#pragma once
// CanvasGroup: settings for a whole subtree of UI. `alpha` multiplies the drawn alpha of
// every graphic below; with `interactable` off every Selectable below behaves as not
// interactable; with `blocksRaycasts` off no graphic below catches pointers, so taps go
// to what lies beneath. Groups nest: the effects of all enabled groups on active nodes
// from a node up to the root combine. Main thread only.

#include "engine/core/Component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The combined effects at `node` (the node's own groups included).
    static float AlphaAt(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
