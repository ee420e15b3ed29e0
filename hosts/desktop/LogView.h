#pragma once
// LogView: the engine's log in the side panel, newest at the bottom, with a filter
// ("word", "-word" to hide, "a,b" for either). Main thread, inside a side panel frame.

#include <imgui.h>

#include <vector>

#include "engine/log/Log.h"

namespace hosts::desktop {

class LogView {
public:
    void Draw();

private:
    ImGuiTextFilter filter_;
    std::vector<engine::LogEntry> entries_;
    std::vector<int> shown_;  // indices into entries_ that pass the filter
    long long seen_ = -1;     // log count when entries_ was taken
    bool refilter_ = true;
};

}  // namespace hosts::desktop
