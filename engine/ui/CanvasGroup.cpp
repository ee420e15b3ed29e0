/*
 * Settles what the groups above a node do to it, as one combined effect kept per group. A lookup
 * climbs to the nearest node with an enabled group and takes that group's result, which is itself
 * built from a lookup at the parent, so each step reuses what is cached higher up. Setters and
 * enable changes advance one shared counter, which makes the caches of all groups stale together.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    ++changes_;
}

void CanvasGroup::setInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    ++changes_;
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
    if (blocks == blocksRaycasts_) return;
    blocksRaycasts_ = blocks;
    ++changes_;
}

void CanvasGroup::OnEnable() {
    ++changes_;
}

void CanvasGroup::OnDisable() {
    ++changes_;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        const CanvasGroup* first = nullptr;
        n->ForEachComponent<CanvasGroup>([&first](const CanvasGroup& g) {
            if (g.isActiveAndEnabled()) first = &g;
            return first == nullptr;
        });
        if (first) return first->NodeEffect();
    }
    return {};
}

const CanvasGroup::Effect& CanvasGroup::NodeEffect() const {
    const std::uint64_t now = version();
    if (cachedVersion_ == now) return cached_;
    // Starting at the parent keeps the lookup from finding this group again and recursing without
    // end. Alpha 0.5 here under 0.8 above gives 0.4.
    Effect e = EffectAt(node()->parent());
    node()->ForEachComponent<CanvasGroup>([&e](const CanvasGroup& g) {
        if (!g.isActiveAndEnabled()) return;
        e.alpha *= g.alpha_;
        e.interactable = e.interactable && g.interactable_;
        e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts_;
    });
    cached_ = e;
    cachedVersion_ = now;
    return cached_;
}

float CanvasGroup::AlphaAt(const Node* node) {
    return EffectAt(node).alpha;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    return EffectAt(node).interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    return EffectAt(node).blocksRaycasts;
}

}  // namespace engine
