/*
 * Draws the log as a scrolling list from two cached stages: a copy of the entries, and the
 * filtered, folded rows that index into it. A changed log count redoes both, an edited filter only
 * the second, and other frames just draw.
 */
#include "hosts/desktop/LogView.h"

namespace hosts::desktop {

void LogView::Draw() {
    if (filter_.Draw("filter")) refilter_ = true;
    // The log is copied only when it grew, not every frame.
    if (const long long count = engine::Log::Count(); count != seen_) {
        // The rows hold indices into this copy, so replacing it must also rebuild them before they
        // are drawn.
        entries_ = engine::Log::Entries();
        seen_ = count;
        refilter_ = true;
    }
    if (refilter_) {
        shown_ = Fold(entries_, [this](const engine::LogEntry& e) {
            return filter_.PassFilter(e.text.c_str());
        });
        refilter_ = false;
    }
    ImGui::BeginChild("log", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 12), true,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // Read before this frame's rows are laid out: a view at the end follows new lines, one
    // scrolled up stays put.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown_.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const engine::LogEntry& e = entries_[shown_[row].entry];
            const ImVec4 colour = e.level == engine::LogLevel::Error ? ImVec4(1, 0.45f, 0.4f, 1)
                                  : e.level == engine::LogLevel::Warning
                                      ? ImVec4(1, 0.85f, 0.4f, 1)
                                      : ImVec4(0.85f, 0.85f, 0.85f, 1);
            if (shown_[row].count > 1) {
                ImGui::TextColored(colour, "%s  (x%d)", e.text.c_str(), shown_[row].count);
            } else {
                ImGui::TextColored(colour, "%s", e.text.c_str());
            }
        }
    }
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

}  // namespace hosts::desktop
