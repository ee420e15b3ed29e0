// The whole app against a real configuration server on loopback: a server that switches
// ads off for this version sends the splash screen straight on to "Start".

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The packaged assets with the ad settings asset pointed at `serverUrl`.
fs::path AssetsAskingServer(const fs::path& dir, const std::string& serverUrl) {
    // Without HALVEX_ASSETS the assets folder is looked up relative to the working directory.
    const char* env = std::getenv("HALVEX_ASSETS");
    const fs::path real = env ? fs::path(env) : fs::path("assets");
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(real)) {
        // The loader settings file is left out of the links because it gets rewritten below;
        // writing through a link would change the real asset.
        if (entry.path().filename() != "TovelMobLoader.json") {
            // The link target is made absolute, since a relative one would be resolved from the
            // link's own folder.
            fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
        }
    }
    std::ifstream in(real / "TovelMobLoader.json");
    nlohmann::json loader = nlohmann::json::parse(in);
    loader["_settings"]["AndroidAdSlots"]["UseConfigOnServer"] = true;
    loader["SERVER_CONFIG_URL"] = serverUrl;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // host reads it.
    std::ofstream(dir / "TovelMobLoader.json") << loader.dump(2);
    return dir;
}

// Each call is one launch: the host lives only inside it, so a second call with the same `data`
// starts the app again on what the first left there. Returns the runner's exit code, with its
// error text in `err`.
int Launch(const fs::path& assets, const fs::path& data, const std::string& source,
           std::string& err) {
    // Keeps lines of an earlier launch out of this script's log checks.
    engine::Log::Clear();
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse(source, error);
    EXPECT_TRUE(script) << error.message;
    hosts::HostOptions options;
    options.assetsDir = assets;
    options.dataDir = data;
    hosts::AppHost host(options);
    std::ostringstream out, errors;
    hosts::Runner runner(host, out, errors, false);
    int code = runner.Run(*script);
    err = errors.str();
    return code;
}

}  // namespace

TEST(ServerSwitchFlow, AServerThatDisablesAdsForThisVersionSendsTheSplashStraightOn) {
    engine::Log::SetEcho(false);
    httplib::Server server;
    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> asked{0};
    server.Get("/config", [&asked](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        EXPECT_EQ(req.get_param_value("app"), "com.quirna.armeasure");
        res.set_content(R"({"status":1,"msg":"","ads_enabled":0,"version":"1.0.0"})",
                        "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // Checked before the thread starts: leaving the test with an unjoined thread would terminate
    // the process.
    ASSERT_GT(port, 0);
    std::thread serving([&server] { server.listen_after_bind(); });

    const testsupport::TempDir folder("server");
    const fs::path& root = folder.path();
    const fs::path assets =
        AssetsAskingServer(root / "assets", "http://127.0.0.1:" + std::to_string(port) + "/config");
    std::string err;
    // The first launch asks the server; the second would show the splash ad if ads were on.
    EXPECT_EQ(Launch(assets, root / "data", "wait-for-scene Start 10\n", err), 0) << err;
    EXPECT_EQ(Launch(assets, root / "data",
                     "wait-for-scene Start 1\n"
                     "expect-log 广告服务未开启\n"
                     "expect-no-log \"-- 开屏广告 --\"\n"
                     "expect-pref TovelMob_AppLaunchCount 2\n",
                     err),
              0)
        << err;
    EXPECT_GE(asked.load(), 1);

    // Stopping makes the blocking listen call return, without which the join would wait forever.
    server.stop();
    serving.join();
}
