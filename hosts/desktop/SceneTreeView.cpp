/*
 * Walks the active scene and then the kept one from their roots, drawing a tree item per visited
 * node and noting the screen rect of the hovered one. The rect is cleared at the start of Draw, so
 * it never outlasts the frame.
 */
#include "hosts/desktop/SceneTreeView.h"

#include <imgui.h>

#include "engine/core/Engine.h"

namespace hosts::desktop {

std::optional<engine::Rect> SceneTreeView::Draw(engine::Engine& engine) {
    hovered_.reset();
    for (engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) DrawNode(*scene->root(i));
    }
    return hovered_;
}

void SceneTreeView::DrawNode(engine::Node& node) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    const bool active = node.activeInHierarchy();
    if (!active)
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The node's address serves as the ImGui id, so nodes with equal names open and close
    // independently.
    const bool open = ImGui::TreeNodeEx(&node, flags, "%s%s", node.name().c_str(),
                                        node.activeSelf() ? "" : "  (inactive)");
    if (!active) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered() && node.hasRect()) hovered_ = node.WorldRect();
    // Children of a closed node are not visited, and TreePop may only follow a TreeNodeEx that
    // returned true.
    if (!open) return;
    for (std::size_t c = 0; c < node.childCount(); ++c) DrawNode(*node.child(c));
    ImGui::TreePop();
}

}  // namespace hosts::desktop
