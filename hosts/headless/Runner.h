#pragma once
// Runner: runs a scenario Script against an AppHost, frame by frame on game time.
// Exit codes: 0 every line ran and every expectation held; 1 an expectation failed;
// 2 the script is wrong (bad line, unknown command, missing node, bad device key).

#include <functional>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/ContactSheet.h"
#include "hosts/headless/Pictures.h"
#include "hosts/headless/Script.h"

namespace hosts {

class Runner {
public:
    static constexpr int kOk = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;

    // With `transcript`, every change of scene and of the visible texts is printed to
    // `out` as it happens, so a reader can follow the screens.
    Runner(AppHost& host, std::ostream& out, std::ostream& err, bool transcript);
    ~Runner();
    // Saves each screen change that the transcript shows as `dir`/NNNN-<scene>.png (the
    // transcript names the file) and, when the run ends, `dir`/index.html beside them.
    // The folder is made if missing; false with `error` set when it cannot be.
    bool SetScreenshots(const std::filesystem::path& dir, std::string& error);
    int Run(const Script& script);

    // Called after every frame the script runs; returning false ends the script there,
    // as run. A window host draws and paces in it, and stops when its window closes.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }
    // The pictures of a run that takes screenshots (they list each frame), or null.
    const Pictures* pictures() const { return pictures_.get(); }

private:
    struct Failure {
        int code;
        std::string message;
    };
    int RunCommands(const Script& script);
    // Each returns an empty message on success.
    Failure Execute(const Command& cmd);
    Failure Tap(const Command& cmd, bool down, bool up);
    // Whether the touch the engine delivered met the node at `path` (or a part of it).
    Failure Landed(const Command& cmd, const std::string& path,
                   const engine::EventSystem::Delivery& delivery) const;
    Failure Type(const Command& cmd);
    Failure Pose(const Command& cmd);
    Failure Expect(const Command& cmd);
    Failure WaitFor(const Command& cmd);
    Failure Screenshot(const Command& cmd);
    void Frames(int count);
    void Seconds(double seconds);
    // A node by path from a scene root ("Canvas/Menu/Add") or by name anywhere, the
    // active one first; null when there is none.
    engine::Node* FindNode(const std::string& target) const;
    void Transcribe();
    // A transcript line: printed with the transcript on, kept for the contact sheet.
    void Say(const std::string& line);
    // The next screenshot of a screen change; false when it cannot be saved.
    bool ShootScreen();

    AppHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    bool transcript_;
    std::string lastScene_;
    std::string lastTexts_;
    std::function<bool()> frameHook_;
    bool stopped_ = false;
    std::unique_ptr<Pictures> pictures_;
    std::filesystem::path shotsDir_;
    int shots_ = 0;
    ContactSheet sheet_;
    std::string shotError_;
};

}  // namespace hosts
