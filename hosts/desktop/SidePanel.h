#pragma once
// SidePanel: the Dear ImGui panel beside the phone screen: status and frame time, the
// controls, the simulated phone's keys, the scene tree, the log, the phone's records, and
// the true and tracked camera pose, and the Record switch that writes the session as a
// scenario script. Main thread, between ImGui::NewFrame and Render.

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "hosts/desktop/DeviceWidgets.h"
#include "hosts/desktop/FrameStats.h"
#include "hosts/desktop/LogView.h"
#include "hosts/desktop/Replay.h"
#include "hosts/desktop/SceneTreeView.h"
#include "hosts/desktop/SessionRecorder.h"

namespace hosts {
class AppHost;
}

namespace hosts::desktop {

class SidePanel {
public:
    static constexpr int kWidth = 440;

    explicit SidePanel(AppHost& host);

    // What the simulator shows in the status line (a playing script, a saved screenshot).
    void SetStatus(std::string status) { status_ = std::move(status); }

    // Draws the panel at the window's right edge; returns the screen rect of the scene
    // node the user hovers in the tree, if any.
    std::optional<engine::Rect> Draw(int windowWidth, int windowHeight, const FrameStats& stats);

    DeviceWidgets& device() { return device_; }
    SessionRecorder& recorder() { return recorder_; }
    Replay& replay() { return replay_; }

    // The Record switch: starts writing the session to `file` / stops and closes it. The
    // status line (and stderr) say where; false when the file cannot be written.
    bool StartRecording(const std::string& file);
    void StopRecording();

private:
    void DrawStatus(const FrameStats& stats);
    void DrawControls();
    void DrawRecords();
    void DrawPoses();
    void DrawRecord();
    void DrawReplay();

    AppHost& host_;
    DeviceWidgets device_;
    SceneTreeView tree_;
    LogView log_;
    SessionRecorder recorder_;
    Replay replay_;
    std::string recordFile_ = "halvex-session.scn";
    std::string status_;
};

}  // namespace hosts::desktop
