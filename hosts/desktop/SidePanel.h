#pragma once
// SidePanel: the Dear ImGui panel beside the phone screen: status and frame time, the
// controls, the simulated phone's keys, the scene tree, the log, the phone's records, and
// the true and tracked camera pose, and the Record button that writes the session from
// launch to now as a scenario script. Main thread, between ImGui::NewFrame and Render.

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

class PhoneControls;
class Viewpoints;

class SidePanel {
public:
    // The panel's width at first; the user drags its left edge to change it, between the
    // narrowest that still shows its rows and a width that leaves the phone room.
    static constexpr int kWidth = 440;
    static constexpr int kMinWidth = 280;
    static constexpr int kPhoneRoom = 160;

    explicit SidePanel(AppHost& host);

    // What the simulator shows in the status line (a playing script, a saved screenshot).
    void SetStatus(std::string status) { status_ = std::move(status); }

    // Its width now, as the window's layout uses it: kept when the window is resized,
    // narrowed only when the window leaves it no room.
    int width(int windowWidth) const;

    // Draws the panel at the window's right edge; returns the screen rect of the scene
    // node the user hovers in the tree, if any.
    std::optional<engine::Rect> Draw(int windowWidth, int windowHeight, const FrameStats& stats);

    // The phone in the user's hands and the kept viewpoints, for the pose editor and the
    // viewpoint list; null: those rows are not shown.
    void SetPhone(PhoneControls* controls, Viewpoints* viewpoints) {
        controls_ = controls;
        viewpoints_ = viewpoints;
    }

    DeviceWidgets& device() { return device_; }
    SessionRecorder& recorder() { return recorder_; }
    Replay& replay() { return replay_; }

    // The Record button: writes the session from launch to now to `file`, which the
    // button then keeps. The status line (and stderr) say where; false when the file
    // cannot be written.
    bool SaveSession(const std::string& file);
    const std::string& recordFile() const { return recordFile_; }
    // The planes switch was flipped since the last call; `shown` is how the window has it.
    bool TakePlanesToggle() { return std::exchange(planesToggle_, false); }
    void SetPlanesShown(bool shown) { planesShown_ = shown; }
    // The world the user picked since the last call, if any.
    std::optional<std::string> TakeWorld() { return std::exchange(world_, std::nullopt); }
    // The Relaunch button was pressed since the last call.
    bool TakeRelaunch() { return std::exchange(relaunch_, false); }
    // What the panel keeps over a relaunch of the app (a new panel on the new app).
    void TakeLayoutFrom(const SidePanel& old);

private:
    void DrawStatus(const FrameStats& stats);
    void DrawControls();
    void DrawRecords();
    void DrawPoses();
    void DrawAim();
    void DrawPoseEditor();
    void DrawViewpoints();
    void DrawWorlds();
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
    float width_ = kWidth;
    bool relaunch_ = false;
    PhoneControls* controls_ = nullptr;
    Viewpoints* viewpoints_ = nullptr;
    std::string viewpointName_ = "table";
    std::optional<std::string> world_;
    std::string worldFile_;
    std::optional<std::vector<std::string>> shippedWorlds_;  // read once, when first shown
    bool planesToggle_ = false;
    bool planesShown_ = false;
};

}  // namespace hosts::desktop
