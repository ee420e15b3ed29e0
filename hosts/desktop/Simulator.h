#pragma once
// Simulator: the app in a window with the phone in the user's hands: the phone screen
// scaled to the window's height, the side panel beside it, keyboard and mouse mapped to
// the phone (PhoneControls). One app frame of 1/60 s of game time per window frame.
// Main thread; one simulator per process.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "hosts/common/AppHost.h"
#include "hosts/desktop/FrameStats.h"
#include "hosts/desktop/PhoneControls.h"
#include "hosts/desktop/PhoneView.h"
#include "hosts/picture/PhonePicture.h"

namespace hosts::desktop {

class ImGuiLayer;
class Viewpoints;
class PhoneScreen;
class SidePanel;
class Window;

// A scenario the window plays. The program hands one in, so the window knows no runner.
class WindowScript {
public:
    virtual ~WindowScript() = default;
    // Runs the script to its end, calling `afterFrame` after each app frame; false from it
    // cuts the run short. Returns the run's exit code, 0 when it passed.
    virtual int Run(std::function<bool()> afterFrame) = 0;
    // The frames' draw list while the script takes screenshots, else null.
    virtual const engine::DrawList* pictureList() const = 0;
    // The script line being played, for the panel; empty when not known.
    virtual std::string currentLine() const { return {}; }
};

struct WindowOptions {
    int width = 1280;
    int height = 860;
    std::filesystem::path screenshotDir = ".";  // where the screenshot key saves
    // Where Record writes the session; the window also writes it there when it closes
    // (--record). Empty: the panel's default, and nothing written at the close.
    std::string recordFile;
};

class Simulator {
public:
    // Opens the window first, then starts the app. Throws WindowUnavailable when no window
    // opens (the caller may run headless instead), std::runtime_error when the app cannot
    // start (a bad device setting, scene or folder).
    Simulator(const HostOptions& host, const WindowOptions& window);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Runs at 60 frames a second until the window closes or the app ends. Returns 0.
    int Run();
    // Plays `script` in the window on game time, `speed` times faster than real time.
    // Returns the script's exit code; a script cut short by closing the window counts as
    // run. Run() then hands the phone to the user.
    int Play(WindowScript& script, double speed);

    // One frame without pacing: the window's events, the phone's movement, the app's
    // frame, the picture. False once the window was closed or the app has ended.
    bool Frame();

    // Ends the app and starts it again on the same data folder with the phone's settings as
    // they are now (keys that take effect at the next launch included), as the panel's
    // Relaunch does; the phone stays where it is held, and the session kept for Record
    // starts again at this launch. False with `error` set when the app does not start with
    // them; it is then started as it was first launched.
    bool Relaunch(std::string& error) { return Relaunch(error, /*keepPose=*/true); }
    // The phone carried into another room: `world` (a file, or an asset name as --world
    // takes it) becomes what the camera sees, and the app starts again there, on the same
    // data folder and settings, the phone at the world's start and its viewpoints those of
    // that world. The app's AR session holds the old room's planes for its whole life, so
    // a new session on the new room is a new launch. A world that does not load changes
    // nothing; false with `error` saying why.
    bool ChangeWorld(const std::string& world, std::string& error);

    // Draws the window's picture afresh and saves it as a PNG; false with `error` set.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // Saves the phone screen as it shows now at the device's resolution, the pixels a
    // script's `screenshot` saves; false with `error` set.
    bool SavePhoneScreenshot(const std::filesystem::path& file, std::string& error);
    // Where the screenshot keys saved last.
    const std::optional<std::filesystem::path>& lastScreenshot() const { return lastScreenshot_; }

    // The user closed the window.
    bool closed() const { return closed_; }
    AppHost& host() { return *host_; }
    SidePanel& panel() { return *panel_; }
    PhoneControls& controls() { return *controls_; }
    Viewpoints& viewpoints() { return *viewpoints_; }
    // What the phone screen showed in the last frame.
    const engine::DrawList& drawList() const;
    PhoneView view() const;
    const FrameStats& stats() const { return stats_; }

private:
    // Handles pending events; `live` lets them move the phone and touch the screen.
    void PumpEvents(bool live);
    void MakeWindowCurrent();
    // Paint, then a screenshot the user asked for, then present.
    void Draw();
    void Paint();
    bool WritePng(const std::filesystem::path& file, std::string& error);
    // The phone screen's draw list the window shows.
    const engine::DrawList& shownList() const;
    void Serve(const PhoneControls::Requests& requests);
    bool Relaunch(std::string& error, bool keepPose);

    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<AppHost> host_;
    std::unique_ptr<PhoneScreen> screen_;
    std::unique_ptr<SidePanel> panel_;
    const WindowScript* playing_ = nullptr;  // the script in play, whose pictures list the frames
    std::unique_ptr<PhoneControls> controls_;
    std::unique_ptr<Viewpoints> viewpoints_;
    HostOptions hostOptions_;  // as launched: a relaunch keeps all but the phone's settings
    FrameStats stats_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    bool closed_ = false;
    bool screenshotPending_ = false;
    bool windowScreenshotPending_ = false;
    std::unique_ptr<PhonePicture> phoneShot_;  // made at the first phone screenshot
    std::optional<std::filesystem::path> lastScreenshot_;
};

}  // namespace hosts::desktop
