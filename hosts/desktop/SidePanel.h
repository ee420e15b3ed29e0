#pragma once
// SidePanel: the Dear ImGui panel beside the phone screen: status and frame time, the
// controls, the simulated phone's keys, the scene tree, the log, the phone's records, and
// the true and tracked camera pose, and the Record button that writes the session from
// launch to now as a scenario script. Main thread, between ImGui::NewFrame and Render.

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

    // The Record button: writes the session from launch to now to `file`, which the
    // button then keeps. The status line (and stderr) say where; false when the file
    // cannot be written.
    bool SaveSession(const std::string& file);
    const std::string& recordFile() const { return recordFile_; }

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
