/*
 * Plays short command scripts against an app host running in the test process, then checks the
 * runner's exit code, its messages and its output. Most tests hand a script to the fixture's Run,
 * which parses it, launches a host on the test's data folder, plays it and returns the code with
 * both streams. Tests that need the transcript, a frame hook or direct stepping build the host and
 * runner themselves. Preferences, log and records outlive a single host, so a test with several
 * runs calls Reset wherever leftovers would change the next result.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/ui/Text.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "platform/Launch.h"
#include "platform/android/Records.h"
#include "tests/support/TempDir.h"

namespace {

// What one run left behind. When the script does not parse, no host is launched: out is empty and
// err holds "line N: " and the parser's message, in the same form as an error met while playing.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// gtest builds a new fixture for each TEST_F, so every test has its own folder, while several runs
// inside one test share it until Reset empties it.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Reset();
    }
    // A fresh phone for the next run: no log, no records, an empty data folder.
    void Reset() {
        // Call this only between runs, when no host is alive: it clears process-wide state and
        // deletes the folder a running host would be using. Files a test has put there itself go
        // too.
        platform::ResetForLaunch();
        std::filesystem::remove_all(data_.path());
        std::filesystem::create_directories(data_.path());
    }

    // afterLaunch runs once the host is up, for what a launch would otherwise clear.
    Outcome Run(const std::string& source, const char* scene = "Sandbox",
                const std::function<void()>& afterLaunch = {}) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source, error);
        // A parse failure is given the script-error code here, so callers check bad syntax and
        // errors met while playing in one way.
        if (!script)
            return {hosts::Runner::kScriptError, "",
                    "line " + std::to_string(error.line) + ": " + error.message};
        hosts::HostOptions options;
        options.dataDir = data_.path();
        options.firstScene = scene;
        // The host lives only until Run returns, which frees the data folder for the next run in
        // the same test.
        hosts::AppHost host(options);
        if (afterLaunch) afterLaunch();
        std::ostringstream out, err;
        // The last argument turns the transcript off, so out holds only what commands such as dump
        // print.
        hosts::Runner runner(host, out, err, false);
        int code = runner.Run(*script);
        return {code, out.str(), err.str()};
    }

    testsupport::TempDir data_{"runner"};
};

}  // namespace

TEST_F(RunnerTest, NumbersTooSmallToTellFromZeroReadAsZero) {
    // Both values lie below the smallest double, about 4.9e-324, and underflow to 0. That must
    // count as a valid number: the script goes on to its third line and passes.
    EXPECT_EQ(Run("wait 5e-400\ndevice sensor.temperature=1e-400\nexpect-text \"Taps: 0\"\n").code,
              hosts::Runner::kOk);
    // The opposite end: 1e400 is above the largest double, about 1.8e308, and is refused instead
    // of being read as infinity.
    Outcome device = Run("device sensor.temperature=1e400\n");
    EXPECT_EQ(device.code, hosts::Runner::kScriptError);
    EXPECT_NE(device.err.find("line 1: device:"), std::string::npos) << device.err;
    Outcome o = Run("wait-for-scene Nowhere 1e400\n");
    EXPECT_EQ(o.code, hosts::Runner::kScriptError);
    EXPECT_NE(
        o.err.find("line 1: wait-for-scene needs a MAX of seconds above 0 and at most 10000000"),
        std::string::npos)
        << o.err;
}

// Each count alone may be up to 1000, and so may the product of counts nested in one
// another; counts side by side do not multiply.
TEST_F(RunnerTest, FailedExpectationExitsOneNamingWhatWasFound) {
    Outcome o = Run("expect-text \"Taps: 9\"\n");
    EXPECT_EQ(o.code, hosts::Runner::kExpectationFailed);
    EXPECT_NE(o.err.find("line 1: expect-text: no visible text 'Taps: 9'"), std::string::npos)
        << o.err;
    // The failure also quotes the texts that are on the screen, so the reader sees what was there
    // instead of the expected one.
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
    // The spaces on both sides make the search match a whole key in the list, not a part of a
    // longer one.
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
    // This holds only because Run keeps the transcript off; with it on, the echoed commands would
    // add lines of their own.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
    EXPECT_NE(o.out.find("\"scene\":\"Sandbox\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"text\":\"Taps: 1\""), std::string::npos) << o.out;
}

// Each new command once where it holds and once where it does not: exit 0, or the exit
// code with the message naming the line.
TEST_F(RunnerTest, NewChecksPassAndFailWithTheirLine) {
    struct Case {
        const char* source;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"expect-device screen.width 1080\n", 0, ""},
        {"expect-device screen.width 720\n", 1,
         "line 1: expect-device: 'screen.width' holds '1080', not '720'"},
        {"expect-device no.such.key 1\n", 2, "line 1: expect-device: no device key 'no.such.key'"},
        {"tap TapButton\ntap TapButton\nexpect-log tapped 2\nexpect-log \"tapped 1 times\"\n", 0,
         ""},
        {"tap TapButton\nexpect-log tapped 2\n", 1,
         "line 2: expect-log: 1 log lines contain 'tapped', expected 2"},
        {"tap TapButton\nexpect-log tapped 0\n", 1, "expected 0"},
        {"expect-text-match \"^Taps: [0-9]+$\"\n", 0, ""},
        {"expect-text-match ^Taps: [1-9]\n", 1,
         "line 1: expect-text-match: no visible text matches"},
        {"tap TapButton\nexpect-number Counter 1 0\nexpect-number Counter 1.4 0.5\n", 0, ""},
        {"expect-number Counter 1 0.5\n", 1,
         "line 1: expect-number: 'Counter' shows 'Taps: 0', not 1 ± 0.5"},
        {"expect-number Title 1 0.5\n", 1, "'Halvex sandbox', no number"},
        {"tap-at 540 1170\nexpect-text \"Taps: 1\"\n", 0, ""},
        {"tap-at 540 5000\n", 2, "line 1: tap-at: 540 5000 is off the 1080x2340 screen"},
        {"repeat 3\ntap TapButton\nrepeat 2\nframes 1\nend\nend\nexpect-text \"Taps: 3\"\n", 0, ""},
        {"repeat 0\ntap TapButton\nend\nexpect-text \"Taps: 1\"\n", 1, "line 4: expect-text"},
        {"tap TapButton\nwait-for-log \"tapped 1 times\" 1\n", 0, ""},
        {"wait-for-log \"tapped\" 0.5\n", 1,
         "line 1: wait-for-log: expected a log line with 'tapped' within 0.5 s"},
        {"wait-for-text \"Taps: 1\" 0.25\n", 1, "within 0.25 s"},
        {"wait-for-record toast 0.1\n", 1,
         "line 1: wait-for-record: expected a record 'toast' within 0.1 s"},
        {"expect-record toast\n", 1,
         "line 1: expect-record: 0 records match 'toast', expected one or more"},
        {"expect-no-record toast\nexpect-record toast 0\n", 0, ""},
        {"expect-color Background 242 242 242\nexpect-color Background 240 244 240 2\n", 0, ""},
        {"expect-color Background 240 240 240\n", 1,
         "line 1: expect-color: 'Background' is 242 242 242 (alpha 255), not 240 240 240"},
        {"expect-color Background 255 255 255 12\n", 1, "not 255 255 255 ± 12"},
        // A text's own colour, also on a hidden node.
        {"expect-color CoverText 255 255 255\n", 0, ""},
        {"expect-color Canvas 0 0 0\n", 2, "line 1: expect-color: 'Canvas' has no image or text"},
        {"expect-color Nowhere 0 0 0\n", 2, "line 1: expect-color: no node 'Nowhere'"},
        {"map-point 1 2\n", 2, "line 1: map-point: the map screen is not open\n"},
        {"map-close\n", 2, "line 1: map-close: the map screen is not open\n"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.source);
        EXPECT_EQ(o.code, c.code) << c.source << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.source << o.err;
        // Counts such as "expect-log tapped 2" must see only the taps of their own script, so each
        // row starts with nothing left from the one before.
        Reset();
    }
}

// The finger's commands follow one finger: a drag or a lift needs it down, a press needs it
// up, and a line that breaks that is a script error naming it instead of doing nothing.
TEST_F(RunnerTest, FingerCommandsNeedTheFingerWhereTheyMeanIt) {
    struct Case {
        const char* source;
        int code;
        const char* message;
    };
    // The first row lifts at 550 after a drag of 10 from 540, and this small move still counts as
    // a tap. A press by name may be followed by one at a point, since the release in between
    // leaves the finger up. A tap presses and lifts by itself, so a release after it finds no
    // finger down.
    const Case cases[] = {
        {"press-at 540 1170\ndrag 10 0\nrelease-at 550 1170\nexpect-text \"Taps: 1\"\n", 0, ""},
        {"press TapButton\nrelease TapButton\npress-at 540 1170\nrelease-at 540 1170\n", 0, ""},
        {"drag 10 0\n", 2, "line 1: drag: no finger is down (press or press-at first)"},
        {"release-at 540 1170\n", 2, "line 1: release-at: no finger is down"},
        {"tap TapButton\nrelease TapButton\n", 2, "line 2: release: no finger is down"},
        {"press-at 540 1170\npress-at 540 1170\n", 2,
         "line 2: press-at: a finger is already down (release it first)"},
        {"press TapButton\ntap TapButton\n", 2, "line 2: tap: a finger is already down"},
        {"press-at 540 1170\nrelease-at 540 1170\ndrag 5 5\n", 2, "line 3: drag: no finger"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.source);
        EXPECT_EQ(o.code, c.code) << c.source << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.source << o.err;
        Reset();
    }
}

// Patterns that once overflowed the stack, ran for minutes or overflowed an integer in the
// matcher, over a 20,001-character text on the screen: each ends with its exit code.
TEST_F(RunnerTest, NoPatternCrashesOrHangsOverALongText) {
    // Passed to Run as afterLaunch, because the Counter node exists only once the scene is loaded.
    // The ASSERT leaves just this lambda when it fails; the script would still be played, over the
    // short text.
    const auto longText = [] {
        engine::Node* counter = engine::Engine::Get().activeScene().Find("Canvas/Counter");
        ASSERT_TRUE(counter);
        counter->GetComponent<engine::Text>()->setText(std::string(20000, '1') + "3");
    };
    struct Case {
        const char* source;
        int code;
        const char* message;
    };
    // The text is 20,000 times '1' and then '3'. The first pattern can match it whole, while the
    // second and fourth want a '4' or a '2' that never comes, which tempts a backtracking matcher
    // to try every split. The third matches the empty string at the end. The last two are refused
    // as patterns, so they exit with 2 and not with 1; a back-reference such as \1 counts as one
    // of these.
    const Case cases[] = {
        {"expect-text-match (1|2)*3$\n", 0, ""},
        {"expect-text-match ^(1|2)*4\n", 1, "line 1: expect-text-match: no visible text matches"},
        {"expect-text-match ((((((((((a*)*)*)*)*)*)*)*)*)*)*$\n", 0, ""},
        {"expect-text-match ^((((((((((1*)*)*)*)*)*)*)*)*)*)*2\n", 1, "no visible text matches"},
        {"expect-text-match \\c\\\\88888888888888888888\n", 2,
         "line 1: expect-text-match '\\c\\\\88888888888888888888' is not a regular expression"},
        {"expect-text-match (a)\\1\n", 2, "is not a regular expression"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.source, "Sandbox", longText);
        // The message of a failed match can quote the long text, so the test's own output is cut
        // to 300 characters.
        EXPECT_EQ(o.code, c.code) << c.source << o.err.substr(0, 300);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.source << o.err.substr(0, 300);
        Reset();
    }
}

TEST_F(RunnerTest, RecordsAreFoundByKindOrByTheirText) {
    // Added after launch, since launching a host clears the records. One toast can then be told
    // from the other only by its text.
    const auto twoToasts = [] {
        platform::android::Records::Get().Add({"toast", {{"text", "已保存"}}});
        platform::android::Records::Get().Add({"toast", {{"text", "已删除"}}});
    };
    // The trailing number differs by command: for expect-record it is how many must match, for
    // wait-for-record the longest wait in seconds. The wait here ends on a toast that is already
    // present.
    EXPECT_EQ(Run("expect-record toast 2\nexpect-record 已保存 1\nwait-for-record toast 1\n",
                  "Sandbox", twoToasts)
                  .code,
              0);
    Outcome o = Run("expect-no-record 已删除\n", "Sandbox", twoToasts);
    EXPECT_EQ(o.code, hosts::Runner::kExpectationFailed);
    // One match, not two, although the run before added the same toasts and no Reset came between:
    // the second launch began without them.
    EXPECT_NE(o.err.find("line 1: expect-no-record: 1 records match '已删除'"), std::string::npos)
        << o.err;
}

TEST_F(RunnerTest, WaitForPrefEndsWhenTheKeyIsStored) {
    // Starting from Splash, the script agrees on the Start scene, and that tap is what leads to
    // the key being stored within the 1 s allowed.
    EXPECT_EQ(
        Run("wait-for-scene Start 2\ntap AgreeButton\nwait-for-pref SHOW_PRIVACY 1\n", "Splash")
            .code,
        0);
    // Without this the key stored by the first run would still be in the data folder and the
    // second wait would end at once.
    Reset();
    Outcome o = Run("wait-for-pref SHOW_PRIVACY 0.5\n");
    EXPECT_EQ(o.code, hosts::Runner::kExpectationFailed);
    EXPECT_NE(o.err.find("expected the preference 'SHOW_PRIVACY' within 0.5 s"), std::string::npos)
        << o.err;
}

TEST_F(RunnerTest, CoveredTextsAreMarkedInTheTranscriptAndTheDump) {
    hosts::ScriptError error{};
    // Built by hand because Run keeps the transcript off. The counter is raised to 1 before the
    // panel covers it, so the covered text can be told from its initial "Taps: 0".
    auto script = hosts::Script::Parse("tap TapButton\ntap CoverButton\ndump\n", error);
    ASSERT_TRUE(script);
    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Sandbox";
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, true);
    ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str();
    EXPECT_NE(out.str().find("~ (covered) Taps: 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("   | Covered"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("s [info] [Sandbox] tapped"), std::string::npos) << out.str();
    // The dump goes to the same stream as the transcript, so both are searched in one string; here
    // the covered state is a JSON field instead of the "~ (covered)" mark.
    EXPECT_NE(out.str().find("{\"node\":\"Canvas/Counter\",\"text\":\"Taps: 1\",\"covered\":true}"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"device\":{\"screen.width\":1080"), std::string::npos);
    EXPECT_NE(
        out.str().find(
            "{\"node\":\"Canvas/CoverPanel\",\"active\":true,\"rect\":[0.0,0.0,1080.0,2340.0]"),
        std::string::npos);
}

TEST_F(RunnerTest, LongWaitsShowProgressInTheTranscript) {
    hosts::ScriptError error{};
    // The wait has to outlast the 600 s of silence after which the runner reports: with the last
    // output at about 1 s, the note comes at about 601 s, well before 700. These are seconds of
    // app time, played frame by frame.
    auto script = hosts::Script::Parse("wait 700\n", error);
    ASSERT_TRUE(script);
    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Sandbox";
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, true);
    ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk);
    // The echo of the line is the last output, at about 1 s.
    EXPECT_NE(out.str().find("-- still running at 601."), std::string::npos) << out.str();
}

TEST_F(RunnerTest, InputWhileThePhoneIsPausedIsAScriptError) {
    for (const char* line : {"tap TapButton", "tap-at 540 1170", "press TapButton",
                             "release TapButton", "key back", "type TapButton x"}) {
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
    // In each row the tap on OKButton and two frames bring the app to just after the switch. The
    // second row shows that a pause there still refuses input, the third that after a resume the
    // same tap works and the app goes on to open ToolsPanel.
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
    for (const Case& c : kCases) {
        std::filesystem::remove_all(data_.path());
        std::filesystem::create_directories(data_.path());
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before Run launches a host on the folder.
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
    // Two one-way channels: through locked the child reports that it has tried the lock, through
    // done the parent tells it to end.
    int locked[2], done[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The holder must be a real second process, because the refusal is expected to name another
    // process id.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other run: holds the folder until told to end.
        engine::DataFolderLock lock(data_.path());
        // The child reports its result as a byte, since a gtest failure recorded in its copy of
        // the process would never reach the parent.
        char byte = lock.held() ? '1' : '0';
        (void)!::write(locked[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has tried the lock; without this wait the host below could be
    // launched first and take the folder itself.
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');

    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Sandbox";
    std::string message;
    // If the constructor does not throw, message stays empty and the check below fails.
    try {
        hosts::AppHost host(options);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("the data folder " + data_.path().string() +
                           " is in use by another run (process " + std::to_string(other) + ")"),
              std::string::npos)
        << message;

    (void)!::write(done[1], "x", 1);
    int status = 0;
    // Waiting for the child comes before the last Run: it leaves through _exit, which runs no
    // destructors, so the folder is freed by the end of the process itself.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    for (int fd : {locked[0], locked[1], done[0], done[1]}) ::close(fd);
    EXPECT_EQ(Run("expect-text \"Taps: 0\"\n").code, hosts::Runner::kOk) << "free once it ended";
}

// A recorded path that is neither a file nor an asset is named as missing, with no warning
// about asset names the user never gave.
TEST_F(RunnerTest, AMissingPathIsNamedAsMissing) {
    // An absolute path, one that climbs out of the current folder and one shaped like an asset
    // name must all end in the same message.
    for (const char* line : {"play /no/such/walk.txt", "shake ../no-such-walk.txt",
                             "play trajectories/no-such-walk.txt"}) {
        Outcome o = Run(std::string(line) + "\n");
        EXPECT_EQ(o.code, hosts::Runner::kScriptError) << line;
        // Everything after the first space, that is the path exactly as the script gave it.
        const std::string name = std::string(line).substr(std::string(line).find(' ') + 1);
        EXPECT_NE(o.err.find(name + ": no such file or asset"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("Refused asset name"), std::string::npos) << o.err;
        Reset();
    }
    // Empties the log so that the loop at the end looks only at lines written while this host was
    // being opened.
    engine::Log::Clear();
    hosts::HostOptions options;
    options.dataDir = data_.path() / "host";
    options.world = "/no/such/room.json";
    try {
        hosts::AppHost host(options);
        ADD_FAILURE() << "a missing world opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no world file or asset '/no/such/room.json'"),
                  std::string::npos)
            << e.what();
    }
    for (const auto& entry : engine::Log::Entries())
        EXPECT_EQ(entry.text.find("Refused asset name"), std::string::npos) << entry.text;
}

// The file starts at time 10 and at position (0, 0, 1), yet only the change from its first line
// matters: 1 s and one metre, laid onto the pose the path is anchored to.
TEST_F(RunnerTest, APlayedPathMovesThePhoneFromItsAnchorAndABadOneNamesItsLine) {
    const std::filesystem::path path = data_.path() / "walk.txt";
    // One metre along the view in 1 s, looking level to the north.
    std::ofstream(path) << "# walk\n10 0 0 1 -0.70710678 0 0 0.70710678\n"
                           "11 0 1 1 -0.70710678 0 0 0.70710678\n";
    Outcome ok = Run("play " + path.string() + " 1 1.5 0\nwait 0.5\nexpect-scene Sandbox\n");
    EXPECT_EQ(ok.code, hosts::Runner::kOk) << ok.err;

    {
        hosts::HostOptions options;
        // A folder of its own for this host; walk.txt stays in the parent folder and must not be
        // removed before both uses are over.
        options.dataDir = data_.path() / "host";
        options.firstScene = "Sandbox";
        options.play = path.string();
        hosts::AppHost host(options);
        // Anchored on the room's phone start (0, 1.5, -2), which looks 16.7° down: halfway
        // through, half a metre along that view; at the end a metre, where it stops.
        for (int i = 0; i < 30; ++i) host.Step();
        // Thirty steps are half a second at 60 frames a second: 0.5 m × cos 16.7° = 0.47891 m
        // forward from z = -2.
        EXPECT_NEAR(host.cameraPosition().z, -2.0f + 0.47891f, 1e-3f);
        for (int i = 0; i < 60; ++i) host.Step();
        // Ninety steps are 1.5 s, past the end of the 1 s path, so the camera rests at the full
        // metre: sin 16.7° = 0.28735 m down and cos 16.7° = 0.95782 m forward.
        EXPECT_NEAR(host.cameraPosition().y, 1.5f - 0.28735f, 1e-3f);
        EXPECT_NEAR(host.cameraPosition().z, -2.0f + 0.95782f, 1e-3f);
    }

    // Opening the file again replaces its content. The second line has 3 numbers, and the error
    // must give the line in the path file, not the one in the script.
    std::ofstream(path) << "10 0 0 1 0 0 0 1\n11 0 1\n";
    Outcome bad = Run("play " + path.string() + "\n");
    EXPECT_EQ(bad.code, hosts::Runner::kScriptError);
    EXPECT_NE(bad.err.find(path.string() + ":2: expected 8 numbers"), std::string::npos) << bad.err;
}

TEST_F(RunnerTest, RepeatedLogLinesAreFoldedInTheTranscriptButStillLogged) {
    // The AR scene logs its reticle's distance every frame while nothing moves; a tap in
    // turn of the phone in between starts a run of another distance.
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse("wait 1\naim 0 0.75 0.5\nwait 1\n", error);
    ASSERT_TRUE(script);
    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Main";
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, true);
    // Taken once the host is up, so the difference at the end covers only the lines logged while
    // the script plays.
    const long long before = engine::Log::Count();
    ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str();

    std::istringstream lines(out.str());
    int shown = 0, folds = 0;
    long long folded = 0;
    std::string previous;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line, previous) << "a line repeated in a row:\n" << out.str();
        previous = line;
        if (line.find("] Dis = ") != std::string::npos) ++shown;
        if (const auto at = line.find("(the line above "); at != std::string::npos) {
            ++folds;
            // The text searched for is 16 characters long, so the number starts right behind it;
            // stoll stops at the first character that is not a digit.
            folded += std::stoll(line.substr(at + 16));
        }
    }
    EXPECT_GE(folds, 1) << out.str();
    // Each wait of 1 s is about 60 frames with one log line each, so more than 30 folded lines are
    // expected even if the distance changes now and then.
    EXPECT_GT(folded, 30) << "about a second of frames in one run";
    EXPECT_LT(shown, 20) << out.str();
    // The log itself keeps every line.
    EXPECT_GT(engine::Log::Count() - before, folded);
}

TEST_F(RunnerTest, TheLineBeingPlayedIsKnownFromEachFrame) {
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse("wait 0.05\n# a note\ntap TapButton\nwait 0.05\n", error);
    ASSERT_TRUE(script);
    hosts::HostOptions options;
    options.dataDir = data_.path();
    options.firstScene = "Sandbox";
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, false);
    std::vector<std::string> lines;
    // The hook runs on each frame and notes the current line only when it changes, so the several
    // frames of "wait 0.05" leave one entry. The tap shows up as well because it is played over at
    // least one frame.
    runner.SetFrameHook([&] {
        if (lines.empty() || lines.back() != runner.CurrentLine())
            lines.push_back(runner.CurrentLine());
        return true;
    });
    ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str();
    EXPECT_EQ(lines, (std::vector<std::string>{"line 1: wait 0.05", "line 3: tap TapButton",
                                               "line 4: wait 0.05"}));
    // Once Run has returned no line is being played, and the name is empty again.
    EXPECT_EQ(runner.CurrentLine(), "");
}
