#pragma once
// Runner: runs a scenario Script against an AppHost, frame by frame on game time.
// Exit codes: 0 every line ran and every expectation held; 1 an expectation failed;
// 2 the script is wrong (bad line, unknown command, missing node, bad device key).

#include <iosfwd>
#include <string>

#include "engine/ui/EventSystem.h"
#include "hosts/headless/AppHost.h"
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
    int Run(const Script& script);

private:
    struct Failure {
        int code;
        std::string message;
    };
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
    void Frames(int count);
    void Seconds(double seconds);
    // A node by path from a scene root ("Canvas/Menu/Add") or by name anywhere, the
    // active one first; null when there is none.
    engine::Node* FindNode(const std::string& target) const;
    void Transcribe();

    AppHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    bool transcript_;
    std::string lastScene_;
    std::string lastTexts_;
};

}  // namespace hosts
