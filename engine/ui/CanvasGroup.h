#pragma once
// CanvasGroup: settings for a whole subtree of UI. `alpha` multiplies the drawn alpha of
// every graphic below; with `interactable` off every Selectable below behaves as not
// interactable; with `blocksRaycasts` off no graphic below catches pointers, so taps go
// to what lies beneath. Groups nest: the effects of all enabled groups on active nodes
// from a node up to the root combine. Main thread only.
//
// Each group keeps the combined effect at its node until something that could change it
// happens: a group's setting, a group enabled or disabled, a node moved or shown or
// hidden. version() tells callers that keep a result of their own when to ask again.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks);

    // The combined effects at `node` (the node's own groups included).
    static float AlphaAt(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
    // Moves on whenever any of the effects above may have changed at any node.
    static std::uint64_t version() { return changes_ + Node::hierarchyVersion(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const Node* node);
    // The effect of every group on this node and above.
    const Effect& NodeEffect() const;

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    mutable Effect cached_;
    mutable std::uint64_t cachedVersion_ = 0;
    // Starts above zero, so a fresh cache never looks current.
    static inline std::uint64_t changes_ = 1;
};

}  // namespace engine
