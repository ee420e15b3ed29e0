/*
 * Plays short scripts on the headless host and checks the exit code, the output and the error
 * text. The Script tests only parse; the RunnerTest ones go through Run, which parses, builds a
 * host on the fixture's temporary data folder, plays the script and gathers both streams. Runs
 * within one test share that folder, so what one leaves there is met by the next unless the test
 * clears it. The last test uses a second process to hold the folder's lock.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolderLock.h"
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

    // Each call builds its own host, which is gone when the call returns, so a test can run
    // several scripts one after another on the same folder.
    Outcome Run(const std::string& source, const char* scene = "Sandbox") {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        // A parse error gets the same code and "line N: " form as an error met while running, so
        // callers check both alike. No host is built in this case.
        if (!script) return {hosts::Runner::kScriptError, "", "line " + std::to_string(error.line) + ": " + error.message};
        hosts::HostOptions options;
        options.dataDir = data_.path();
        options.firstScene = scene;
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
        {"wait -1\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"frames 1\nwait 1e400\n", 2, "wait needs one number of seconds from 0 to 10000000"},
        {"wait 2e7\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"wait NaN\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"wait 0x10\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"frames 99999999999\n", 1, "frames needs one whole number >= 0"},
        {"pose 0 1e39 0\n", 1, "pose '1e39' is not a number"},
        {"aim 0 0 1e400\n", 1, "aim '1e400' is not a number"},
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

// Both ends of the range can be reported as out of range by number parsing, yet only overflow is
// an error here: 5e-400 becomes 0, while 1e400 is refused.
TEST_F(RunnerTest, NumbersTooSmallToTellFromZeroReadAsZero) {
    EXPECT_EQ(Run("wait 5e-400\ndevice sensor.temperature=1e-400\nexpect-text \"Taps: 0\"\n").code,
              hosts::Runner::kOk);
    Outcome device = Run("device sensor.temperature=1e400\n");
    EXPECT_EQ(device.code, hosts::Runner::kScriptError);
    EXPECT_NE(device.err.find("line 1: device:"), std::string::npos) << device.err;
    Outcome o = Run("wait-for-scene Nowhere 1e400\n");
    EXPECT_EQ(o.code, hosts::Runner::kScriptError);
    EXPECT_NE(o.err.find("line 1: wait-for-scene NAME [MAX-SECONDS]"), std::string::npos) << o.err;
}

TEST(Script, QuotedWordsKeepTheirSpaces) {
    hosts::ScriptError error{};
    // The \r of a Windows line ending must not end up in the text. Words without quotes are joined
    // by one space, so the two spaces in "a  b" shrink to one.
    auto script = hosts::Script::Parse("expect-text \"Taps: 0\"\r\nexpect-text a  b\n", error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands()[0].text, "Taps: 0");
    EXPECT_EQ(script->commands()[1].text, "a b");
}

TEST_F(RunnerTest, FailedExpectationExitsOneNamingWhatWasFound) {
    Outcome o = Run("expect-text \"Taps: 9\"\n");
    EXPECT_EQ(o.code, hosts::Runner::kExpectationFailed);
    EXPECT_NE(o.err.find("line 1: expect-text: no visible text 'Taps: 9'"), std::string::npos) << o.err;
    // The message also has to list the text that was on screen, so a failed script can be
    // understood from its error output alone.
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
    // Both keys take a fixed set of words, and the message must repeat the bad value, the key and
    // the accepted words in the same pattern.
    for (const Case& c : kCases) {
        Outcome o = Run(c.line);
        EXPECT_EQ(o.code, hosts::Runner::kScriptError) << c.line;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(RunnerTest, DumpIsOneJsonLine) {
    Outcome o = Run("tap TapButton\ndump\n");
    ASSERT_EQ(o.code, hosts::Runner::kOk) << o.err;
    // Exactly one newline means that the JSON is not spread over lines and that the tap before it
    // printed nothing, so a reader can take the output line by line.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
    EXPECT_NE(o.out.find("\"scene\":\"Sandbox\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"text\":\"Taps: 1\""), std::string::npos) << o.out;
}

TEST_F(RunnerTest, InputWhileThePhoneIsPausedIsAScriptError) {
    for (const char* line : {"tap TapButton", "press TapButton", "release TapButton", "key back",
                             "type TapButton x"}) {
        Outcome o = Run(std::string("pause\n") + line + "\n");
        EXPECT_EQ(o.code, hosts::Runner::kScriptError) << line;
        EXPECT_NE(o.err.find("line 2: "), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("the app is paused; resume it first"), std::string::npos) << o.err;
    }
}

// Taps right after the failure screen sends the app to "Normal", before the measuring
// screen has started: once these crashed in the button handlers (no click sound, no result
// text yet). Now the touch waits for the frame, which runs Start first, and the runner says
// what the touch met.
TEST_F(RunnerTest, TapsRightAfterASceneSwitchWaitForItsStart) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    const Case kCases[] = {
        // Start hides the increment button, so the finger lands on the background.
        {"tap OKButton\nframes 2\ntap IncButton\n", hosts::Runner::kScriptError,
         "line 3: tap: the touch on 'IncButton' met 'Canvas/MenuPanel/Background'"},
        {"tap OKButton\nframes 2\npause\ntap DeleteButton\n", hosts::Runner::kScriptError,
         "line 4: tap: the app is paused; resume it first"},
        {"tap OKButton\nframes 2\npause\nresume\ntap DeleteButton\ntap ToolsButton\nwait 0.3\n"
         "expect-active ToolsPanel\n",
         hosts::Runner::kOk, ""},
    };
    // The case that succeeds has an empty message, which find() matches at position 0, so it is
    // judged by its exit code alone.
    for (const Case& c : kCases) {
        // The previous case ran on this folder too; clearing it keeps its saved state out of this
        // one.
        std::filesystem::remove_all(data_.path());
        std::filesystem::create_directories(data_.path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the host starts in Run.
        std::ofstream(data_.path() / "prefs.json")
            << R"({"SHOW_PRIVACY": 0, "LENGTH_HINT_KEY": 0, "HEIGHT_HINT_KEY": 0, "AREA_HINT_KEY": 0,
                   "CIRCLE_HINT_KEY": 0, "VOLUME_HINT_KEY": 0, "VISION_HINT_KEY": 0,
                   "GPS_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})";
        Outcome o = Run(c.script, "Quit");
        EXPECT_EQ(o.code, c.code) << c.script << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.script << o.err;
    }
}

TEST_F(RunnerTest, SecondRunOnOneDataFolderIsRefusedNamingTheFolderAndTheOtherRun) {
    // Two pipes keep the processes in step: the child reports through "locked" whether it holds
    // the folder, and the parent tells it through "done" when to end.
    int locked[2], done[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other run: holds the folder until told to end.
        engine::DataFolderLock lock(data_.path());
        // The child sends its result as a byte because a gtest check failing here would not reach
        // the parent. It then blocks on "done" with the lock held, and leaves through _exit so
        // that it runs neither the remaining tests nor the parent's cleanup, such as removing the
        // folder.
        char byte = lock.held() ? '1' : '0';
        (void)!::write(locked[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // This read blocks until the child has tried the lock; without it the host below could take
    // the folder first.
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');

    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Sandbox";
    std::string message;
    try {
        // If the constructor does not throw, the message stays empty and the check after it fails.
        hosts::AppHost host(options);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    // The process number must be the child's, which shows that the holder is identified and not
    // just that the folder is busy.
    EXPECT_NE(message.find("the data folder " + data_.path().string() + " is in use by another run (process " +
                           std::to_string(other) + ")"),
              std::string::npos)
        << message;

    (void)!::write(done[1], "x", 1);
    int status = 0;
    // The child's lock object is never destroyed, so the folder comes free when the process ends.
    // Waiting for that end, not just sending the byte, keeps the last Run from starting too early.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    for (int fd : {locked[0], locked[1], done[0], done[1]}) ::close(fd);
    EXPECT_EQ(Run("expect-text \"Taps: 0\"\n").code, hosts::Runner::kOk) << "free once it ended";
}
