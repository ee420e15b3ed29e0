#include "hosts/desktop/SessionRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/script/Script.h"

namespace {

using hosts::desktop::SessionRecorder;

// Each window frame is one replayed frame: idle frames are counted, a finger up the frame
// after it went down at the same pixel is a tap, a longer hold is press/release, and a frame
// with two frame-taking actions borrows the frame from the idle frames after it. The
// script runs from the recorder's start (the launch) to the moment it is asked for.
TEST(SessionRecorderTest, WritesTheSessionAsAScriptOfMatchingFrames) {
    SessionRecorder r;
    auto idle = [&](int frames) {
        for (int i = 0; i < frames; ++i) r.EndFrame();
    };
    idle(3);
    r.Pose({0, 1.5f, -2.1f}, 10, 20.5f, -0.1f);
    r.EndFrame();
    idle(2);
    r.FingerDown({100, 200.5f});
    r.EndFrame();
    r.FingerUp({100, 200.5f});
    r.EndFrame();
    r.FingerDown({10, 20});
    r.EndFrame();
    idle(2);
    r.FingerUp({30, 40});
    r.EndFrame();
    r.Device("clock=2020-10-20 18:00:00");
    r.EndFrame();
    r.Pose({0, 1.5f, -2.1f}, 10, 20.5f, 0);
    r.Back();
    r.EndFrame();
    idle(3);
    r.Pause();
    r.EndFrame();
    r.Resume();
    r.FingerDown({5, 5});
    const std::string sofar = r.Script();
    EXPECT_EQ(sofar,
              "# recorded in the simulator window from its launch\n"
              "frames 3\n"
              "pose 0 1.5 -2.0999999 10 20.5 -0.100000001\n"
              "frames 2\n"
              "tap-at 100 200.5\n"
              "press-at 10 20\n"
              "frames 2\n"
              "release-at 30 40\n"
              "device \"clock=2020-10-20 18:00:00\"\n"
              "frames 1\n"
              "pose 0 1.5 -2.0999999 10 20.5 0\n"
              "key back\n"
              "frames 2\n"
              "pause\n"
              "frames 1\n"
              "resume\n"
              "press-at 5 5\n");
    // Asking did not end the recording: the finger still down becomes a tap when it lifts
    // the next frame, and what follows is added.
    r.EndFrame();
    r.FingerUp({5, 5});
    r.EndFrame();
    r.Back();
    r.EndFrame();
    const std::string later = r.Script();
    const std::string before = sofar.substr(0, sofar.size() - std::string("press-at 5 5\n").size());
    EXPECT_EQ(later, before + "tap-at 5 5\nkey back\n");
}

TEST(SessionRecorderTest, SavingWritesTheScriptOrSaysWhyNot) {
    SessionRecorder r;
    r.Back();
    r.EndFrame();
    const auto file = std::filesystem::temp_directory_path() /
                      ("halvex-recorder-" + std::to_string(::getpid()) + ".scn");
    std::string error;
    ASSERT_TRUE(r.Save(file.string(), error)) << error;
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), r.Script());
    std::filesystem::remove(file);
    EXPECT_FALSE(r.Save((file / "no" / "such" / "folder.scn").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A setting that the side panel applied reads back from the recording as the same word,
// whatever its text field held.
TEST(SessionRecorderTest, DeviceSettingsReadBackAsTheyWereSet) {
    const std::string kSettings[] = {
        "network=none",         "clock=2020-10-20 18:00:00", "clock=2020-10-20\t18:00:00",
        "app.product=end\r",    "app.product=say \"hi\"",    "app.product=a\\b # c",
        "app.product=\t\r\\\"",
    };
    for (const std::string& setting : kSettings) {
        SessionRecorder r;
        r.Device(setting);
        const std::string recorded = r.Script();
        hosts::ScriptError error{};
        const auto script = hosts::Script::Parse(recorded, error);
        ASSERT_TRUE(script) << error.message << " in\n" << recorded;
        ASSERT_EQ(script->commands().size(), 1u) << recorded;
        EXPECT_EQ(script->commands()[0].args, std::vector<std::string>{setting}) << recorded;
    }
}

}  // namespace
