#include "hosts/desktop/SessionRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "hosts/script/Script.h"

namespace {

using hosts::desktop::SessionRecorder;

// Each window frame is one replayed frame: idle frames are counted, a finger up the frame
// after it went down at the same pixel is a tap, a longer hold is press/release, and a frame
// with two frame-taking actions borrows the frame from the idle frames after it.
TEST(SessionRecorderTest, WritesTheSessionAsAScriptOfMatchingFrames) {
    std::ostringstream out;
    SessionRecorder r;
    auto idle = [&](int frames) {
        for (int i = 0; i < frames; ++i) r.EndFrame();
    };
    r.Pose({1, 1, 1}, 0, 0, 0);  // before Start: not recorded
    r.EndFrame();
    r.Start(out);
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
    r.Stop();
    EXPECT_FALSE(r.recording());
    r.Back();
    r.EndFrame();
    EXPECT_EQ(out.str(),
              "# recorded in the simulator window\n"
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
        std::ostringstream out;
        SessionRecorder r;
        r.Start(out);
        r.Device(setting);
        r.Stop();
        hosts::ScriptError error{};
        const auto script = hosts::Script::Parse(out.str(), error);
        ASSERT_TRUE(script) << error.message << " in\n" << out.str();
        ASSERT_EQ(script->commands().size(), 1u) << out.str();
        EXPECT_EQ(script->commands()[0].args, std::vector<std::string>{setting}) << out.str();
    }
}

}  // namespace
