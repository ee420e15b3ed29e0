#pragma once
// LogView: the engine's log in the side panel, newest at the bottom, with a filter
// ("word", "-word" to hide, "a,b" for either). A line logged again and again in a row
// shows once, with its count. Main thread, inside a side panel frame.

#include <imgui.h>

#include <vector>

#include "engine/log/Log.h"

namespace hosts::desktop {

class LogView {
public:
    // One line of the view: an entry and how many identical ones follow it in a row.
    struct Row {
        int entry = 0;
        int count = 1;
    };
    // The rows of `entries` that `pass` lets through, identical neighbours (level and
    // text) folded into the first of them.
    template <class Pass>
    static std::vector<Row> Fold(const std::vector<engine::LogEntry>& entries, Pass pass) {
        std::vector<Row> rows;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (!pass(entries[i])) continue;
            if (!rows.empty()) {
                const engine::LogEntry& last = entries[rows.back().entry];
                if (last.level == entries[i].level && last.text == entries[i].text) {
                    ++rows.back().count;
                    continue;
                }
            }
            rows.push_back({i, 1});
        }
        return rows;
    }

    void Draw();

private:
    ImGuiTextFilter filter_;
    std::vector<engine::LogEntry> entries_;
    std::vector<Row> shown_;  // the entries that pass the filter, folded
    long long seen_ = -1;     // log count when entries_ was taken
    bool refilter_ = true;
};

}  // namespace hosts::desktop
