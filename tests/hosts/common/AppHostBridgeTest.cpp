#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "platform/android/JavaClass.h"

namespace {

// What the phone's Java side can reach of the app: the measuring screen's ReceiveMessage,
// by node and method name, on the whole app as the runner hosts it.
TEST(AppHostBridge, JavaCodeSetsTheMeasuringScreensTitleByName) {
    engine::Log::SetEcho(false);
    const auto data =
        std::filesystem::temp_directory_path() / ("halvex-bridge-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        hosts::HostOptions options;
        options.dataDir = data;
        options.firstScene = "Normal";
        hosts::AppHost host(options);
        for (int i = 0; i < 10; ++i) host.Step();
        platform::android::JavaClass("com.halvex.engine.HostActivity")
            .CallStatic<void>("SendMessage", "MenuPanel", "ReceiveMessage", "来自地图的结果");

        hosts::ScriptError error{};
        // Handed to the main thread, the message lands at the start of the next frame.
        auto script = hosts::Script::Parse(
            "frames 1\nexpect-log ReceiveMessage\nexpect-text 来自地图的结果\n", error);
        ASSERT_TRUE(script) << error.message;
        std::ostringstream out, err;
        hosts::Runner runner(host, out, err, false);
        EXPECT_EQ(runner.Run(*script), 0) << err.str();
    }
    std::filesystem::remove_all(data);
    engine::Log::SetEcho(true);
}

}  // namespace
