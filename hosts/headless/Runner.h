#pragma once
// Runner: runs a scenario Script against an AppHost, frame by frame on game time.
// Exit codes: 0 every line ran and every expectation held; 1 an expectation failed;
// 2 the script is wrong (bad line, unknown command, missing node, bad device key);
// 130 the run was interrupted (RequestStop, e.g. from a Ctrl-C handler).
//
// Every command is one row of the CommandTable (name, shape of its arguments, kind, help
// text) and one binding here of its name to the member function that runs it. A new
// command is a new row, a new binding and a new handler.

#include <atomic>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/CommandTable.h"
#include "hosts/headless/ContactSheet.h"
#include "hosts/headless/Pictures.h"
#include "hosts/headless/Script.h"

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
    using Handler = Failure (Runner::*)(const Command&);
    struct Binding {
        const char* name;
        Handler run;
    };
    // Every command's handler, by the command's name.
    static std::span<const Binding> Bindings();
    // What does not fit between `rows` and `bindings`: a row that runs with no binding or
    // more than one, a binding with no row or bound to a row the parser resolves. Empty
    // when each runnable row has exactly one handler.
    static std::string CheckBindings(std::span<const CommandRow> rows,
                                     std::span<const Binding> bindings);

    // With `transcript`, every change of scene and of the visible texts, and every log
    // line, is printed to `out` as it happens, so a reader can follow the screens; a log
    // line repeated in a row is printed once, followed by how many times it came.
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
    // --- Handlers, one per command; each returns {kOk, ""} on success ---
    Failure Frames(const Command& cmd);
    Failure Wait(const Command& cmd);
    Failure WaitForScene(const Command& cmd);
    Failure WaitForText(const Command& cmd);
    Failure WaitForLog(const Command& cmd);
    Failure WaitForPref(const Command& cmd);
    Failure WaitForRecord(const Command& cmd);
    Failure Tap(const Command& cmd);
    Failure TapAt(const Command& cmd);
    Failure PressAt(const Command& cmd);
    Failure Drag(const Command& cmd);
    Failure ReleaseAt(const Command& cmd);
    // A finger at the screen pixel the command names: down, up, or both, a frame each.
    Failure PixelTouch(const Command& cmd, bool down, bool up);
    Failure Press(const Command& cmd);
    Failure Release(const Command& cmd);
    Failure Type(const Command& cmd);
    Failure Key(const Command& cmd);
    Failure Pose(const Command& cmd);
    Failure Aim(const Command& cmd);
    Failure Play(const Command& cmd);
    Failure Shake(const Command& cmd);
    Failure Device(const Command& cmd);
    Failure PauseApp(const Command& cmd);
    Failure ResumeApp(const Command& cmd);
    Failure Dump(const Command& cmd);
    Failure Print(const Command& cmd);
    Failure Screenshot(const Command& cmd);
    Failure ShowPlanes(const Command& cmd);
    Failure Map(const Command& cmd);
    Failure WebScroll(const Command& cmd);
    Failure Repeat(const Command& cmd);
    Failure End(const Command& cmd);
    Failure ExpectText(const Command& cmd);
    Failure ExpectTextContains(const Command& cmd);
    Failure ExpectTextMatch(const Command& cmd);
    Failure ExpectNoText(const Command& cmd);
    Failure ExpectNodeText(const Command& cmd);
    Failure ExpectNumber(const Command& cmd);
    Failure ExpectColor(const Command& cmd);
    Failure ExpectLog(const Command& cmd);
    Failure ExpectNoLog(const Command& cmd);
    Failure ExpectScene(const Command& cmd);
    Failure ExpectPref(const Command& cmd);
    Failure ExpectNoPref(const Command& cmd);
    Failure ExpectDevice(const Command& cmd);
    Failure ExpectActive(const Command& cmd);
    Failure ExpectInactive(const Command& cmd);
    Failure ExpectRecord(const Command& cmd);
    Failure ExpectNoRecord(const Command& cmd);
    Failure ExpectQuit(const Command& cmd);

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
    // A node by path from a scene root ("Canvas/Menu/Add") or by name anywhere, the
    // active one first; null when there is none.
    engine::Node* FindNode(const std::string& target) const;
    int RunCommands(const Script& script);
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

    // The handler of each row of the CommandTable, by its index; null for `include`.
    static const std::vector<Handler>& HandlersByRow();

    static const Binding kBindings[];
    static std::atomic<bool> stopRequested_;
};

}  // namespace hosts
