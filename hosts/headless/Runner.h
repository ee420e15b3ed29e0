#pragma once
// Runner: runs a scenario Script against an AppHost, frame by frame on game time.
// Exit codes: 0 every line ran and every expectation held; 1 an expectation failed;
// 2 the script is wrong (bad line, unknown command, missing node, bad device key);
// 130 the run was interrupted (RequestStop, e.g. from a Ctrl-C handler).
//
// Every command is one line of CommandList.h (name, shape of its arguments, kind, handler,
// help text), which declares its handler here and binds it to its row of the CommandTable.
// A new command is that line and its handler, in the file of its kind: RunnerActions.cpp,
// RunnerWaits.cpp, RunnerChecks.cpp or RunnerOutput.cpp.

#include <atomic>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/ContactSheet.h"
#include "hosts/headless/Pictures.h"
#include "hosts/script/CommandList.h"
#include "hosts/script/CommandTable.h"
#include "hosts/script/Script.h"

namespace hosts {

class Runner {
public:
    static constexpr int kOk = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;
    static constexpr int kInterrupted = 130;

    struct Failure {
        int code;
        std::string message;
    };

    // With `transcript`, every change of scene and of the visible texts, and every log
    // line, is printed to `out` as it happens, so a reader can follow the screens.
    Runner(AppHost& host, std::ostream& out, std::ostream& err, bool transcript);
    ~Runner();
    // Saves each screen change that the transcript shows as `dir`/NNNN-<scene>.png (the
    // transcript names the file) and, when the run ends, `dir`/index.html beside them.
    // The folder is made if missing; false with `error` set when it cannot be.
    bool SetScreenshots(const std::filesystem::path& dir, std::string& error);
    // Runs the script; pictures are drawn only when it takes screenshots or
    // SetScreenshots asked for them.
    int Run(const Script& script);

    // Called after every frame the script runs; returning false ends the script there,
    // as run. A window host draws and paces in it, and stops when its window closes.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }
    // The pictures of a run that takes screenshots (they list each frame), or null.
    const Pictures* pictures() const { return pictures_.get(); }
    // The command running now as "line N: name text" (with its file when included);
    // empty outside a run.
    std::string CurrentLine() const;
    // Safe from a signal handler: the run ends after the current frame with kInterrupted.
    static void RequestStop();

private:
    // --- Handlers, one per command (CommandList.h); each returns {kOk, ""} on success ---
#define HALVEX_DECLARE_HANDLER(name, shape, kind, handler, usage) \
    Failure handler(const Command& cmd);
#define HALVEX_NO_HANDLER(name, shape, usage)
    HALVEX_SCRIPT_COMMANDS(HALVEX_DECLARE_HANDLER, HALVEX_NO_HANDLER)
#undef HALVEX_DECLARE_HANDLER
#undef HALVEX_NO_HANDLER
    // A finger at the screen pixel the command names: down, up, or both, a frame each.
    Failure PixelTouch(const Command& cmd, bool down, bool up);
    // The map screen's words, as the user's taps on it: false with `error` set, nothing
    // changed, when the map is not open or the arguments are wrong.
    Failure MapWord(const Command& cmd);

    // --- Shared steps ---
    void StepFrames(int count);
    void StepSeconds(double seconds);
    // Runs frames until `reached` holds, at most the command's MAX seconds (default 60).
    Failure WaitUntil(const Command& cmd, const std::function<bool()>& reached,
                      const std::string& what);
    Failure Touch(const Command& cmd, bool down, bool up);
    // Whether the touch the engine delivered met the node at `path` (or a part of it).
    Failure Landed(const Command& cmd, const std::string& path,
                   const engine::EventSystem::Delivery& delivery) const;
    Failure Paused(const Command& cmd) const;
    // The script's one finger: putting it `down` needs it up, a drag or a lift needs it down.
    Failure FingerFault(const Command& cmd, bool down) const;
    // A node by path from a scene root ("Canvas/Menu/Add") or by name anywhere, the
    // active one first; null when there is none.
    engine::Node* FindNode(const std::string& target) const;
    int RunCommands(const Script& script);
    // Runs `cmd` by its handler.
    Failure RunCommand(const Command& cmd);
    void Transcribe();
    void TranscribeLog();
    // Closes a run of identical log lines in the transcript with its count.
    void EndRepeats();
    // A transcript line: printed with the transcript on, kept for the contact sheet.
    void Say(const std::string& line);
    // The next screenshot of a screen change; false (with shotError_ set) when it fails.
    bool ShootScreen();

    AppHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    bool transcript_;
    std::string lastScene_;
    std::string lastTexts_;
    std::function<bool()> frameHook_;
    bool stopped_ = false;
    bool fingerDown_ = false;
    long long loggedLines_ = 0;
    struct Repeats {
        engine::LogLevel level = engine::LogLevel::Info;
        std::string text;
        long long count = 0;  // 0: no line yet
        std::string lastAt;
    } repeats_;
    double lastOutputTime_ = 0;
    // The running script's loop state: the next command and, per open repeat, the
    // passes still to go.
    std::size_t next_ = 0;
    const Command* current_ = nullptr;
    std::vector<long long> passesLeft_;
    std::unique_ptr<Pictures> pictures_;
    std::optional<bool> showPlanes_;  // set by show-planes; else as the host was launched
    std::filesystem::path shotsDir_;
    int shots_ = 0;
    ContactSheet sheet_;
    std::string shotError_;

    static std::atomic<bool> stopRequested_;
};

}  // namespace hosts
