#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine {
namespace {

// Visits every group that takes effect at `node`, nearest first, until `visit` says stop.
template <class Visit>
void ForEachGroup(const Node* node, Visit visit) {
    for (const Node* n = node; n; n = n->parent()) {
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (g->isActiveAndEnabled() && !visit(*g)) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        alpha *= g.alpha_;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool result = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return result = g.interactable_; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool result = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return result = g.blocksRaycasts_; });
    return result;
}

}  // namespace engine
