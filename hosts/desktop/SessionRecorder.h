#pragma once
// SessionRecorder: what the user does in the window, written as a scenario script that the
// headless runner replays to the same screens. Every window frame is one script frame:
// the actions of a frame are written at its end, idle frames as `frames N`. Touches are
// written at their screen pixel (`tap-at`, `press-at`, `release-at`), which replays
// exactly where a node's centre would not. The whole session is kept from launch, in
// memory, so that it can be saved at any moment: the script then runs from the launch to
// that moment. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hosts::desktop {

class SessionRecorder {
public:
    SessionRecorder();

    // The session from launch to now as a script, what is still held back included; the
    // recording goes on unchanged.
    std::string Script() const;
    // Writes Script() to `file`; false with `error` set when it cannot be written.
    bool Save(const std::string& file, std::string& error) const;

    void Pose(const engine::Vector3& position, float pitch, float yaw, float roll);
    void FingerDown(const engine::Vector2& at);
    void FingerUp(const engine::Vector2& at);
    // The finger that is down moved by `delta` screen pixels.
    void Drag(const engine::Vector2& delta);
    void Back();
    void Pause();
    void Resume();
    // One `device KEY=VALUE` setting as the side panel applied it.
    void Device(const std::string& setting);
    // The window ran one frame.
    void EndFrame();

private:
    // A line of the script and the frames it runs when replayed.
    struct Line {
        std::string text;
        int frames;
        std::optional<engine::Vector2> press;  // where a finger went down
    };
    void Add(std::string text, int frames, std::optional<engine::Vector2> press = {});
    // Writes this frame's actions; returns the frames replay runs for them.
    int WriteFrame();
    void Idle();
    void WriteHeld();
    void WriteIdle();
    void Write(const std::string& text);
    // Writes out everything held back, as at the end of a session.
    void Finish();

    std::string text_;                     // the script so far
    std::vector<Line> frame_;              // this frame's actions
    std::optional<engine::Vector2> held_;  // a press-at not yet written: may become a tap-at
    int idle_ = 0;                         // frames without actions since the last line
    int debt_ = 0;  // frames replay spent beyond the window's (several actions in one frame)
};

}  // namespace hosts::desktop
