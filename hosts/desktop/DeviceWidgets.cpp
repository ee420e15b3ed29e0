/*
 * Turns the keys of the phone and the ad network into ImGui controls and sends the user's changes
 * back. Values are read afresh at each drawing, so a refused slider or checkbox change falls back
 * by itself; only a text field keeps an unfinished edit. Changes pass from the controls through
 * the Set methods to Apply, which keeps the last refusal for Draw to show below the controls.
 * CurrentSettings reads the same widgets to list the settings for a new launch.
 */
#include "hosts/desktop/DeviceWidgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <charconv>
#include <cmath>

#include "hosts/common/AppHost.h"
#include "hosts/desktop/KeyTiming.h"
#include "hosts/desktop/SessionRecorder.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/device/DeviceState.h"

namespace hosts::desktop {

namespace {

using platform::android::toutiao::AdNetworkSettings;
using platform::settings::KeySpec;

// Wider integer ranges (a bit set, a seed) are typed, not dragged.
constexpr double kWidestSlider = 100000;

// Integers are rounded and written without a decimal point; other numbers take the shortest form
// that reads back as the same float.
std::string NumberText(double value, bool integer) {
    if (integer) return std::to_string(std::llround(value));
    char buffer[64];
    // The cast to float keeps the text short: 0.1f widened to a double would print as
    // 0.10000000149011612, but as a float it prints as 0.1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

// The part before the first dot: wifi.min-rssi gives wifi. A key without a dot is its own group,
// since npos takes the whole string.
std::string Group(const std::string& key) {
    return key.substr(0, key.find('.'));
}

}  // namespace

DeviceWidgets::DeviceWidgets(AppHost& host) : host_(host) {
    // The order here is the order on the panel. Draw starts a group whenever the first word
    // changes, so keys of one group must be adjacent or the group appears twice.
    for (auto& specs : {host.device().specs(), AdNetworkSettings::Get().specs()}) {
        for (const KeySpec& spec : specs) widgets_.push_back({spec, ControlFor(spec), {}});
    }
}

DeviceWidgets::Control DeviceWidgets::ControlFor(const KeySpec& spec) {
    // A read-only switch stays a checkbox, which DrawOne disables; other read-only keys become
    // plain text.
    if (spec.readOnly)
        return spec.kind == KeySpec::Kind::Bool ? Control::Checkbox : Control::ReadOnly;
    switch (spec.kind) {
        case KeySpec::Kind::Bool:
            return Control::Checkbox;
        case KeySpec::Kind::Int:
        case KeySpec::Kind::Float:
            return Control::Slider;
        case KeySpec::Kind::Choice:
            return Control::Combo;
        case KeySpec::Kind::Text:
            break;
    }
    return Control::TextField;
}

std::string DeviceWidgets::Value(std::string_view key) const {
    if (key.starts_with(AdNetworkSettings::kPrefix)) return AdNetworkSettings::Get().Get(key);
    return host_.device().Get(key);
}

// The ad network's keys are listed in widget order; the phone's keys are held back and ordered by
// trial below.
std::vector<std::string> DeviceWidgets::CurrentSettings() const {
    std::vector<std::string> ordered;
    std::vector<std::pair<std::string, std::string>> pending;
    for (const Widget& w : widgets_) {
        if (w.spec.readOnly) continue;
        if (w.spec.name.starts_with(AdNetworkSettings::kPrefix)) {
            ordered.push_back(w.spec.name + "=" + Value(w.spec.name));
        } else {
            pending.emplace_back(w.spec.name, Value(w.spec.name));
        }
    }
    // Tried on a phone of its own: a bound that a later key moves (wifi.min-rssi below
    // wifi.max-rssi) is refused until that key is in, so it waits for the next pass.
    platform::device::DeviceState scratch;
    // The predicate does the work: a key that the scratch phone takes moves to the list, a refused
    // one stays for the next pass. A pass that places nothing ends the loop, so keys that can
    // never be accepted do not keep it running.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        std::erase_if(pending, [&](const auto& kv) {
            std::string error;
            if (!scratch.Set(kv.first, kv.second, error)) return false;
            ordered.push_back(kv.first + "=" + kv.second);
            progress = true;
            return true;
        });
    }
    // Keys still refused go last rather than being dropped, so the list has every settable key.
    for (const auto& [key, value] : pending) ordered.push_back(key + "=" + value);
    return ordered;
}

// The pointer leads into widgets_, which only the constructor fills, so it stays valid as long as
// this object; null for an unknown key.
DeviceWidgets::Widget* DeviceWidgets::Find(std::string_view key) {
    for (Widget& w : widgets_) {
        if (w.spec.name == key) return &w;
    }
    return nullptr;
}

// The recorder hears of a setting only after the host has taken it, so a refused value is never
// recorded. Success clears the previous error.
bool DeviceWidgets::Apply(const std::string& key, std::string_view value) {
    std::string error;
    const std::string setting = key + "=" + std::string(value);
    if (!host_.SetDevice(setting, error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    if (recorder_) recorder_->Device(setting);
    return true;
}

bool DeviceWidgets::SetChecked(std::string_view key, bool checked) {
    return Apply(std::string(key), checked ? "true" : "false");
}

bool DeviceWidgets::SetNumber(std::string_view key, double value) {
    const Widget* w = Find(key);
    // An unknown key counts as not an integer here and is left for the host to judge.
    return Apply(std::string(key), NumberText(value, w && w->spec.kind == KeySpec::Kind::Int));
}

bool DeviceWidgets::SetChoice(std::string_view key, std::size_t index) {
    const Widget* w = Find(key);
    // The index must be checked before it is used to read choices; this refusal never reaches the
    // host.
    if (!w || index >= w->spec.choices.size()) {
        lastError_ = std::string(key) + ": no such choice";
        return false;
    }
    return Apply(std::string(key), w->spec.choices[index]);
}

bool DeviceWidgets::SetText(std::string_view key, std::string_view text) {
    return Apply(std::string(key), text);
}

// --- Drawing ---

void DeviceWidgets::Draw() {
    // Names stay readable beside their controls.
    ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.55f);
    std::string group;
    bool open = false;
    for (Widget& w : widgets_) {
        // TreeNode pushes onto ImGui's stack only when it returns true, so TreePop is called only
        // for an open group. The widgets of a closed group are skipped without reading their
        // values.
        if (std::string g = Group(w.spec.name); g != group) {
            if (open) ImGui::TreePop();
            group = g;
            open = ImGui::TreeNode(group.c_str());
        }
        if (open) DrawOne(w);
    }
    // The last group has no following key to close it.
    if (open) ImGui::TreePop();
    ImGui::PopItemWidth();
    if (!lastError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", lastError_.c_str());
}

void DeviceWidgets::DrawOne(Widget& w) {
    const char* name = w.spec.name.c_str();
    const std::string value = Value(w.spec.name);
    // The id scope keeps items with the same label apart, such as the Revert buttons of two text
    // fields.
    ImGui::PushID(name);
    switch (w.control) {
        case Control::Checkbox: {
            bool checked = value == "true";
            ImGui::BeginDisabled(w.spec.readOnly);
            if (ImGui::Checkbox(name, &checked)) SetChecked(w.spec.name, checked);
            ImGui::EndDisabled();
            break;
        }
        case Control::Slider:
            DrawNumber(w);
            break;
        case Control::Combo:
            // BeginCombo returns true only while the list is open, and EndCombo may be called only
            // then.
            if (ImGui::BeginCombo(name, value.c_str())) {
                for (std::size_t i = 0; i < w.spec.choices.size(); ++i) {
                    if (ImGui::Selectable(w.spec.choices[i].c_str(), w.spec.choices[i] == value)) {
                        SetChoice(w.spec.name, i);
                    }
                }
                ImGui::EndCombo();
            }
            break;
        case Control::TextField:
            DrawText(w, value);
            break;
        case Control::ReadOnly:
            ImGui::TextDisabled("%s: %s", name, value.c_str());
            break;
    }
    if (!w.spec.readOnly) {
        if (const auto timing = TimingOf(w.spec.name)) {
            ImGui::SameLine();
            ImGui::TextDisabled("[%s]", TimingTag(*timing));
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", TimingHelp(*timing));
        }
    }
    ImGui::PopID();
}

void DeviceWidgets::DrawText(Widget& w, const std::string& value) {
    // Shows the phone's value until the user edits it; the edit then stays, also when the
    // focus moves on, so that a half-typed date is not lost to a click elsewhere.
    if (!w.editing) w.edit = value;
    // With this flag InputText returns true on Enter, not at each keystroke, so a half-typed text
    // never reaches the phone.
    const bool entered =
        ImGui::InputText(w.spec.name.c_str(), &w.edit, ImGuiInputTextFlags_EnterReturnsTrue);
    // Typing the phone's own value back ends the edit, and the field follows the phone again.
    if (ImGui::IsItemEdited()) w.editing = w.edit != value;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", w.spec.accepted.c_str());
    // A refused value stays in the field to be put right.
    if (entered && SetText(w.spec.name, w.edit)) w.editing = false;
    if (w.editing && !ImGui::IsItemActive()) {
        ImGui::TextColored(ImVec4(1, 0.85f, 0.4f, 1), "not applied: Enter in the field applies it");
        ImGui::SameLine();
        // Clearing the flag is enough: the next drawing copies the phone's value over the text.
        if (ImGui::SmallButton("Revert")) w.editing = false;
    }
}

void DeviceWidgets::DrawNumber(Widget& w) {
    const char* name = w.spec.name.c_str();
    const bool integer = w.spec.kind == KeySpec::Kind::Int;
    double value = 0;
    const std::string text = Value(w.spec.name);
    // Text that is not a number leaves value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    bool changed = false;
    if (integer) {
        int v = static_cast<int>(value);
        // A range of -100 to 0 spans 100 and gets a slider; one of 0 to 1000000 is typed. The
        // slider clamps to the range, even for a number typed into it, but InputInt does not, so
        // its value goes to the host unclamped.
        changed = w.spec.max - w.spec.min > kWidestSlider
                      ? ImGui::InputInt(name, &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)
                      : ImGui::SliderInt(name, &v, static_cast<int>(w.spec.min),
                                         static_cast<int>(w.spec.max), "%d",
                                         ImGuiSliderFlags_AlwaysClamp);
        value = v;
    } else {
        float v = static_cast<float>(value);
        changed = ImGui::SliderFloat(name, &v, static_cast<float>(w.spec.min),
                                     static_cast<float>(w.spec.max), "%.3g",
                                     ImGuiSliderFlags_AlwaysClamp);
        value = v;
    }
    if (changed) SetNumber(w.spec.name, value);
    // The hover test refers to the last item drawn, so nothing may be drawn between the control
    // and this line.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", w.spec.accepted.c_str());
}

}  // namespace hosts::desktop
