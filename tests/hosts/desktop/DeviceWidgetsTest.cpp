/*
 * Checks the side panel's device controls at two levels. Most tests call the setters of
 * DeviceWidgets directly and compare the complete resulting state with that of a host started with
 * the matching device option, so a side effect on another key shows up as well. One test instead
 * drives the drawn controls through a windowless ImGui context, because focus and unfinished edits
 * exist only there. The others check which control, range and timing belong to a key.
 */
#include "hosts/desktop/DeviceWidgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>

#include "engine/log/Log.h"
#include "hosts/common/AppHost.h"
#include "hosts/desktop/KeyTiming.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/device/DeviceState.h"

namespace {

using hosts::desktop::DeviceWidgets;
using Control = DeviceWidgets::Control;

// Gives each test an empty data folder. The hosts that one comparison needs share it but never
// live at the same time, since each helper destroys its host before returning.
class DeviceWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's folder.
        data_ = std::filesystem::temp_directory_path() /
                ("halvex-widgets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
    }
    void TearDown() override { std::filesystem::remove_all(data_); }

    hosts::HostOptions Options(std::vector<std::string> device = {}) {
        hosts::HostOptions o;
        o.dataDir = data_;
        o.firstScene = "Sandbox";
        o.deviceSettings = std::move(device);
        return o;
    }

    // Every key of the phone and of the ad network, as one text.
    static std::string State(hosts::AppHost& host) {
        // The ad network's settings are reached through a global accessor, not through the host,
        // so they are appended to the device's JSON here.
        std::string all = host.device().ToJson();
        auto& ads = platform::android::toutiao::AdNetworkSettings::Get();
        for (const std::string& key : ads.keys()) all += " " + key + "=" + ads.Get(key);
        return all;
    }

    // The phone as `--device KEY=VALUE` leaves it.
    std::string StateFromOption(const std::string& keyValue) {
        hosts::AppHost host(Options({keyValue}));
        return State(host);
    }

    // The phone after the user works one control of the side panel.
    std::string StateFromWidget(const std::function<bool(DeviceWidgets&)>& use,
                                bool expectAccepted = true) {
        // `use` performs the setter call and returns its result, which must equal
        // `expectAccepted`. The state is read either way, so a refused change can be shown to have
        // left nothing behind.
        hosts::AppHost host(Options());
        DeviceWidgets widgets(host);
        EXPECT_EQ(use(widgets), expectAccepted) << widgets.lastError();
        return State(host);
    }

    static Control ControlOf(hosts::AppHost& host, const std::string& key) {
        DeviceWidgets widgets(host);
        for (const auto& w : widgets.widgets()) {
            if (w.spec.name == key) return w.control;
        }
        // A missing key is recorded as a failure here, so the ReadOnly returned below cannot let a
        // case expecting ReadOnly pass.
        ADD_FAILURE() << "no widget for " << key;
        return Control::ReadOnly;
    }

    std::filesystem::path data_;
};

TEST_F(DeviceWidgetsTest, EveryKeyGetsTheControlItsValuesCallFor) {
    hosts::AppHost host(Options());
    struct Case {
        const char* key;
        Control control;
    };
    const Case cases[] = {
        {"torch.lit", Control::Checkbox},       {"app.quit-requested", Control::Checkbox},
        {"wifi.rssi", Control::Slider},         {"sensor.temperature", Control::Slider},
        {"ads.fill-rate", Control::Slider},     {"network", Control::Combo},
        {"ads.fault", Control::Combo},          {"location.fix", Control::TextField},
        {"clock", Control::TextField},          {"camera.position", Control::ReadOnly},
        {"location.status", Control::ReadOnly},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlOf(host, c.key), c.control) << c.key;

    DeviceWidgets widgets(host);
    std::vector<std::string> keys = host.device().keys();
    for (const std::string& k : platform::android::toutiao::AdNetworkSettings::Get().keys())
        keys.push_back(k);
    // The panel lists the device's keys first and the ad network's after them, each in its
    // source's own order. The sizes must match before the loop may index both lists.
    ASSERT_EQ(widgets.widgets().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(widgets.widgets()[i].spec.name, keys[i]);
}

// For the refused change, the state with torch.lit=false serves as the picture of an untouched
// phone, which holds only while false is that key's default.
TEST_F(DeviceWidgetsTest, CheckboxSetsTheKeyAsTheOptionDoes) {
    EXPECT_EQ(StateFromWidget([](DeviceWidgets& w) { return w.SetChecked("torch.lit", true); }),
              StateFromOption("torch.lit=true"));
    // A read-only switch refuses, and the phone stays as it was.
    EXPECT_EQ(
        StateFromWidget([](DeviceWidgets& w) { return w.SetChecked("gyro.enabled", true); }, false),
        StateFromOption("torch.lit=false"));
}

// The refused case asks for a minimum of -50, which lies above the maximum of -55. The state must
// then equal the one with -100, the minimum's default.
TEST_F(DeviceWidgetsTest, SliderSetsNumbersWithinTheKeysRange) {
    EXPECT_EQ(StateFromWidget([](DeviceWidgets& w) { return w.SetNumber("wifi.rssi", -80); }),
              StateFromOption("wifi.rssi=-80"));
    EXPECT_EQ(
        StateFromWidget([](DeviceWidgets& w) { return w.SetNumber("sensor.temperature", 31.5); }),
        StateFromOption("sensor.temperature=31.5"));
    EXPECT_EQ(StateFromWidget([](DeviceWidgets& w) { return w.SetNumber("ads.fill-rate", 0.25); }),
              StateFromOption("ads.fill-rate=0.25"));
    // The weakest signal must stay below the strongest (-55 by default).
    EXPECT_EQ(
        StateFromWidget([](DeviceWidgets& w) { return w.SetNumber("wifi.min-rssi", -50); }, false),
        StateFromOption("wifi.min-rssi=-100"));

    hosts::AppHost host(Options());
    DeviceWidgets widgets(host);
    for (const auto& w : widgets.widgets()) {
        if (w.spec.name == "wifi.rssi") {
            EXPECT_EQ(w.spec.min, -200);
            EXPECT_EQ(w.spec.max, 0);
        }
    }
}

TEST_F(DeviceWidgetsTest, ComboPicksOneOfTheKeysValues) {
    // SetChoice takes an index, so this finds the position of `value` among the key's choices
    // first. An unknown key or value gives false, which StateFromWidget reports as a failure. The
    // returned lambda copies both pointers because it runs after `choose` has returned.
    auto choose = [](const char* key, const char* value) {
        return [=](DeviceWidgets& w) {
            for (const auto& widget : w.widgets()) {
                if (widget.spec.name != key) continue;
                for (std::size_t i = 0; i < widget.spec.choices.size(); ++i) {
                    if (widget.spec.choices[i] == value) return w.SetChoice(key, i);
                }
            }
            return false;
        };
    };
    EXPECT_EQ(StateFromWidget(choose("network", "carrier")), StateFromOption("network=carrier"));
    EXPECT_EQ(StateFromWidget(choose("ar.install", "user-declined")),
              StateFromOption("ar.install=user-declined"));
    EXPECT_EQ(StateFromWidget(choose("ads.fault", "callback-twice")),
              StateFromOption("ads.fault=callback-twice"));
}

TEST_F(DeviceWidgetsTest, TextFieldAppliesWhatTheKeyAccepts) {
    EXPECT_EQ(
        StateFromWidget([](DeviceWidgets& w) { return w.SetText("location.fix", "31.2,121.5"); }),
        StateFromOption("location.fix=31.2,121.5"));
    EXPECT_EQ(
        StateFromWidget([](DeviceWidgets& w) { return w.SetText("clock", "2024-06-21 12:00:00"); }),
        StateFromOption("clock=2024-06-21 12:00:00"));
    hosts::AppHost host(Options());
    DeviceWidgets widgets(host);
    // A latitude of 91 is past the pole, so the text is refused: the error names the key and the
    // default fix stays in place.
    EXPECT_FALSE(widgets.SetText("location.fix", "91,0"));
    EXPECT_NE(widgets.lastError().find("location.fix"), std::string::npos) << widgets.lastError();
    EXPECT_EQ(widgets.Value("location.fix"), "39.906217,116.3912757,44");
}

TEST_F(DeviceWidgetsTest, ReadOnlyKeysShowWhatThePhoneReports) {
    hosts::AppHost host(Options());
    DeviceWidgets widgets(host);
    // The host can still move the camera although the panel may not. The widgets were built before
    // this call, so Value has to read the phone's current state, not a copy taken at construction.
    host.SetCameraPose({1, 2, 3}, engine::Quaternion::identity);
    EXPECT_EQ(widgets.Value("camera.position"), "1,2,3");
    EXPECT_FALSE(widgets.SetText("camera.position", "0,0,0"));
    EXPECT_EQ(widgets.Value("camera.position"), "1,2,3");
}

}  // namespace

namespace {

// A Dear ImGui context of its own, no window: the panel's controls drawn and used through
// ImGui's own input, one frame at a time.
class Gui {
public:
    Gui() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // Stops ImGui from loading or saving its layout file, which would carry state from one run
        // to the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(900, 1600);
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Fetching the pixels builds the font atlas, which ImGui needs before its first frame. The
        // pixels themselves go unused, as nothing is sent to a GPU.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        // KeyMap tells ImGui which KeysDown slot stands for each of its keys. The slots are
        // arbitrary but must differ.
        io.KeyMap[ImGuiKey_Tab] = kTab;
        io.KeyMap[ImGuiKey_Enter] = kEnter;
    }
    ~Gui() { ImGui::DestroyContext(context_); }

    // One frame of the controls with only the group `open` unfolded.
    void Frame(DeviceWidgets& widgets, const char* open) {
        ImGui::NewFrame();
        // Pinning the panel to the whole display keeps fixed mouse positions, such as 850,1550,
        // inside it.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("panel");
        // Both the storage and the id belong to the current window, so this has to come after
        // Begin and before Draw looks up whether the group is open.
        ImGui::GetStateStorage()->SetInt(ImGui::GetID(open), 1);
        widgets.Draw();
        ImGui::End();
        ImGui::Render();
    }
    // A key down for a frame, then up for a frame.
    void Press(DeviceWidgets& widgets, const char* open, int key) {
        // ImGui reacts to a key going from up to down. The second frame, with the key released,
        // lets the next Press of the same key count as new.
        ImGui::GetIO().KeysDown[key] = true;
        Frame(widgets, open);
        ImGui::GetIO().KeysDown[key] = false;
        Frame(widgets, open);
    }
    static constexpr int kTab = 1, kEnter = 2;

private:
    ImGuiContext* context_;
};

}  // namespace

TEST_F(DeviceWidgetsTest, TextFieldKeepsAnEditWhenTheFocusLeavesUntilEnterAppliesIt) {
    hosts::AppHost host(Options());
    DeviceWidgets widgets(host);
    Gui gui;
    // Looks the widget up anew on each call, so the checks see its present state. It throws when
    // the field is missing because it has no reference to return.
    auto clockField = [&]() -> const DeviceWidgets::Widget& {
        for (const auto& w : widgets.widgets()) {
            if (w.spec.name == "clock") return w;
        }
        throw std::runtime_error("no clock field");
    };
    gui.Frame(widgets, "clock");
    // Tab into the clock's field (its text selected), type a time over it.
    gui.Press(widgets, "clock", Gui::kTab);
    // The characters are queued and reach the focused field in the next frame.
    ImGui::GetIO().AddInputCharactersUTF8("2021-01-02 03:04:05");
    gui.Frame(widgets, "clock");
    // A click on an empty part of the panel takes the focus away.
    ImGui::GetIO().MousePos = ImVec2(850, 1550);
    ImGui::GetIO().MouseDown[0] = true;
    gui.Frame(widgets, "clock");
    ImGui::GetIO().MouseDown[0] = false;
    // Several idle frames show that the unfinished edit lasts and is not reset to the device's
    // value on a later draw.
    for (int i = 0; i < 5; ++i) gui.Frame(widgets, "clock");
    EXPECT_EQ(clockField().edit, "2021-01-02 03:04:05");
    EXPECT_TRUE(clockField().editing);
    EXPECT_EQ(host.device().Get("clock"), "system") << "not applied before Enter";

    // Back in the field, Enter applies the kept text.
    gui.Press(widgets, "clock", Gui::kTab);
    gui.Press(widgets, "clock", Gui::kEnter);
    EXPECT_EQ(host.device().Get("clock"), "2021-01-02 03:04:05");
    EXPECT_FALSE(clockField().editing);
}

TEST_F(DeviceWidgetsTest, EverySettableKeySaysWhenAChangeTakesEffect) {
    using hosts::desktop::KeyTiming;
    hosts::AppHost host(Options());
    DeviceWidgets widgets(host);
    for (const auto& w : widgets.widgets()) {
        // Read-only keys cannot be changed from the panel, so they need no timing.
        if (w.spec.readOnly) continue;
        EXPECT_TRUE(hosts::desktop::TimingOf(w.spec.name).has_value())
            << w.spec.name << " has no timing in hosts/desktop/KeyTiming.cpp";
    }
    const struct {
        const char* key;
        KeyTiming timing;
    } cases[] = {
        {"location.fix", KeyTiming::NextRequest},  // read when the location service starts
        {"screen.width", KeyTiming::NextLaunch},
        {"sensor.temperature", KeyTiming::AtOnce},
        {"torch.lit", KeyTiming::AtOnce},
        {"torch.present", KeyTiming::NextRequest},
        {"clock", KeyTiming::AtOnce},
        {"ads.fill-rate", KeyTiming::NextRequest},
    };
    // TimingOf returns an optional, so a key without a timing compares unequal and fails here
    // without being dereferenced.
    for (const auto& c : cases) EXPECT_EQ(hosts::desktop::TimingOf(c.key), c.timing) << c.key;
    // "clockwork" begins with the known key "clock", so this fails if names are matched by a bare
    // prefix.
    EXPECT_FALSE(hosts::desktop::TimingOf("clockwork").has_value());
}
