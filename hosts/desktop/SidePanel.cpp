/*
 * Draws the simulator's side panel with Dear ImGui and rebuilds it each time Draw runs, from the
 * app host, the phone controls, the kept viewpoints and the replay. Small edits, such as a new
 * pose, a speed or a kept viewpoint, go straight to their owners. A relaunch, a change of world
 * and the planes switch are only noted in relaunch_, world_ and planesToggle_, which the simulator
 * collects through the Take methods outside Draw. This matters because a relaunch destroys the
 * panel and the host it refers to, which must not happen while the panel is still drawing.
 */
#include "hosts/desktop/SidePanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/PlanesView.h"
#include "hosts/desktop/PhoneControls.h"
#include "hosts/desktop/Viewpoints.h"
#include "platform/android/Records.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/ShippedWorlds.h"
#include "platform/device/DeviceState.h"

namespace hosts::desktop {

namespace {

// The bound holds for x, y and z separately, on both sides of zero.
constexpr float kMaxPoseMetres = 1e6f;

// The fixed column widths keep the "true" and "tracked" rows aligned, so the two poses can be
// compared digit by digit. The rotation is shown as Euler angles.
void PoseRow(const char* label, const engine::Vector3& p, const engine::Quaternion& q) {
    const engine::Vector3 e = q.eulerAngles();
    ImGui::Text("%-8s %7.3f %7.3f %7.3f m   %6.1f %6.1f %6.1f°", label, p.x, p.y, p.z, e.x, e.y,
                e.z);
}

}  // namespace

SidePanel::SidePanel(AppHost& host) : host_(host), device_(host) {}

// The inner max keeps the upper bound from falling below kMinWidth, which std::clamp requires.
// With width_ at 440, a 500 pixel window gives 340, and a 400 pixel window gives 280 although only
// 240 would leave the phone its room.
int SidePanel::width(int windowWidth) const {
    const int most = std::max(kMinWidth, windowWidth - kPhoneRoom);
    return std::clamp(static_cast<int>(width_), kMinWidth, most);
}

std::optional<engine::Rect> SidePanel::Draw(int windowWidth, int windowHeight,
                                            const FrameStats& stats) {
    // Pinned to the right edge at full height; only its left edge moves.
    const auto w = static_cast<float>(width(windowWidth));
    const auto h = static_cast<float>(windowHeight);
    // The pivot (1, 0) places the panel's top right corner at the window's, so a change of width
    // moves the left edge.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth), 0), ImGuiCond_Always,
                            ImVec2(1, 0));
    // Sets the size at first appearance only; setting it every frame would undo the user's drag.
    ImGui::SetNextWindowSize(ImVec2(w, h), ImGuiCond_FirstUseEver);
    // Equal minimum and maximum heights make the panel follow the window's height. The width gets
    // the same limits as in width(): 280 to 840 in a 1000 pixel window.
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(static_cast<float>(kMinWidth), h),
        ImVec2(
            std::max(static_cast<float>(kMinWidth), static_cast<float>(windowWidth - kPhoneRoom)),
            h));
    ImGui::Begin(
        "Halvex", nullptr,
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    // A drag of the edge this frame shows in the window's size.
    width_ = ImGui::GetWindowWidth();
    DrawStatus(stats);
    if (replay_.playing()) DrawReplay();
    DrawRecord();
    std::optional<engine::Rect> hovered;
    if (ImGui::CollapsingHeader("Camera pose", ImGuiTreeNodeFlags_DefaultOpen)) DrawPoses();
    // Both pointers are needed, since the rows place and read the phone's pose through controls_
    // as well as listing viewpoints_. Without them not even the header is drawn.
    if (viewpoints_ && controls_ &&
        ImGui::CollapsingHeader("Viewpoints (1 … 9, Ctrl + 1 … 9 keeps)"))
        DrawViewpoints();
    if (ImGui::CollapsingHeader("World (the app starts again there)")) DrawWorlds();
    if (ImGui::CollapsingHeader("What the reticle hits", ImGuiTreeNodeFlags_DefaultOpen)) DrawAim();
    if (ImGui::CollapsingHeader("Phone", ImGuiTreeNodeFlags_DefaultOpen)) device_.Draw();
    if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) log_.Draw();
    // A closed section draws no tree, so hovered stays empty and no node is outlined.
    if (ImGui::CollapsingHeader("Scene tree", ImGuiTreeNodeFlags_DefaultOpen))
        hovered = tree_.Draw(host_.engine());
    if (ImGui::CollapsingHeader("Records")) DrawRecords();
    if (ImGui::CollapsingHeader("Controls")) DrawControls();
    ImGui::End();
    return hovered;
}

void SidePanel::DrawStatus(const FrameStats& stats) {
    ImGui::Text("scene \"%s\"%s", engine::SceneManager::ActiveSceneName().c_str(),
                host_.paused() ? "   (paused: H resumes)" : "");
    ImGui::Text("frame %.2f ms (%.0f fps)   app %.2f ms   draw %.2f ms", stats.averageMs(),
                stats.fps(), stats.appMs, stats.drawMs);
    // The text goes through "%s" because it may hold file names or error messages, where a percent
    // sign would otherwise be read as a format.
    if (!status_.empty()) ImGui::TextWrapped("%s", status_.c_str());
}

void SidePanel::DrawReplay() {
    ImGui::TextWrapped("script %s", replay_.line().empty() ? "(starting)" : replay_.line().c_str());
    if (ImGui::Button(replay_.held() ? "Go on" : "Hold")) replay_.SetHeld(!replay_.held());
    ImGui::SameLine();
    // A step lets one frame through a held script, so the button works only while the replay is
    // held.
    ImGui::BeginDisabled(!replay_.held());
    if (ImGui::Button("Step")) replay_.Step();
    ImGui::EndDisabled();
    ImGui::SameLine();
    // The slider edits a float copy, and the replay gets a new speed only when the user changes
    // it.
    float speed = static_cast<float>(replay_.speed());
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::SliderFloat("##speed", &speed, static_cast<float>(Replay::kMinSpeed),
                           static_cast<float>(Replay::kMaxSpeed), "%.3gx speed",
                           ImGuiSliderFlags_Logarithmic)) {
        replay_.SetSpeed(speed);
    }
}

// The recorder is not taken over, so the new panel's script begins at the new launch instead of
// continuing the old session.
void SidePanel::TakeLayoutFrom(const SidePanel& old) {
    width_ = old.width_;
    recordFile_ = old.recordFile_;
}

void SidePanel::DrawRecord() {
    ImGui::BeginDisabled(replay_.playing());
    if (ImGui::Button("Relaunch")) relaunch_ = true;
    ImGui::EndDisabled();
    // A disabled button does not count as hovered by default; the flag keeps the explanation
    // available while a script plays.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip(
            "end the app and start it again with the phone's settings as they are "
            "now, on the same data folder");
    ImGui::SameLine();
    if (ImGui::Button("Record")) SaveSession(recordFile_);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("write what happened since the launch as a script, to replay it");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputText("##recordfile", &recordFile_);
}

// The Record button passes recordFile_ itself, so the assignment after a successful save may be to
// the same string, which std::string allows. After a failure recordFile_ is left as it was.
bool SidePanel::SaveSession(const std::string& file) {
    std::string error;
    if (!recorder_.Save(file, error)) {
        SetStatus("not recorded: " + error);
        std::cerr << "halvex: not recorded: " << error << "\n";
        return false;
    }
    recordFile_ = file;
    SetStatus("recorded the session from launch to now in " + file);
    std::cerr << "halvex: recorded the session from launch to now in " << file << "\n";
    return true;
}

void SidePanel::DrawControls() {
    if (!ImGui::BeginTable("controls", 2, ImGuiTableFlags_RowBg)) return;
    for (const auto& b : Replay::kBindings) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(b.keys);
        ImGui::TableNextColumn();
        ImGui::TextWrapped("%s", b.action);
    }
    for (const auto& b : PhoneControls::kBindings) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(b.keys);
        ImGui::TableNextColumn();
        ImGui::TextWrapped("%s", b.action);
    }
    ImGui::EndTable();
}

void SidePanel::DrawRecords() {
    const auto lines = platform::android::Records::Get().lines();
    if (lines.empty()) ImGui::TextDisabled("nothing yet (toasts, intents, torch, tones, ads, map)");
    for (const std::string& line : lines) ImGui::TextWrapped("%s", line.c_str());
}

void SidePanel::DrawAim() {
    // The checkbox works on a copy and only raises a request. The simulator flips its own switch
    // and hands the state back through SetPlanesShown before a later draw, so this click and other
    // ways of switching cannot disagree.
    bool shown = planesShown_;
    if (ImGui::Checkbox("show planes (P)", &shown)) planesToggle_ = true;
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "the planes the AR session recognised, where the tracker has them, "
            "and the hit point; the simulator's view, not the app's");
    const PlanesView::Hit hit = PlanesView::Aim();
    if (!hit.any) {
        ImGui::TextDisabled(
            "%s", hit.surface.empty() ? "nothing: no AR session is tracking" : hit.surface.c_str());
        return;
    }
    ImGui::Text("%s", hit.surface.c_str());
    ImGui::Text("%.3f m away", hit.distance);
    // The id is shown only when positive; other hits show just the surface, distance and point.
    if (hit.planeId > 0) {
        ImGui::SameLine();
        ImGui::Text("   plane id %d", hit.planeId);
    }
    ImGui::Text("at %7.3f %7.3f %7.3f m", hit.point.x, hit.point.y, hit.point.z);
}

// Works on a copy of the phone's pose taken anew at each draw, so the fields follow the phone as
// it moves. The phone is placed at most once per draw, with all six values together.
void SidePanel::DrawPoseEditor() {
    PhonePose pose = controls_->pose();
    bool edited = false;
    // Applied when the field is left after an edit (Enter, Tab or a click elsewhere).
    auto field = [&](const char* label, float& value, const char* format) {
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 5);
        ImGui::InputFloat(label, &value, 0, 0, format);
        // Accumulates over the six fields, so a later untouched field does not cancel an earlier
        // edit.
        edited |= ImGui::IsItemDeactivatedAfterEdit();
    };
    field("x", pose.position.x, "%.3f");
    ImGui::SameLine();
    field("y", pose.position.y, "%.3f");
    ImGui::SameLine();
    field("z m", pose.position.z, "%.3f");
    field("pitch", pose.pitch, "%.1f");
    ImGui::SameLine();
    field("yaw", pose.yaw, "%.1f");
    ImGui::SameLine();
    field("roll °", pose.roll, "%.1f");
    if (edited) {
        // Scripts refuse positions farther out, so the recording stays one the runner replays.
        for (float* v : {&pose.position.x, &pose.position.y, &pose.position.z})
            *v = std::clamp(*v, -kMaxPoseMetres, kMaxPoseMetres);
        controls_->Place(pose);
    }
    // Unlike the pose, the walk and look speeds apply while the slider is being dragged.
    float walk = controls_->walkSpeed();
    if (ImGui::SliderFloat("walk m/s", &walk, PhoneControls::kMinWalk, PhoneControls::kMaxWalk,
                           "%.2f", ImGuiSliderFlags_Logarithmic))
        controls_->SetWalkSpeed(walk);
    float look = controls_->lookSpeed();
    if (ImGui::SliderFloat("look °/px", &look, PhoneControls::kMinLook, PhoneControls::kMaxLook,
                           "%.2f", ImGuiSliderFlags_Logarithmic))
        controls_->SetLookSpeed(look);
}

void SidePanel::DrawWorlds() {
    // The packaged worlds, and any world file by its path.
    if (!shippedWorlds_) shippedWorlds_ = platform::ar::ShippedWorlds();
    const std::vector<std::string>& names = *shippedWorlds_;
    for (const std::string& name : names) {
        if (ImGui::SmallButton(name.c_str())) world_ = name;
        ImGui::SameLine();
    }
    // Ends the row that the last SameLine left open, so "Go to" starts on a line of its own.
    ImGui::NewLine();
    if (ImGui::Button("Go to")) world_ = worldFile_;
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##worldfile", "a world file (docs/worlds.md)", &worldFile_);
}

void SidePanel::DrawViewpoints() {
    ImGui::PushID("viewpoints");
    const auto& list = viewpoints_->list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The rows repeat the labels "Go" and "Delete", and ImGui tells widgets apart by label and
        // ID stack, so the index makes them distinct.
        ImGui::PushID(static_cast<int>(i));
        const PhonePose& p = list[i].pose;
        if (ImGui::SmallButton("Go")) controls_->Place(p);
        ImGui::SameLine();
        if (ImGui::SmallButton("Delete")) {
            // Removing changes the list being walked, and p refers into it, so the loop stops here
            // after balancing PushID. The remaining rows are back at the next draw.
            viewpoints_->Remove(i);
            ImGui::PopID();
            break;
        }
        ImGui::SameLine();
        ImGui::Text("%s  %.2f %.2f %.2f m  %.0f %.0f %.0f°", list[i].name.c_str(), p.position.x,
                    p.position.y, p.position.z, p.pitch, p.yaw, p.roll);
        ImGui::PopID();
    }
    // The number keys look viewpoints up by their digit as a name, so one kept here as "3" is also
    // what key 3 recalls.
    if (ImGui::Button("Keep as")) viewpoints_->Keep(viewpointName_, controls_->pose());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputText("##name", &viewpointName_);
    if (!viewpoints_->problem().empty())
        ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", viewpoints_->problem().c_str());
    ImGui::PopID();
}

void SidePanel::DrawPoses() {
    if (controls_) DrawPoseEditor();
    // Position and rotation are copied out in a single Read, so the row shows a pair taken
    // together.
    const auto [position, rotation] =
        host_.device().Read([](const platform::device::DeviceValues& v) {
            return std::pair{v.cameraPosition, v.cameraRotation};
        });
    PoseRow("true", position, rotation);
    // Asked for again at each draw instead of being stored, since a session may be absent; the row
    // then says so.
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (session) {
        const platform::ar::ArPose& tracked = session->frame().cameraPose();
        PoseRow("tracked", tracked.position, tracked.rotation);
    } else {
        ImGui::TextDisabled("tracked  (no AR session)");
    }
}

}  // namespace hosts::desktop
