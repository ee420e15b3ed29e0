#pragma once
// Shared set-up of the AR scene's tests: an engine stepped as the host steps it, the
// simulated phone, a virtual world for the session, in-memory prefs, and stand-ins for
// the scenes "Quit" and "Normal". A test builds its own "Main" and opens it as the first
// scene, so the session connects at game time 0.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/shell/Global.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ar/ArCallbackQueue.h"
#include "tests/support/PhoneInWorld.h"

namespace Halvex::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The phone alone: nothing to recognise.
inline constexpr const char* kNoPlaneWorld = R"({"phone": {"position": [0, 1.5, 0]}})";

// A floor in full view of the phone, recognised after `seconds` of a running session.
inline std::string FloorWorld(double seconds) {
    return R"({"phone": {"position": [0, 1.5, -2], "lookAt": [0, 0, 0]},
               "planes": [{"name": "floor", "orientation": "horizontal",
                           "pose": {"position": [0, 0, 0]},
                           "polygon": [[-2, -2], [2, -2], [2, 2], [-2, 2]],
                           "recognizeAfter": )" +
           std::to_string(seconds) + "}]}";
}

class ArSceneTest : public ::testing::Test, public testsupport::PhoneInWorld {
protected:
    explicit ArSceneTest(const std::string& worldJson = kNoPlaneWorld) : PhoneInWorld(worldJson) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::MainThreadQueue::Clear();
        platform::ar::ArCallbackQueue::Clear();
        engine::PlayerPrefs::Close();
        engine::Application::ResetQuit();
        Global::bARMode = true;

        engine::SceneManager::Register("Quit",
                                       [](engine::Scene&) { engine::Node::Create("QuitScreen"); });
        engine::SceneManager::Register(
            "Normal", [](engine::Scene&) { engine::Node::Create("NormalScreen"); });
    }
    ~ArSceneTest() override {
        // The scene, with its session, goes before the world and the phone it looks at.
        engine.reset();
        platform::ar::ArCallbackQueue::Clear();
        engine::MainThreadQueue::Clear();
        engine::PlayerPrefs::Close();
        engine::Application::ResetQuit();
        Global::bARMode = true;
    }

    // A fresh engine with no scene, no prefs, no log and no quit request; the phone keeps
    // its settings. For tables of launches.
    void Restart() {
        engine.reset();
        platform::ar::ArCallbackQueue::Clear();
        engine::PlayerPrefs::Close();
        engine::Log::Clear();
        engine::Application::ResetQuit();
        engine.emplace();
    }

    // Builds "Main" with `build` and opens it as the host opens its first scene.
    void Open(std::function<void()> build) {
        engine::SceneManager::Register("Main", [build](engine::Scene&) { build(); });
        ASSERT_TRUE(engine->LoadFirstScene("Main"));
    }

    // Frames of 1/60 s, as the host runs them.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            device.Advance(kFrame);
            engine->Frame(kFrame);
        }
    }
    // Runs until game time reaches `seconds` since the scene opened.
    void RunUntil(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60)) -
                           static_cast<int>(engine::Time::frameCount());
        RunFrames(frames);
    }
    void PressBack() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        RunFrames(1);
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
    }
    void PauseAndResume() {
        engine->SetPaused(true);
        engine->SetPaused(false);
    }

    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    static std::string StoredMessage() {
        return engine::PlayerPrefs::GetString("SYSTEM_MESSAGE", "<none>");
    }
    // Log lines that contain `needle`.
    static int LogCount(const std::string& needle) {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) n += e.text.find(needle) != std::string::npos;
        return n;
    }

    std::optional<engine::Engine> engine{std::in_place};
};

}  // namespace Halvex::test
