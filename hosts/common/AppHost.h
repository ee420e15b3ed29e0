#pragma once
// AppHost: the whole app on the simulated phone, as both hosts run it: the engine, the
// device, the Java bridge's UI thread, the prefs under the data folder, the scenes, the
// text engine (installed as the UI's measurer) and the web view's page, laid out after every
// frame, so layout and the page's scroll range are the same with or without pictures. The
// host calls Step() once a frame. Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraImage.h"
#include "platform/ar/VirtualWorld.h"
#include "shaping/TextEngine.h"

namespace engine {
class DataFolderLock;
}

namespace platform::device {
class CurrentDevice;
class DeviceState;
class SimDevice;
}  // namespace platform::device

namespace platform::android {
class AndroidRuntime;
namespace toutiao {
class AdNetwork;
}
}  // namespace platform::android

namespace platform::ar {
class CurrentWorld;
class Trajectory;
struct ArPose;
}  // namespace platform::ar

namespace hosts {

class PhoneFrame;
class PhoneOverlays;
class PhoneMotion;
class Speaker;
class WebPage;

struct HostOptions {
    std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/halvex (or ~/.local/share/halvex)
    std::filesystem::path assetsDir;  // empty: "assets" beside the executable
    std::vector<std::string> deviceSettings;  // KEY=VALUE, applied before the first frame
    std::string firstScene;                   // empty: the app's first scene
    std::string world;   // a world file, or the asset name of one; empty: the default room
    bool sound = false;  // play the app's sounds on the computer's speakers (real-time hosts)
    std::string play;    // a recorded path played from the phone start; empty: none
    bool playLoops = false;
    std::string shake;  // a recorded path whose tremor rides on scripted poses; empty: none
    std::uint64_t shakeSeed = 1;
    bool showPlanes = false;  // the simulator's view of the recognised planes, from the start
    // The seed of the app's random draws (the colour plates, the vision chart's
    // directions); none: fresh ones from the machine's entropy on every run.
    std::optional<std::uint64_t> randomSeed;
};

class AppHost {
public:
    // Sets everything up and loads the first scene; the log and the phone's records start
    // empty, as in a new process. Throws std::runtime_error with a
    // readable message for a bad device setting, an unknown scene, a bad world or a data
    // folder that another run holds (named with that run's process id).
    explicit AppHost(const HostOptions& options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Real time each frame lets pass while a web request is in flight.
    static constexpr std::chrono::milliseconds kRealTimePerFrameInFlight{1};

    // One frame of `seconds`; while paused only the phone's clock moves.
    void Step(float seconds = kFrameSeconds);
    void Pause();
    void Resume();
    bool paused() const { return engine_->paused(); }
    // True once the app asked to end (it has had its OnApplicationQuit).
    bool quit() const { return quit_; }

    // The finger on the phone screen (screen pixels, origin lower-left), between frames:
    // what the phone shows over the app (a full-screen ad, the web page) takes it first;
    // the rest the engine delivers to the app inside the next frame.
    void PointerDown(engine::Vector2 at);
    void PointerDrag(engine::Vector2 delta);
    void PointerUp(engine::Vector2 at);
    // The Android back key, between frames: the map screen the phone opened over the app
    // closes on it, as an activity on top does; otherwise the app gets it in the next frame.
    void BackKeyDown();
    void BackKeyUp();
    // The window's mouse wheel: the web page the phone shows scrolls by `pixels`, as a
    // finger's flick would; the app gets no wheel.
    void Wheel(float pixels);
    // What the phone shows over the app that would take a finger at `at` ("the splash
    // ad", "the web page"); empty where the app's UI gets it.
    std::string CoveredAt(engine::Vector2 at) const;

    // Applies KEY=VALUE to the phone; false with `error` set on a bad key or value.
    bool SetDevice(const std::string& keyValue, std::string& error);
    // The value of a phone key (device or ads.*) as SetDevice accepts it; false for an
    // unknown key.
    bool GetDevice(const std::string& key, std::string& value) const;
    // Every phone key with its value, one JSON object (the dump's "device").
    std::string DeviceJson() const;
    // The pose the script sets; a path being played ends, a tremor chosen rides on it.
    void SetCameraPose(engine::Vector3 position, engine::Quaternion rotation);
    // Where the script put the phone (without tremor), or where the path played is now.
    engine::Vector3 cameraPosition() const;
    // Plays `path` as the phone's pose from now, its first pose at `anchor` (none: the
    // world's phone start), stopping or starting over at the end.
    void Play(const platform::ar::Trajectory& path,
              const std::optional<platform::ar::ArPose>& anchor, bool loop);
    void StopPlaying();
    // A tremor taken from `path` on every scripted pose from now on; none: a steady hand.
    void Shake(const platform::ar::Trajectory* path, std::uint64_t seed);
    // A recorded path by file name, or by asset name ("trajectories/…"); nullopt with
    // `error` naming the file, line and reason. Each file is read once per process while
    // it stays unchanged.
    static std::optional<platform::ar::Trajectory> LoadPath(const std::string& name,
                                                            std::string& error);

    // What the phone's camera sees now: the world from the TRUE camera pose while an AR
    // session is live (running or paused); nullopt without one.
    std::optional<engine::CameraImage> cameraImage() const;

    engine::Engine& engine() { return *engine_; }
    shaping::TextEngine& text() { return *text_; }
    // The frame whose list the engine's draw phase builds (PhoneFrame keeps this), or null.
    const PhoneFrame* listingFrame() const { return listingFrame_; }
    void SetListingFrame(const PhoneFrame* frame) { listingFrame_ = frame; }
    // The page up in the phone's web view, laid out; pictures draw it from here.
    WebPage& webPage() { return *web_; }
    // What the phone shows over the app; every frame that is drawn adds it.
    PhoneOverlays& overlays() { return *overlays_; }
    platform::device::DeviceState& device() { return *state_; }
    platform::android::toutiao::AdNetwork& ads() { return *ads_; }
    const platform::android::toutiao::AdNetwork& ads() const { return *ads_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Whether the frames of the window and of the pictures start with the planes view.
    bool showPlanes() const { return showPlanes_; }

    static std::filesystem::path DefaultDataDir();
    // The virtual world of `name`: a 3D file on disk (.gltf, .glb, .obj; its warnings go to
    // the log) or a JSON one, else an asset ("worlds/room"); empty names the default room. Nullopt
    // with `error` naming what is wrong and, for an unknown name, the worlds there are.
    static std::optional<platform::ar::VirtualWorld> LoadWorld(const std::string& name,
                                                               std::string& error);

private:
    // What a step of the launch set up process-wide, undone when the host goes.
    struct Undo {
        Undo() = default;
        Undo(const Undo&) = delete;
        Undo& operator=(const Undo&) = delete;
        ~Undo() {
            if (run) run();
        }
        std::function<void()> run;
    };

    // Members go in the reverse of this order, so what talks to another goes first: the
    // ad package and the scenes before the phone they talk to, the phone before the
    // prefs are saved and closed.
    std::filesystem::path dataDir_;
    bool showPlanes_ = false;
    std::unique_ptr<engine::DataFolderLock> lock_;
    std::unique_ptr<platform::device::DeviceState> state_;
    std::unique_ptr<platform::device::SimDevice> device_;
    std::unique_ptr<platform::ar::VirtualWorld> world_;
    engine::CameraWorld cameraWorld_;  // the world as the camera image draws it
    std::unique_ptr<PhoneMotion> motion_;
    std::unique_ptr<Speaker> speaker_;
    // What a failed write left in memory gets one more chance before the values go.
    Undo prefsOpen_;
    Undo randomSeedFixed_;
    std::unique_ptr<platform::device::CurrentDevice> installed_;
    Undo deviceInstalled_;
    std::unique_ptr<platform::android::AndroidRuntime> android_;
    std::unique_ptr<platform::ar::CurrentWorld> worldInstalled_;
    std::unique_ptr<shaping::TextEngine> text_;
    std::unique_ptr<WebPage> web_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::android::toutiao::AdNetwork> ads_;
    std::unique_ptr<PhoneOverlays> overlays_;
    Undo mobStarted_;
    const PhoneFrame* listingFrame_ = nullptr;
    bool quit_ = false;
    bool backTakenByPhone_ = false;
};

}  // namespace hosts
