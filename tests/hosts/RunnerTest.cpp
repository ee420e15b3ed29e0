#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/log/Log.h"
#include "hosts/headless/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/Script.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    Outcome Run(const std::string& source) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        if (!script) return {hosts::Runner::kScriptError, "", "line " + std::to_string(error.line) + ": " + error.message};
        hosts::HostOptions options;
        options.dataDir = data_.path();
        options.firstScene = "Sandbox";
        hosts::AppHost host(options);
        std::ostringstream out, err;
        hosts::Runner runner(host, out, err, false);
        int code = runner.Run(*script);
        return {code, out.str(), err.str()};
    }

    testsupport::TempDir data_{"runner"};
};

}  // namespace

TEST(Script, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", 2, "unknown command 'jump'"},
        {"# c\n\nframes x\n", 3, "frames needs one whole number >= 0"},
        {"wait -1\n", 1, "wait needs one number of seconds >= 0"},
        {"pose 1 2\n", 1, "pose needs X Y Z or X Y Z PITCH YAW ROLL"},
        {"device nokey\n", 1, "device needs KEY=VALUE"},
        {"expect-text \"open\n", 1, "unterminated quote"},
        {"dump now\n", 1, "dump takes no arguments"},
    };
    for (const Case& c : cases) {
        hosts::ScriptError error{};
        EXPECT_FALSE(hosts::Script::Parse(c.source, error)) << c.source;
        EXPECT_EQ(error.line, c.line) << c.source;
        EXPECT_EQ(error.message, c.message) << c.source;
    }
}

TEST(Script, QuotedWordsKeepTheirSpaces) {
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse("expect-text \"Taps: 0\"\r\nexpect-text a  b\n", error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands()[0].text, "Taps: 0");
    EXPECT_EQ(script->commands()[1].text, "a b");
}

TEST_F(RunnerTest, FailedExpectationExitsOneNamingWhatWasFound) {
    Outcome o = Run("expect-text \"Taps: 9\"\n");
    EXPECT_EQ(o.code, hosts::Runner::kExpectationFailed);
    EXPECT_NE(o.err.find("line 1: expect-text: no visible text 'Taps: 9'"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("'Taps: 0'"), std::string::npos) << o.err;
}

TEST_F(RunnerTest, TapOnACoveredNodeIsAScriptError) {
    Outcome o = Run("tap CoverButton\ntap TapButton\n");
    EXPECT_EQ(o.code, hosts::Runner::kScriptError);
    EXPECT_NE(o.err.find("line 2: tap: 'TapButton' is covered by 'Canvas/CoverPanel'"),
              std::string::npos)
        << o.err;
}

TEST_F(RunnerTest, MissingNodeAndBadDeviceKeyAreScriptErrors) {
    EXPECT_EQ(Run("tap NoSuchButton\n").code, hosts::Runner::kScriptError);
    Outcome o = Run("device no.such.key=1\n");
    EXPECT_EQ(o.code, hosts::Runner::kScriptError);
    EXPECT_NE(o.err.find("line 1: device: unknown device key \"no.such.key\""), std::string::npos)
        << o.err;
    // The phone's keys and the ad network's are listed alike.
    EXPECT_NE(o.err.find(" screen.width "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(" ads.provider "), std::string::npos) << o.err;
}

TEST_F(RunnerTest, BadValuesOfThePhoneAndOfTheAdNetworkAreWordedAlike) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case kCases[] = {
        {"device network=lan\n",
         "device: bad value \"lan\" for device key network: expected none, carrier or wifi"},
        {"device ads.show-result=maybe\n",
         "device: bad value \"maybe\" for device key ads.show-result: expected complete, skip or "
         "fail"},
    };
    for (const Case& c : kCases) {
        Outcome o = Run(c.line);
        EXPECT_EQ(o.code, hosts::Runner::kScriptError) << c.line;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(RunnerTest, DumpIsOneJsonLine) {
    Outcome o = Run("tap TapButton\ndump\n");
    ASSERT_EQ(o.code, hosts::Runner::kOk) << o.err;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
    EXPECT_NE(o.out.find("\"scene\":\"Sandbox\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"text\":\"Taps: 1\""), std::string::npos) << o.out;
}
