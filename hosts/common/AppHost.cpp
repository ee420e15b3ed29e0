/*
 * Builds the whole app on the simulated phone in one constructor, then moves it on one frame per
 * Step. A step puts the phone's pose and clock in place first, runs the engine's frame, and then
 * lets the ads, the UI thread and the web page catch up. PhoneMotion holds the pose a script or
 * path asks for, while DeviceState holds the pose the camera reads, so the methods that set a pose
 * copy it from one to the other. Touches and the back key go to the overlays first, and to the
 * engine's queues if those decline. Phone keys are looked up in the ad settings, then in
 * DeviceState.
 */
#include "hosts/common/AppHost.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioLog.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/RandomSeed.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/web/WebRequest.h"
#include "hosts/motion/PhoneMotion.h"
#include "hosts/motion/TrajectoryCache.h"
#include "hosts/overlays/PhoneOverlays.h"
#include "hosts/overlays/WebPage.h"
#include "hosts/sound/Speaker.h"
#include "mob/TovelMob.h"
#include "platform/Launch.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/Records.h"
#include "platform/android/app/AppClasses.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/android/toutiao/AdNetwork.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/android/toutiao/SdkWrapper.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CameraWorld.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/ar/HandShake.h"
#include "platform/ar/MeshWorld.h"
#include "platform/ar/ShippedWorlds.h"
#include "platform/ar/Trajectory.h"
#include "platform/ar/VirtualWorld.h"
#include "platform/device/CurrentDevice.h"
#include "platform/device/DeviceState.h"
#include "platform/device/SimDevice.h"
#include "platform/settings/SettingsTable.h"
#include "scenes/Scenes.h"

namespace hosts {
namespace {

// The asset names of the shipped worlds, for an error that names what there is.
std::string WorldNames() {
    std::string out;
    for (const std::string& name : platform::ar::ShippedWorlds())
        out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

// The ad package leaves its provider to the host: here the phone's `ads.provider` key.
void HandOverAdsProvider() {
    using platform::android::toutiao::AdProviderSwitch;
    using Provider = Tovel::Mob::AdsProviderChoice::Provider;
    const auto values = platform::android::toutiao::AdNetworkSettings::Get().values();
    Tovel::Mob::AdsProviderChoice choice;
    choice.simulatorSeed = values.seed;
    // There is no default case: a provider added to the switch type but not here would leave the
    // choice's own initial provider standing.
    switch (values.provider) {
        case AdProviderSwitch::Asset:
            choice.provider = Provider::Asset;
            break;
        case AdProviderSwitch::None:
            choice.provider = Provider::None;
            break;
        case AdProviderSwitch::TouTiao:
            choice.provider = Provider::TouTiao;
            break;
        case AdProviderSwitch::Simulator:
            choice.provider = Provider::Simulator;
            break;
    }
    TovelMob::UseAdsProvider(choice);
}

}  // namespace

// Tries the readings of a name in a fixed order: empty, 3D file, any other file as JSON, 3D asset,
// JSON asset. A file on disk therefore wins over an asset of the same name.
std::optional<platform::ar::VirtualWorld> AppHost::LoadWorld(const std::string& name,
                                                             std::string& error) {
    if (name.empty())
        return platform::ar::VirtualWorld::LoadAsset(platform::ar::VirtualWorld::kDefaultAsset,
                                                     error);
    // With an error code the file tests return false instead of throwing, so a name that is no
    // valid path still gets to the asset lookup.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec) && platform::ar::MeshWorld::FormatOf(name)) {
        std::vector<std::string> warnings;
        auto world = platform::ar::MeshWorld::Load(name, error, warnings);
        // Logged before the result is looked at, so a load that fails still leaves its warnings in
        // the log.
        for (const std::string& warning : warnings) engine::Log::Warning(warning);
        return world;
    }
    if (std::filesystem::is_regular_file(name, ec)) {
        const std::optional<std::string> text = engine::ReadFileBytes(name);
        if (!text) {
            error = "world file '" + name + "' cannot be read";
            return std::nullopt;
        }
        auto world = platform::ar::VirtualWorld::Parse(*text, error);
        // Parse sees only the text, so the file's name is put in front of its message here.
        if (!world) error = "world file '" + name + "': " + error;
        return world;
    }
    // A world that ships as a 3D file is named like the JSON ones, without its extension.
    for (const char* extension : platform::ar::MeshWorld::kExtensions) {
        // The extension is added, not swapped: "worlds/office" with ".glb" is looked for as
        // worlds/office.glb under the assets root.
        const std::filesystem::path asset = engine::Resources::Root() / (name + extension);
        // Goes one level deep at most, because a path that is a regular file is answered by one of
        // the file branches above.
        if (std::filesystem::is_regular_file(asset, ec)) return LoadWorld(asset.string(), error);
    }
    if (!engine::Resources::IsAssetName(name) || !engine::Resources::Exists(name)) {
        error = "no world file or asset '" + name + "'; worlds: " + WorldNames();
        return std::nullopt;
    }
    return platform::ar::VirtualWorld::LoadAsset(name, error);
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/halvex; with
// only HOME=/home/u it is /home/u/.local/share/halvex; with neither, the folder depends on where
// the run was started.
std::filesystem::path AppHost::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "halvex";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "halvex";
    }
    return std::filesystem::current_path() / ".halvex";
}

// When a step throws, the destructor does not run, but the members built so far are still
// destroyed in reverse order. Each Undo is therefore filled right beside the step it reverts, and
// a launch that fails halfway still takes back its process-wide changes.
AppHost::AppHost(const HostOptions& options)
    : dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir),
      showPlanes_(options.showPlanes),
      state_(std::make_unique<platform::device::DeviceState>()) {
    // Before anything is set up, so a refused run leaves nothing half made.
    lock_ = std::make_unique<engine::DataFolderLock>(dataDir_);
    if (lock_->busy())
        throw std::runtime_error(lock_->error() + "; end it or choose another --data-dir");
    platform::ResetForLaunch();
    for (const std::string& kv : options.deviceSettings) {
        std::string error;
        // Works this early because SetDevice touches only state_, built in the initialiser list,
        // and the process-wide ad settings. The first bad setting ends the launch.
        if (!SetDevice(kv, error)) throw std::runtime_error("--device " + kv + ": " + error);
    }
    // SetDevice hands the provider over only when an ads key is set, so this call covers a launch
    // without one.
    HandOverAdsProvider();
    device_ = std::make_unique<platform::device::SimDevice>(*state_);
    installed_ = std::make_unique<platform::device::CurrentDevice>(*device_);
    engine::Device::Install(device_.get());
    // deviceInstalled_ is declared after device_ and so goes first: the engine drops its pointer
    // while the device still exists.
    deviceInstalled_.run = [] { engine::Device::Install(nullptr); };
    android_ = std::make_unique<platform::android::AndroidRuntime>(*state_);
    platform::android::app::AppClasses::Register();
    ads_ = std::make_unique<platform::android::toutiao::AdNetwork>();
    platform::android::toutiao::SdkWrapper::Register(*ads_);

    // Must come before the world and the recorded paths are loaded, since both may be looked up
    // under this root.
    if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
    engine::PlayerPrefs::Open(dataDir_);
    // Runs before lock_ is released, as lock_ is declared earlier, so the last save happens while
    // the data folder is still held.
    prefsOpen_.run = [] {
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    };

    std::string worldError;
    auto world = LoadWorld(options.world, worldError);
    if (!world) throw std::runtime_error(worldError);
    world_ = std::make_unique<platform::ar::VirtualWorld>(std::move(*world));
    worldInstalled_ = std::make_unique<platform::ar::CurrentWorld>(*world_);
    cameraWorld_ = platform::ar::BuildCameraWorld(*world_);
    // The device and the motion both start from the phone start, so the camera pose is right even
    // before the first step.
    state_->SetCameraPose(world_->phoneStart.position, world_->phoneStart.rotation);
    motion_ = std::make_unique<PhoneMotion>(world_->phoneStart);

    text_ = std::make_unique<shaping::TextEngine>();
    text_->Install();
    web_ = std::make_unique<WebPage>();
    overlays_ = std::make_unique<PhoneOverlays>(*ads_, *web_);
    if (options.sound) speaker_ = std::make_unique<Speaker>();
    engine_ = std::make_unique<engine::Engine>();
    // Set before the first scene loads, so a failure further down shuts the package down too. As
    // the last Undo declared it runs while the ad network and the engine are still alive.
    mobStarted_.run = [] { TovelMob::Shutdown(); };
    // Fixed before the first scene loads, so draws made during that load follow the seed as well.
    engine::RandomSeed::Fix(options.randomSeed);
    randomSeedFixed_.run = [] { engine::RandomSeed::Fix(std::nullopt); };
    for (const std::string* name : {&options.play, &options.shake}) {
        if (name->empty()) continue;
        std::string pathError;
        auto path = LoadPath(*name, pathError);
        if (!path) throw std::runtime_error(pathError);
        // Compares addresses, not text, so the same file given for both options is played once and
        // used once as the tremor.
        if (name == &options.play) {
            Play(*path, std::nullopt, options.playLoops);
        } else {
            Shake(&*path, options.shakeSeed);
        }
    }
    // Needed before the load below, which finds a scene by its registered name; the error lists
    // those same names.
    scenes::RegisterScenes();
    const std::string first = options.firstScene.empty() ? scenes::kFirstScene : options.firstScene;
    if (!engine_->LoadFirstScene(first)) {
        std::string names;
        for (const std::string& name : engine::SceneManager::RegisteredNames()) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw std::runtime_error("no scene named '" + first + "'; scenes: " + names);
    }
}

// Defined here because the header only forward-declares many of the types its unique_ptrs own, and
// destroying them needs the full types.
AppHost::~AppHost() = default;

void AppHost::Step(float seconds) {
    if (motion_->moving() && !engine_->paused()) {
        // Game time has not moved yet, so the pose is taken one step ahead: at 2.0 s with a step
        // of 0.5 s, the one for 2.5 s. Setting it before the engine's frame lets the app see it in
        // that same frame.
        const platform::ar::ArPose pose = motion_->PoseAt(engine::Time::timeAsDouble() + seconds);
        state_->SetCameraPose(pose.position, pose.rotation);
    }
    device_->Advance(seconds);
    // While paused, nothing below runs, so a request to quit is not acted on until the first step
    // after Resume.
    if (engine_->paused()) return;
    // Lines neither measured nor drawn since the frame before are let go.
    text_->EndFrame();
    engine_->Frame(seconds);
    // The ad network runs on game time, so its answers land on the same frames every run.
    ads_->Advance(seconds);
    ads_->Flush();
    // Toasts and other UI-thread work land before the next frame looks at them.
    android_->uiThread().Flush();
    // Scrolling stops at the page's ends, so a page put up in this frame is laid out now,
    // whether or not a picture is made of it.
    web_->Layout(engine::Screen::width(), engine::Screen::height());
    if (speaker_) speaker_->Update();
    // Game time runs far faster than real time; a real server needs real time to answer.
    if (engine::WebRequest::InFlight() > 0) std::this_thread::sleep_for(kRealTimePerFrameInFlight);
    // Either the app or the phone can ask to end. quit_ keeps Quit to a single call, even if the
    // host goes on stepping and the request stays up.
    if (!quit_ && (engine::Application::quitRequested() || device_->quitRequested())) {
        engine_->Quit();
        quit_ = true;
    }
}

void AppHost::Pause() {
    engine_->SetPaused(true);
}
void AppHost::Resume() {
    engine_->SetPaused(false);
}

void AppHost::PointerDown(engine::Vector2 at) {
    if (!overlays_->Down(at)) engine::EventSystem::QueuePointerDown(at);
}

void AppHost::PointerDrag(engine::Vector2 delta) {
    if (!overlays_->Drag(delta)) engine::EventSystem::QueueDrag(delta);
}

void AppHost::PointerUp(engine::Vector2 at) {
    if (!overlays_->Up(at)) engine::EventSystem::QueuePointerUp(at);
}

void AppHost::BackKeyDown() {
    // Remembers who took the press, so the release goes to the same side. Otherwise a back press
    // that closed an overlay would send the app a release of Escape without its press.
    backTakenByPhone_ = overlays_->Back();
    if (!backTakenByPhone_) engine::Input::PressKey(engine::KeyCode::Escape);
}

void AppHost::BackKeyUp() {
    if (!backTakenByPhone_) engine::Input::ReleaseKey(engine::KeyCode::Escape);
    backTakenByPhone_ = false;
}

void AppHost::Wheel(float pixels) {
    overlays_->Wheel(pixels);
}

std::string AppHost::CoveredAt(engine::Vector2 at) const {
    return overlays_->Covering(at);
}

bool AppHost::SetDevice(const std::string& keyValue, std::string& error) {
    // Splits at the first '=', so "a=b=c" is key "a" with value "b=c". "=x" is refused, while "a="
    // passes an empty value on for the key's own table to judge.
    std::size_t eq = keyValue.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "expected KEY=VALUE";
        return false;
    }
    std::string_view key = std::string_view(keyValue).substr(0, eq);
    std::string_view value = std::string_view(keyValue).substr(eq + 1);
    auto& ads = platform::android::toutiao::AdNetworkSettings::Get();
    if (ads.HasKey(key)) {
        if (!ads.Set(key, value, error)) return false;
        // Hands the new settings over at once, since the ad package works from the choice it was
        // given, not from this table.
        HandOverAdsProvider();
        return true;
    }
    if (!state_->HasKey(key)) {
        // Both tables' keys are gathered, so the error can draw on every key this method accepts.
        std::vector<std::string> known = state_->keys();
        for (std::string& name : ads.keys()) known.push_back(std::move(name));
        error = platform::settings::UnknownKeyError(key, known);
        return false;
    }
    return state_->Set(key, value, error);
}

// Looks in the same order as SetDevice, so a key is read from the table it was written to. For an
// unknown key `value` is left as it was.
bool AppHost::GetDevice(const std::string& key, std::string& value) const {
    auto& ads = platform::android::toutiao::AdNetworkSettings::Get();
    if (ads.HasKey(key)) {
        value = ads.Get(key);
        return true;
    }
    if (!state_->HasKey(key)) return false;
    value = state_->Get(key);
    return true;
}

std::string AppHost::DeviceJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(state_->ToJson());
    auto& ads = platform::android::toutiao::AdNetworkSettings::Get();
    for (const std::string& key : ads.keys()) json[key] = ads.Get(key);
    // Gives one line of JSON. With the replace handler, bytes that are not valid UTF-8 become the
    // replacement character, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppHost::SetCameraPose(engine::Vector3 position, engine::Quaternion rotation) {
    motion_->SetPose({position, rotation});
    // PoseAt adds the tremor, if one is chosen, to the pose just set. Writing the result now means
    // a picture taken before the next step already shows it.
    const platform::ar::ArPose pose = motion_->PoseAt(engine::Time::timeAsDouble());
    state_->SetCameraPose(pose.position, pose.rotation);
}

std::optional<engine::CameraImage> AppHost::cameraImage() const {
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (!session || session->isStopped()) return std::nullopt;
    engine::CameraImage image;
    // Points into this host, so the image must not be used after the host is gone.
    image.world = &cameraWorld_;
    // Position and rotation are taken in one Read, so they belong to the same pose.
    state_->Read([&](const platform::device::DeviceValues& v) {
        image.position = v.cameraPosition;
        image.rotation = v.cameraRotation;
    });
    image.fieldOfView = platform::ar::ArFrame::kFieldOfView;
    return image;
}

engine::Vector3 AppHost::cameraPosition() const {
    return motion_->pose().position;
}

void AppHost::Play(const platform::ar::Trajectory& path,
                   const std::optional<platform::ar::ArPose>& anchor, bool loop) {
    using platform::ar::TrajectoryPlayer;
    // The path's clock starts at the current game time, so its first pose falls on now, and the
    // lines below put the phone there without waiting for a step.
    motion_->Play(TrajectoryPlayer(path, anchor.value_or(world_->phoneStart),
                                   loop ? TrajectoryPlayer::End::Loop : TrajectoryPlayer::End::Stop,
                                   engine::Time::timeAsDouble()));
    const platform::ar::ArPose pose = motion_->PoseAt(engine::Time::timeAsDouble());
    state_->SetCameraPose(pose.position, pose.rotation);
}

void AppHost::StopPlaying() {
    // DeviceState is not written here: the camera keeps the pose it last got until something sets
    // or moves it.
    motion_->StopPlaying();
}

void AppHost::Shake(const platform::ar::Trajectory* path, std::uint64_t seed) {
    if (path) {
        motion_->Shake(platform::ar::HandShake(*path, seed));
    } else {
        motion_->Shake(std::nullopt);
        // The device still holds the last shaken pose, and Step writes no more once nothing is
        // moving, so the steady pose is put back here.
        const platform::ar::ArPose& pose = motion_->pose();
        state_->SetCameraPose(pose.position, pose.rotation);
    }
}

std::optional<platform::ar::Trajectory> AppHost::LoadPath(const std::string& name,
                                                          std::string& error) {
    // One for the process: the accuracy report launches the app hundreds of times.
    static TrajectoryCache cache;
    std::error_code ec;
    // A path on disk wins over an asset of the same name. Both go through the one cache, the asset
    // by its full path.
    if (std::filesystem::exists(name, ec)) return cache.Load(name, error);
    if (engine::Resources::IsAssetName(name) && engine::Resources::Exists(name)) {
        return cache.Load(engine::Resources::FullPath(name), error);
    }
    error = name + ": no such file or asset";
    return std::nullopt;
}

}  // namespace hosts
