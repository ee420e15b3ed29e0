#include "hosts/desktop/Simulator.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "gfx/Picture.h"
#include "hosts/desktop/ImGuiLayer.h"
#include "hosts/desktop/PhoneScreen.h"
#include "hosts/desktop/SidePanel.h"
#include "hosts/desktop/Viewpoints.h"
#include "hosts/desktop/Window.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/DeviceState.h"

namespace hosts::desktop {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The first free halvex-NNNN.png in `dir`.
std::filesystem::path NextScreenshot(const std::filesystem::path& dir) {
    // Gaps are filled: with 0001 and 0003 on disk, n stops at 2. %04d is a minimum width, so
    // number 10000 simply gets a fifth digit.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "halvex-%04d.png", n);
        std::filesystem::path file = dir / name;
        if (!std::filesystem::exists(file)) return file;
    }
}

constexpr float kWheelPixels = 120;  // screen pixels a wheel notch scrolls

// The window runs in real time, so the app's sounds are played.
HostOptions WithSound(HostOptions options) {
    options.sound = true;
    return options;
}

}  // namespace

Simulator::Simulator(const HostOptions& host, const WindowOptions& window)
    : options_(window),
      window_(std::make_unique<Window>("Halvex", window.width, window.height)),
      imgui_(std::make_unique<ImGuiLayer>(*window_)),
      host_(std::make_unique<AppHost>(WithSound(host))),
      screen_(std::make_unique<PhoneScreen>(*host_)),
      panel_(std::make_unique<SidePanel>(*host_)),
      controls_(std::make_unique<PhoneControls>(*host_)),
      viewpoints_(std::make_unique<Viewpoints>(
          host_->dataDir() / "viewpoints.json",
          host.world.empty() ? std::string(platform::ar::VirtualWorld::kDefaultAsset)
                             : host.world)),
      hostOptions_(host) {
    panel_->SetPhone(controls_.get(), viewpoints_.get());
    if (!window.recordFile.empty()) panel_->SaveSession(window.recordFile);
    controls_->SetRecorder(&panel_->recorder());
    panel_->device().SetRecorder(&panel_->recorder());
}

Simulator::~Simulator() {
    // The renderer's GL objects go while the window's context is current, the app after.
    MakeWindowCurrent();
    if (!options_.recordFile.empty()) panel_->SaveSession(options_.recordFile);
    panel_.reset();
    SDL_GL_MakeCurrent(window_->sdl(), nullptr);
    phoneShot_.reset();
    MakeWindowCurrent();
    screen_.reset();
    host_.reset();
}

PhoneView Simulator::view() const {
    int width = 0;
    int height = 0;
    window_->Size(width, height);
    const auto [screenWidth, screenHeight] =
        host_->device().Read([](const platform::device::DeviceValues& v) {
            return std::pair{v.screenWidth, v.screenHeight};
        });
    return PhoneView::Fit(width, height, panel_->width(width), screenWidth, screenHeight);
}

const engine::DrawList& Simulator::drawList() const {
    return screen_->drawList();
}

// --- Running ---

int Simulator::Run() {
    const Seconds period(AppHost::kFrameSeconds);
    auto due = Clock::now();
    while (Frame()) {
        // The schedule is absolute, so small sleep errors do not add up. With a period of 16.7 ms,
        // a frame that took 10 ms sleeps about 6.7 ms; one that took 40 ms does not sleep, and the
        // next is due 16.7 ms after it.
        due += std::chrono::duration_cast<Clock::duration>(period);
        const auto now = Clock::now();
        // A frame that ran long moves the schedule rather than rushing to catch up.
        if (due < now) due = now;
        std::this_thread::sleep_until(due);
    }
    return 0;
}

bool Simulator::Frame() {
    const auto start = Clock::now();
    if (lastFrame_)
        stats_.Add(std::chrono::duration<double, std::milli>(start - *lastFrame_).count());
    lastFrame_ = start;

    PumpEvents(true);
    if (closed_ || host_->quit()) return false;
    controls_->Apply(AppHost::kFrameSeconds);
    host_->Step();
    panel_->recorder().EndFrame();
    // A pause or resume comes after the frame that delivered this frame's input, and is
    // recorded after it, so the replay pauses between the same frames.
    Serve(controls_->TakeRequests());
    stats_.appMs = MsSince(start);

    const auto drawStart = Clock::now();
    Draw();
    stats_.drawMs = MsSince(drawStart);
    if (panel_->TakeRelaunch()) {
        std::string error;
        if (!Relaunch(error)) engine::Log::Warning("[Simulator] relaunch: " + error);
    }
    if (const std::optional<std::string> world = panel_->TakeWorld()) {
        std::string error;
        if (!ChangeWorld(*world, error)) panel_->SetStatus("world " + *world + ": " + error);
    }
    return !closed_ && !host_->quit();
}

int Simulator::Play(WindowScript& script, double speed) {
    controls_->ReleaseAll();
    Replay& replay = panel_->replay();
    replay.Begin(speed);
    panel_->SetStatus("playing the script (Space holds it)");
    playing_ = &script;
    auto due = Clock::now();
    auto lastDraw = due - std::chrono::seconds(1);
    auto lastFrame = due;
    // Faster than real time, only the frames that a 60 Hz screen would show are drawn.
    const Seconds drawEvery(AppHost::kFrameSeconds * 0.9);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(Seconds(AppHost::kFrameSeconds));
    const int code = script.Run([&] {
        stats_.Add(MsSince(lastFrame));
        lastFrame = Clock::now();
        replay.SetLine(script.currentLine());
        PumpEvents(false);
        if (Clock::now() - lastDraw >= drawEvery) {
            const auto drawStart = Clock::now();
            Draw();
            stats_.drawMs = MsSince(drawStart);
            lastDraw = Clock::now();
        }
        // Held, the window and the panel go on while the app stands still, until a step
        // lets one frame through or the user goes on.
        while (replay.held() && !closed_ && !replay.TakeStep()) {
            std::this_thread::sleep_for(period);
            PumpEvents(false);
            Draw();
            replay.CountHeldFrame();
            lastDraw = due = Clock::now();
        }
        due += std::chrono::duration_cast<Clock::duration>(
            Seconds(AppHost::kFrameSeconds / replay.speed()));
        std::this_thread::sleep_until(due);
        return !closed_;
    });
    replay.End();
    playing_ = nullptr;
    screen_->Attach();
    panel_->SetStatus(code == 0 ? "the script ran to its end; the phone is yours"
                                : "the script failed (see the terminal); the phone is yours");
    return code;
}

bool Simulator::ChangeWorld(const std::string& world, std::string& error) {
    if (!AppHost::LoadWorld(world, error)) return false;
    hostOptions_.world = world;
    viewpoints_ = std::make_unique<Viewpoints>(host_->dataDir() / "viewpoints.json", world);
    return Relaunch(error, /*keepPose=*/false);
}

bool Simulator::Relaunch(std::string& error, bool keepPose) {
    HostOptions options = hostOptions_;
    options.dataDir = host_->dataDir();
    options.deviceSettings = panel_->device().CurrentSettings();
    const auto [position, rotation] =
        host_->device().Read([](const platform::device::DeviceValues& v) {
            return std::pair{v.cameraPosition, v.cameraRotation};
        });
    MakeWindowCurrent();
    std::unique_ptr<SidePanel> old = std::move(panel_);
    controls_.reset();
    screen_.reset();
    phoneShot_.reset();
    host_.reset();  // lets go of the data folder before the new launch takes it
    bool started = true;
    try {
        host_ = std::make_unique<AppHost>(WithSound(options));
    } catch (const std::exception& e) {
        error = e.what();
        started = false;
        options.deviceSettings = hostOptions_.deviceSettings;
        host_ = std::make_unique<AppHost>(WithSound(options));
    }
    screen_ = std::make_unique<PhoneScreen>(*host_);
    panel_ = std::make_unique<SidePanel>(*host_);
    panel_->TakeLayoutFrom(*old);
    old.reset();
    controls_ = std::make_unique<PhoneControls>(*host_);
    controls_->SetRecorder(&panel_->recorder());
    panel_->device().SetRecorder(&panel_->recorder());
    panel_->SetPhone(controls_.get(), viewpoints_.get());
    if (keepPose) host_->SetCameraPose(position, rotation);
    panel_->SetStatus(started ? "relaunched with the phone's settings as they were"
                              : "relaunched as first launched: " + error);
    return started;
}

// --- Events ---

void Simulator::PumpEvents(bool live) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closed_ = true;
        }
        const bool panelTakes = imgui_->Process(event);
        // One replay key a pump, so that keys pressed in a row act in turn.
        if (!panelTakes && panel_->replay().Handle(event)) break;
        if (!live) continue;
        // A touch that began on the phone stays the phone's, wherever the mouse goes.
        if (panelTakes && !controls_->fingerDown()) continue;
        if (event.type == SDL_MOUSEWHEEL) {
            host_->Wheel(static_cast<float>(-event.wheel.y) * kWheelPixels);
            continue;
        }
        controls_->Handle(event, view());
    }
}

void Simulator::Serve(const PhoneControls::Requests& requests) {
    if (requests.togglePause) {
        if (host_->paused()) {
            host_->Resume();
            panel_->recorder().Resume();
            panel_->SetStatus("");
        } else {
            host_->Pause();
            panel_->recorder().Pause();
            panel_->SetStatus("the app is in the background (home button); H brings it back");
        }
    }
    if (requests.saveViewpoint > 0)
        viewpoints_->Keep(std::to_string(requests.saveViewpoint), controls_->pose());
    if (requests.recallViewpoint > 0) {
        if (const auto pose = viewpoints_->Find(std::to_string(requests.recallViewpoint))) {
            controls_->Place(*pose);
        } else {
            panel_->SetStatus("no viewpoint " + std::to_string(requests.recallViewpoint) +
                              " yet: Ctrl + " + std::to_string(requests.recallViewpoint) +
                              " keeps one");
        }
    }
    if (requests.screenshot) screenshotPending_ = true;
    if (requests.windowScreenshot) windowScreenshotPending_ = true;
    if (requests.togglePlanes) screen_->SetShowPlanes(!screen_->showPlanes());
    if (panel_->TakePlanesToggle()) screen_->SetShowPlanes(!screen_->showPlanes());
}

// --- The picture ---

void Simulator::MakeWindowCurrent() {
    // A script's screenshots draw offscreen in an EGL context of their own and leave it
    // current; the window's context can be made current only once that one is let go.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    SDL_GL_MakeCurrent(window_->sdl(), window_->context());
}

void Simulator::Draw() {
    Paint();
    if (screenshotPending_ || windowScreenshotPending_) {
        std::string error;
        const std::filesystem::path file = NextScreenshot(options_.screenshotDir);
        const bool saved =
            windowScreenshotPending_ ? WritePng(file, error) : SavePhoneScreenshot(file, error);
        screenshotPending_ = windowScreenshotPending_ = false;
        if (saved) {
            lastScreenshot_ = file;
            panel_->SetStatus("screenshot saved: " + file.string());
            engine::Log::Info("[Simulator] screenshot saved: " + file.string());
        } else {
            panel_->SetStatus(error);
            engine::Log::Warning("[Simulator] " + error);
        }
    }
    window_->Present();
    // A script's screenshots make their offscreen context current on this thread, which
    // the driver refuses while the window's is.
    if (playing_) SDL_GL_MakeCurrent(window_->sdl(), nullptr);
}

const engine::DrawList& Simulator::shownList() const {
    // While a script takes screenshots, its pictures list the frames.
    const engine::DrawList* pictures = playing_ ? playing_->pictureList() : nullptr;
    return pictures ? *pictures : screen_->drawList();
}

void Simulator::Paint() {
    int width = 0;
    int height = 0;
    window_->Size(width, height);
    const PhoneView v = view();
    MakeWindowCurrent();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.11f, 0.11f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    screen_->Draw(shownList(), v, height);
    glViewport(0, 0, width, height);

    imgui_->NewFrame();
    panel_->SetPlanesShown(screen_->showPlanes());
    const std::optional<engine::Rect> hovered = panel_->Draw(width, height, stats_);
    ImDrawList* over = ImGui::GetForegroundDrawList();
    over->AddRect(ImVec2(v.x - 1, v.y - 1), ImVec2(v.x + v.width + 1, v.y + v.height + 1),
                  IM_COL32(90, 90, 96, 255));
    if (hovered) {
        const engine::Rect r = v.ToWindow(*hovered);
        over->AddRect(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), IM_COL32(255, 210, 0, 255), 0,
                      0, 2);
    }
    imgui_->Render();
}

bool Simulator::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    // Painted anew because a swap leaves the back buffer undefined. Unlike the screenshot key's
    // path, this leaves lastScreenshot_ and the status line alone.
    Paint();
    const bool saved = WritePng(file, error);
    window_->Present();
    return saved;
}

bool Simulator::SavePhoneScreenshot(const std::filesystem::path& file, std::string& error) {
    // Drawn offscreen as a script's pictures are, so the pixels are theirs; the window's
    // context is made current again whatever happens.
    if (!phoneShot_) phoneShot_ = std::make_unique<PhonePicture>(*host_);
    // The driver makes the offscreen context current only once the window's is let go.
    SDL_GL_MakeCurrent(window_->sdl(), nullptr);
    bool saved = false;
    try {
        saved = phoneShot_->Draw(shownList()).SavePng(file, error);
    } catch (const std::runtime_error& e) {
        error = std::string("screenshot: ") + e.what();
    } catch (const std::bad_alloc&) {
        error = "cannot write '" + file.string() + "': out of memory";
    }
    MakeWindowCurrent();
    return saved;
}

bool Simulator::WritePng(const std::filesystem::path& file, std::string& error) {
    try {
        gfx::Picture picture;
        picture.rgba = window_->ReadPixels(picture.width, picture.height);
        return picture.SavePng(file, error);
    } catch (const std::bad_alloc&) {
        error = "cannot write '" + file.string() + "': out of memory";
        return false;
    }
}

}  // namespace hosts::desktop
