#pragma once
// DeviceWidgets: the simulated phone's keys (docs/device.md, the `ads.*` keys included) as
// controls of the side panel, generated from the keys' own table: a switch as a checkbox,
// a number with its range as a slider, a fixed set of values as a combo, anything else as
// a text field applied on Enter (an edit not yet applied stays when the field loses the
// focus, marked, until Enter applies it or Revert drops it); read-only keys show their value. A
// change goes through AppHost::SetDevice, exactly as `--device KEY=VALUE` does; a refused value
// leaves the phone as it was and shows why. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/KeySpec.h"

namespace hosts {
class AppHost;
}

namespace hosts::desktop {

class SessionRecorder;

class DeviceWidgets {
public:
    enum class Control { Checkbox, Slider, Combo, TextField, ReadOnly };

    struct Widget {
        platform::settings::KeySpec spec;
        Control control;
        std::string edit;      // a text field's text while the user edits it
        bool editing = false;  // the user changed `edit` and has not applied it yet
    };

    explicit DeviceWidgets(AppHost& host);

    static Control ControlFor(const platform::settings::KeySpec& spec);
    const std::vector<Widget>& widgets() const { return widgets_; }

    // The key's value as `--device` would write it.
    std::string Value(std::string_view key) const;
    // Every settable key at its value now, as `--device` settings a new launch takes, in
    // an order the phone accepts (a key checked against another comes after it).
    std::vector<std::string> CurrentSettings() const;

    // What each kind of control does when the user changes it; false (and lastError set)
    // when the key refuses the value.
    bool SetChecked(std::string_view key, bool checked);
    bool SetNumber(std::string_view key, double value);
    bool SetChoice(std::string_view key, std::size_t index);
    bool SetText(std::string_view key, std::string_view text);
    const std::string& lastError() const { return lastError_; }
    // Tells `recorder` (while it records) each setting the phone took.
    void SetRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

    // Draws every control, grouped by the key's first word, inside the current ImGui window.
    void Draw();

private:
    Widget* Find(std::string_view key);
    bool Apply(const std::string& key, std::string_view value);
    void DrawOne(Widget& w);
    void DrawNumber(Widget& w);
    void DrawText(Widget& w, const std::string& value);

    AppHost& host_;
    std::vector<Widget> widgets_;
    std::string lastError_;
    SessionRecorder* recorder_ = nullptr;
};

}  // namespace hosts::desktop
