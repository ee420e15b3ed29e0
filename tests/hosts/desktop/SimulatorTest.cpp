#include "hosts/desktop/Simulator.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/shell/Global.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "hosts/desktop/SidePanel.h"
#include "hosts/desktop/Viewpoints.h"
#include "hosts/halvex/InWindow.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/StateDump.h"
#include "hosts/script/Script.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/ar/CurrentWorld.h"
#include "platform/device/DeviceState.h"
#include "tests/support/XvfbServer.h"

namespace {

using hosts::desktop::Simulator;

// The window under a private X server, driven by synthetic SDL events as a user's hands.
class SimulatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { xvfb_ = std::make_unique<testsupport::XvfbServer>(); }
    static void TearDownTestSuite() { xvfb_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        engine::Log::SetEcho(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("halvex-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "shots");
        hosts::HostOptions host;
        host.dataDir = dir_ / "data";
        hosts::desktop::WindowOptions window;
        window.screenshotDir = dir_ / "shots";
        sim_ = std::make_unique<Simulator>(host, window);
    }
    void TearDown() override {
        sim_.reset();
        std::filesystem::remove_all(dir_);
    }

    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        Push(e);
    }
    static void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        Push(e);
    }

    bool Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!sim_->Frame()) return false;
        }
        return true;
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!sim_->Frame()) break;
        }
        return done();
    }
    static bool InScene(const char* name) {
        return engine::SceneManager::ActiveSceneName() == name;
    }

    // The active node named `name` anywhere in the scene.
    engine::Node* Active(const std::string& name) {
        engine::Scene& scene = sim_->host().engine().activeScene();
        std::vector<engine::Node*> stack;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) stack.push_back(scene.root(i));
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            if (!n->activeInHierarchy()) continue;
            if (n->name() == name) return n;
            for (std::size_t c = 0; c < n->childCount(); ++c) stack.push_back(n->child(c));
        }
        return nullptr;
    }

    // A left click where the node sits in the window, as the user's finger would tap.
    void Click(const std::string& name) {
        engine::Node* node = Active(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Rect r = sim_->view().ToWindow(node->WorldRect());
        const float x = r.x + r.width / 2;
        const float y = r.y + r.height / 2;
        Mouse(SDL_MOUSEMOTION, x, y);
        ASSERT_TRUE(Frames(1));
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        ASSERT_TRUE(Frames(1));
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        ASSERT_TRUE(Frames(1));
    }

    // A PNG as RGBA rows, top first.
    struct Png {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
        const unsigned char* at(float x, float y) const {
            return &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        }
        // The share of a rect's pixels (x, y its top-left corner) that `is` holds for.
        template <class Is>
        double share(const engine::Rect& r, Is is) const {
            int hits = 0, all = 0;
            for (float y = std::max(0.0f, r.y); y < std::min<float>(r.yMax(), height); y += 2) {
                for (float x = std::max(0.0f, r.x); x < std::min<float>(r.xMax(), width);
                     x += 2, ++all) {
                    hits += is(at(x, y)) ? 1 : 0;
                }
            }
            return all ? static_cast<double>(hits) / all : 0.0;
        }
    };
    static Png Load(const std::filesystem::path& file) {
        Png png;
        int channels = 0;
        unsigned char* p = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4);
        if (!p) return png;
        png.rgba.assign(p, p + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(p);
        return png;
    }
    // The screenshot key (with Shift: the whole window), then the picture it saved.
    Png Screenshot(bool window = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_F12;
        e.key.keysym.sym = SDLK_F12;
        e.key.keysym.mod = window ? KMOD_LSHIFT : KMOD_NONE;
        Push(e);
        Key(SDL_SCANCODE_F12, false);
        const std::optional<std::filesystem::path> before = sim_->lastScreenshot();
        EXPECT_TRUE(Frames(1));
        EXPECT_TRUE(sim_->lastScreenshot() && sim_->lastScreenshot() != before);
        return sim_->lastScreenshot() ? Load(*sim_->lastScreenshot()) : Png{};
    }
    // A node's rect on the phone screen as picture pixels (x, y its top-left corner).
    engine::Rect OnPicture(const std::string& name) {
        engine::Node* node = Active(name);
        if (!node) return {};
        const engine::Rect r = node->WorldRect();
        const float height = static_cast<float>(engine::Screen::height());
        return {r.x, height - r.yMax(), r.width, r.height};
    }

    engine::Vector3 Position() {
        return sim_->host().device().Read(
            [](const platform::device::DeviceValues& v) { return v.cameraPosition; });
    }

    // The recorded `source` replayed headless on fresh data runs to its end in the state
    // the window was left in.
    void ExpectReplayReaches(const std::string& source, const std::string& windowDump) {
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(source + "dump\n", error);
        ASSERT_TRUE(script) << error.message;
        hosts::HostOptions options;
        options.dataDir = dir_ / "data-replay";
        hosts::AppHost host(options);
        std::ostringstream out, err;
        hosts::Runner runner(host, out, err, false);
        ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str() << "\n" << source;
        // The ads load on threads of their own, so their log lines may come in either order;
        // only the window plays sound, and says when it cannot.
        auto state = [](const std::string& dump) {
            auto json = nlohmann::json::parse(dump);
            auto& log = json["log"];
            log.erase(
                std::remove_if(log.begin(), log.end(),
                               [](const nlohmann::json& line) {
                                   return line["text"].get<std::string>().starts_with("[Audio] ");
                               }),
                log.end());
            std::sort(log.begin(), log.end());
            return json;
        };
        EXPECT_EQ(state(out.str()), state(windowDump)) << source;
    }

    static std::unique_ptr<testsupport::XvfbServer> xvfb_;
    std::filesystem::path dir_;
    std::unique_ptr<Simulator> sim_;
};

std::unique_ptr<testsupport::XvfbServer> SimulatorTest::xvfb_;

TEST_F(SimulatorTest, ConsentArModeWalkScreenshotAndBack) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    Click("AgreeButton");
    Click("ARButton");
    ASSERT_TRUE(FramesUntil([] { return InScene("Main"); }, 300));

    // W walks the phone forward at 1 m/s, level with the floor.
    const engine::Vector3 before = Position();
    Key(SDL_SCANCODE_W, true);
    ASSERT_TRUE(Frames(30));
    Key(SDL_SCANCODE_W, false);
    ASSERT_TRUE(Frames(1));
    const engine::Vector3 after = Position();
    EXPECT_NEAR((after - before).magnitude(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(after.y, before.y);

    // The camera finds a plane and the measuring screen comes up.
    ASSERT_TRUE(FramesUntil([&] { return Active("AddButton") != nullptr; }, 60 * 30));

    // Shift+F12 saves the whole window.
    const Png window = Screenshot(/*window=*/true);
    ASSERT_FALSE(window.rgba.empty());
    const hosts::desktop::PhoneView v = sim_->view();
    // The phone screen fills the window's height left of the panel, its aspect kept.
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 860);
    EXPECT_FLOAT_EQ(v.height, 860);
    EXPECT_NEAR(v.width, 860.0f * 1080 / 2340, 0.5f);
    const auto share = [&](const engine::Rect& r, auto is) { return window.share(r, is); };
    // The measuring screen: the blue add button where the app placed it...
    const engine::Rect add = v.ToWindow(Active("AddButton")->WorldRect());
    EXPECT_GT(share(add, [](const unsigned char* p) { return p[2] > p[0] + 60; }), 0.3);
    // ...over the camera image of the room: the wooden floor below the table, warm, not blue.
    const engine::Rect floor{v.x, v.y + v.height * 0.8f, v.width, v.height * 0.05f};
    EXPECT_GT(share(floor, [](const unsigned char* p) { return p[0] > p[2] + 15; }), 0.5);
    // Outside the phone: the window's plain backdrop.
    EXPECT_LT(share({0, 0, v.x - 2, 100.0f}, [](const unsigned char* p) { return p[0] > 40; }),
              0.01);

    // Esc is the back key: in the measuring scene it ends the app, and the window closes.
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_FALSE(Frames(60));
    EXPECT_TRUE(sim_->host().quit());
}

bool White(const unsigned char* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}
bool Blue(const unsigned char* p) {
    return p[2] > p[0] + 60;
}

// After a script's screenshots the window must draw the live screen again: the user's
// clicks show, with 3D labels and all (a stale frame once crashed the window in AR mode).
TEST_F(SimulatorTest, ScriptScreenshotsThenArModeLeaveTheWindowLive) {
    const std::string toMain = "wait-for-scene Start 10\nwait 1\nscreenshot " +
                               (dir_ / "start.png").string() +
                               "\ntap AgreeButton\nwait 1\ntap ARButton\nwait-for-scene Main 10\n"
                               "wait-for-text 如何测量长度\nwait 0.5\n";
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> clicks;  // in the window after the script
    } cases[] = {
        {"a screenshot on the start screen, then AR", toMain, {"LengthHintOkButton"}},
        {"a screenshot while a 3D label follows the aim",
         toMain +
             "tap LengthHintOkButton\nwait 3.5\naim -0.6 0.75 0.2\nwait 0.3\n"
             "tap AddButton\naim 0.3 0.75 0.2\nwait 0.3\nscreenshot " +
             (dir_ / "label.png").string() + "\n",
         {"EndButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        hosts::ScriptError error{};
        auto script = hosts::Script::Parse(c.script, error);
        ASSERT_TRUE(script) << error.message;
        std::ostringstream out, err;
        {
            hosts::RunnerInWindow play(*sim_, *script, false, out, err);
            ASSERT_EQ(sim_->Play(play, /*speed=*/1000), hosts::Runner::kOk) << err.str();
        }
        // The phone is the user's: seconds of AR mode in the window, then the tool menu.
        ASSERT_TRUE(Frames(120));
        for (const std::string& name : c.clicks) {
            ASSERT_NO_FATAL_FAILURE(Click(name));
            ASSERT_TRUE(Frames(240));  // the tutorial's bubbles come and go
        }
        ASSERT_NO_FATAL_FAILURE(Click("ToolsButton"));
        ASSERT_TRUE(Frames(40));
        const Png shot = Screenshot();
        ASSERT_EQ(shot.width, 1080);
        EXPECT_GT(shot.share(OnPicture("Sheet"), White), 0.6) << "the tool menu is drawn";
        ASSERT_TRUE(Frames(120));
    }
}

// F12 saves the phone screen at the device's resolution, before AR mode and in it.
TEST_F(SimulatorTest, F12SavesThePhoneScreenBeforeAndInArMode) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    const Png start = Screenshot();
    EXPECT_EQ(start.width, 1080);
    EXPECT_EQ(start.height, 2340);
    // The consent dialog: its blue agree button.
    EXPECT_GT(start.share(OnPicture("AgreeButton"), Blue), 0.5);
    Click("AgreeButton");
    Click("ARButton");
    ASSERT_TRUE(FramesUntil([&] { return Active("AddButton") != nullptr; }, 60 * 30));
    ASSERT_TRUE(Frames(120));
    const Png main = Screenshot();
    EXPECT_EQ(main.width, 1080);
    EXPECT_GT(main.share(OnPicture("AddButton"), Blue), 0.3);
    ASSERT_TRUE(Frames(120));
}

// A click on the phone lands, and is recorded, whatever the hand touched in the side panel
// just before.
TEST_F(SimulatorTest, FirstClickOnThePhoneAfterThePanelLands) {
    const std::filesystem::path file = dir_ / "session.scn";
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    // A click in the panel, the pointer itself moved there, so the panel sees it.
    const float panelX = 1280.0f - hosts::desktop::SidePanel::kWidth / 2.0f;
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), static_cast<int>(panelX), 300);
    ASSERT_TRUE(Frames(3));
    Mouse(SDL_MOUSEBUTTONDOWN, panelX, 300);
    ASSERT_TRUE(Frames(1));
    Mouse(SDL_MOUSEBUTTONUP, panelX, 300);
    ASSERT_TRUE(Frames(3));
    // Then a click on the phone's agree button, told by the events alone: the panel's own
    // idea of the pointer is left behind, as it is when the window has no pointer focus.
    ASSERT_NO_FATAL_FAILURE(Click("AgreeButton"));
    ASSERT_TRUE(Frames(10));
    EXPECT_EQ(Active("AgreeButton"), nullptr) << "the consent dialog stays";
    ASSERT_TRUE(sim_->panel().SaveSession(file.string()));
    std::ifstream in(file);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(source.find("\ntap-at "), std::string::npos) << source;
}

TEST_F(SimulatorTest, HeldFingerKeepsThePointerDownUntilReleased) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    engine::Node* agree = Active("AgreeButton");
    ASSERT_NE(agree, nullptr);
    const engine::Rect r = sim_->view().ToWindow(agree->WorldRect());
    Mouse(SDL_MOUSEBUTTONDOWN, r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(Frames(30));
    EXPECT_TRUE(engine::EventSystem::pointerIsDown());
    Mouse(SDL_MOUSEBUTTONUP, r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(engine::EventSystem::pointerIsDown());
}

// The same script gives the same screenshots in the window as headless.
TEST_F(SimulatorTest, ScriptInTheWindowShootsTheSamePixelsAsHeadless) {
    auto source = [](const std::filesystem::path& dir) {
        return "wait-for-scene Start 5\nwait 1\nscreenshot " + (dir / "start.png").string() +
               "\ntap AgreeButton\ntap ARButton\nwait-for-scene Main 5\nwait 2\nscreenshot " +
               (dir / "main.png").string() + "\n";
    };
    std::filesystem::create_directories(dir_ / "window");
    std::filesystem::create_directories(dir_ / "headless");
    hosts::ScriptError error{};
    auto inWindow = hosts::Script::Parse(source(dir_ / "window"), error);
    auto headless = hosts::Script::Parse(source(dir_ / "headless"), error);
    ASSERT_TRUE(inWindow && headless);
    std::ostringstream out, err;
    {
        hosts::RunnerInWindow play(*sim_, *inWindow, false, out, err);
        EXPECT_EQ(sim_->Play(play, /*speed=*/1000), hosts::Runner::kOk) << err.str();
    }
    // The screenshot key's picture of the screen as the script left it: the same pixels.
    std::string shotError;
    EXPECT_TRUE(sim_->SavePhoneScreenshot(dir_ / "window" / "key.png", shotError)) << shotError;
    EXPECT_TRUE(sim_->Frame());  // the window goes on after the script
    sim_.reset();
    {
        hosts::HostOptions options;
        options.dataDir = dir_ / "data-headless";
        hosts::AppHost host(options);
        hosts::Runner runner(host, out, err, false);
        ASSERT_EQ(runner.Run(*headless), hosts::Runner::kOk) << err.str();
    }
    for (const auto& [name, other] :
         {std::pair{"start.png", "start.png"}, {"main.png", "main.png"}, {"key.png", "main.png"}}) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0, c = 0;
        unsigned char* a = stbi_load((dir_ / "window" / name).string().c_str(), &w1, &h1, &c, 4);
        unsigned char* b = stbi_load((dir_ / "headless" / other).string().c_str(), &w2, &h2, &c, 4);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(w1, 1080);
        EXPECT_EQ(h1, 2340);
        ASSERT_EQ(w1 * h1, w2 * h2) << name;
        EXPECT_EQ(std::memcmp(a, b, static_cast<std::size_t>(w1) * h1 * 4), 0) << name;
        stbi_image_free(a);
        stbi_image_free(b);
    }
}

// A session recorded through the window's input, saved in its middle, replays headless
// from the launch to the state at the save.
TEST_F(SimulatorTest, RecordedSessionReplaysHeadlessToTheSameState) {
    const std::filesystem::path file = dir_ / "session.scn";
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    // A held finger: down on the agree button, up ten frames later.
    const engine::Rect agree = sim_->view().ToWindow(Active("AgreeButton")->WorldRect());
    Mouse(SDL_MOUSEBUTTONDOWN, agree.x + agree.width / 2, agree.y + agree.height / 2);
    ASSERT_TRUE(Frames(10));
    Mouse(SDL_MOUSEBUTTONUP, agree.x + agree.width / 2, agree.y + agree.height / 2);
    ASSERT_TRUE(Frames(1));
    ASSERT_TRUE(sim_->panel().device().SetText("clock", "2020-10-20 18:00:00"));
    ASSERT_TRUE(sim_->panel().device().SetNumber("sensor.temperature", 30.5));
    Click("ARButton");
    ASSERT_TRUE(FramesUntil([] { return InScene("Main"); }, 300));
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_RIGHT, true);
    ASSERT_TRUE(Frames(20));
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_RIGHT, false);
    ASSERT_TRUE(Frames(5));
    Key(SDL_SCANCODE_H, true);  // home: the app goes to the background and comes back
    Key(SDL_SCANCODE_H, false);
    ASSERT_TRUE(Frames(30));
    Key(SDL_SCANCODE_H, true);
    Key(SDL_SCANCODE_H, false);
    ASSERT_TRUE(Frames(120));
    Key(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(Frames(1));
    Key(SDL_SCANCODE_ESCAPE, false);
    Frames(30);
    const std::string windowDump = hosts::StateDump::Json(sim_->host());
    ASSERT_TRUE(sim_->panel().SaveSession(file.string()));
    // The session goes on after Record (as long as the back key left the app running); the
    // file keeps what came before it.
    Key(SDL_SCANCODE_S, true);
    Frames(10);
    Key(SDL_SCANCODE_S, false);
    Frames(1);
    sim_.reset();

    std::ifstream in(file);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    for (const char* line :
         {"\npress-at ", "\nrelease-at ", "\ntap-at ", "\npose ", "\npause\n", "\nresume\n",
          "\nkey back\n", "\ndevice \"clock=2020-10-20 18:00:00\"\n",
          "\ndevice sensor.temperature=30.5\n", "\nframes "}) {
        EXPECT_NE(source.find(line), std::string::npos) << line << " in\n" << source;
    }
    ExpectReplayReaches(source, windowDump);
}

// While the app is paused the window gives it no touch and no back key and records none: a
// click and Esc in the background change nothing, a finger held when the app leaves lifts
// first, and the recording replays headless to the same state.
TEST_F(SimulatorTest, PausedAppTakesNoTouchAndItsRecordingReplays) {
    const std::filesystem::path file = dir_ / "session.scn";
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    const hosts::desktop::PhoneView v = sim_->view();
    Mouse(SDL_MOUSEBUTTONDOWN, v.x + 5, v.y + 5);  // a finger on the glass as home is pressed
    ASSERT_TRUE(Frames(3));
    Key(SDL_SCANCODE_H, true);
    Key(SDL_SCANCODE_H, false);
    ASSERT_TRUE(Frames(2));
    ASSERT_TRUE(sim_->host().paused());
    EXPECT_FALSE(engine::EventSystem::pointerIsDown());
    Mouse(SDL_MOUSEBUTTONUP, v.x + 5, v.y + 5);
    Click("AgreeButton");
    Key(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(Frames(1));
    Key(SDL_SCANCODE_ESCAPE, false);
    ASSERT_TRUE(Frames(10));
    Key(SDL_SCANCODE_H, true);
    Key(SDL_SCANCODE_H, false);
    ASSERT_TRUE(Frames(60));
    EXPECT_FALSE(sim_->host().paused());
    EXPECT_NE(Active("AgreeButton"), nullptr) << "the click in the background reached the app";
    EXPECT_TRUE(InScene("Start"));
    Click("AgreeButton");  // in the foreground it does
    ASSERT_TRUE(Frames(30));
    EXPECT_EQ(Active("AgreeButton"), nullptr);
    const std::string windowDump = hosts::StateDump::Json(sim_->host());
    ASSERT_TRUE(sim_->panel().SaveSession(file.string()));
    sim_.reset();

    std::ifstream in(file);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    const std::size_t pause = source.find("\npause\n"), resume = source.find("\nresume\n");
    ASSERT_NE(pause, std::string::npos) << source;
    ASSERT_NE(resume, std::string::npos) << source;
    EXPECT_LT(source.find("\nrelease-at "), pause) << source;
    const std::string background = source.substr(pause, resume - pause);
    for (const char* input : {"tap-at", "press-at", "release-at", "key back"})
        EXPECT_EQ(background.find(input), std::string::npos) << input << " in\n" << source;
    ExpectReplayReaches(source, windowDump);
}

TEST_F(SimulatorTest, PageScrollsUnderTheWheelAndTheFingerAndAToastShowsOverIt) {
    ASSERT_TRUE(FramesUntil([&] { return Active("PrivacyPolicyButton") != nullptr; }, 60 * 10));
    ASSERT_NO_FATAL_FAILURE(Click("PrivacyPolicyButton"));
    ASSERT_TRUE(FramesUntil([&] { return Active("PrivacyFullTextButton") != nullptr; }, 60));
    ASSERT_NO_FATAL_FAILURE(Click("PrivacyFullTextButton"));
    ASSERT_TRUE(
        FramesUntil([] { return platform::android::WebViewScreen::Get().state().shown; }, 60));
    ASSERT_TRUE(Frames(2));
    const hosts::desktop::PhoneView v = sim_->view();
    const auto shot = [&] {
        const Png png = Screenshot(/*window=*/true);
        return std::pair{png.rgba, png.width};
    };
    // Pixels that differ between two shots inside a window rect.
    const auto changed = [](const auto& a, const auto& b, const engine::Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.second + x) * 4;
                n += std::memcmp(&a.first[i], &b.first[i], 3) != 0;
            }
        }
        return n;
    };
    const auto top = shot();
    Mouse(SDL_MOUSEMOTION, v.x + v.width / 2, v.y + v.height / 2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -5;  // towards the user: further down the page
    Push(wheel);
    ASSERT_TRUE(Frames(1));
    EXPECT_FLOAT_EQ(platform::android::WebViewScreen::Get().state().scroll, 600);
    const auto scrolled = shot();
    const engine::Rect bar{v.x, v.y, v.width, v.height * 0.06f};
    const engine::Rect page{v.x, v.y + v.height * 0.15f, v.width, v.height * 0.7f};
    EXPECT_EQ(changed(top, scrolled, bar), 0) << "the title bar stays";
    EXPECT_GT(changed(top, scrolled, page), page.width * page.height * 0.05f) << "the page moved";

    Halvex::Global::MakeToast("已保存到相册");
    ASSERT_TRUE(Frames(2));  // shown on the UI thread at the end of a frame, drawn in the next
    const auto toast = shot();
    const engine::Rect bottom{v.x, v.y + v.height * 0.8f, v.width, v.height * 0.2f};
    EXPECT_GT(changed(scrolled, toast, bottom), 1000) << "a toast near the bottom";
    EXPECT_EQ(changed(scrolled, toast, {v.x, v.y, v.width, v.height * 0.8f}), 0)
        << "and nowhere else";

    // The finger drags it by its travel on the phone screen: up the window, further down.
    const float cx = v.x + v.width / 2, cy = v.y + v.height / 2;
    Mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    ASSERT_TRUE(Frames(1));
    Mouse(SDL_MOUSEMOTION, cx, cy - 100);
    ASSERT_TRUE(Frames(1));
    Mouse(SDL_MOUSEBUTTONUP, cx, cy - 100);
    ASSERT_TRUE(Frames(1));
    const float travel = v.ToScreen(cx, cy - 100).y - v.ToScreen(cx, cy).y;
    EXPECT_GT(travel, 0);
    EXPECT_FLOAT_EQ(platform::android::WebViewScreen::Get().state().scroll, 600 + travel);
}

}  // namespace

TEST_F(SimulatorTest, PanelFontDrawsEveryCharacterTheAppWrites) {
    // Lines of the app and its log, among them the splash ad's "开屏" that the common
    // Chinese set lacks, and the area and volume units.
    const char* const lines[] = {"-- 开屏广告 --", "插屏广告", "全屏视频广告", "12.00㎡",
                                 "半径：0.50m",    "1.20m³",   "长度测量",     "屏幕常亮"};
    ASSERT_TRUE(Frames(1));  // the panel's font atlas is built for the first frame
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    ASSERT_NE(font, nullptr);
    for (const char* line : lines) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p;) {
            // UTF-8 of the basic plane: one to three bytes.
            const int extra = *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
            unsigned int c = extra == 2 ? *p & 0x0F : extra == 1 ? *p & 0x1F : *p;
            for (int k = 1; k <= extra; ++k) c = (c << 6) | (p[k] & 0x3F);
            p += 1 + extra;
            if (c == ' ') continue;
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << line << ": U+" << std::hex << c;
        }
    }
}

namespace {

// A script of `frames` app frames that notes, after each, the app's frame count and how
// the replay stood when the window let it go on.
class CountingScript : public hosts::desktop::WindowScript {
public:
    CountingScript(hosts::AppHost& host, const hosts::desktop::Replay& replay, int frames)
        : host_(host), replay_(replay), frames_(frames) {}
    int Run(std::function<bool()> afterFrame) override {
        for (int i = 0; i < frames_; ++i) {
            host_.Step();
            const long long frame = engine::Time::frameCount();
            if (!afterFrame()) break;
            seen.push_back({frame, engine::Time::frameCount(), replay_.held(), replay_.speed(),
                            replay_.line()});
        }
        return 0;
    }
    const engine::DrawList* pictureList() const override { return nullptr; }
    std::string currentLine() const override {
        return "line " + std::to_string(seen.size() + 1) + ": frames 1";
    }
    struct Seen {
        long long frame, frameAfterWindow;
        bool held;
        double speed;
        std::string line;
    };
    std::vector<Seen> seen;

private:
    hosts::AppHost& host_;
    const hosts::desktop::Replay& replay_;
    int frames_;
};

}  // namespace

TEST_F(SimulatorTest, HeldScriptStandsStillAndStepsOneFrameAtATime) {
    // Pressed before the script starts and taken one a pump: hold, step, step, go on,
    // then twice as fast.
    for (SDL_Scancode k : {SDL_SCANCODE_SPACE, SDL_SCANCODE_PERIOD, SDL_SCANCODE_PERIOD,
                           SDL_SCANCODE_SPACE, SDL_SCANCODE_EQUALS}) {
        Key(k, true);
        Key(k, false);
    }
    hosts::desktop::Replay& replay = sim_->panel().replay();
    const long long heldBefore = replay.heldFrames();
    CountingScript script(sim_->host(), replay, 8);
    EXPECT_EQ(sim_->Play(script, /*speed=*/100), 0);
    ASSERT_EQ(script.seen.size(), 8u);
    // Held after the first frame until the second step had let two frames through.
    const bool held[] = {true, true, false, false, false, false, false, false};
    const double speed[] = {100, 100, 100, 200, 200, 200, 200, 200};
    for (std::size_t i = 0; i < script.seen.size(); ++i) {
        const auto& s = script.seen[i];
        EXPECT_EQ(s.held, held[i]) << i;
        EXPECT_EQ(s.speed, speed[i]) << i;
        // The app stood still while the window waited, and went on one frame at a time.
        EXPECT_EQ(s.frameAfterWindow, s.frame) << i;
        if (i > 0) {
            EXPECT_EQ(s.frame, script.seen[i - 1].frame + 1) << i;
        }
        EXPECT_EQ(s.line, "line " + std::to_string(i + 1) + ": frames 1");
    }
    // While held the window went on drawing: the panel's buttons stay usable.
    EXPECT_GE(replay.heldFrames() - heldBefore, 1);
    EXPECT_FALSE(replay.playing());
}

TEST_F(SimulatorTest, RecordOptionWritesTheWholeSessionWhenTheWindowCloses) {
    sim_.reset();
    hosts::HostOptions host;
    host.dataDir = dir_ / "data-record";
    hosts::desktop::WindowOptions window;
    window.recordFile = (dir_ / "closing.scn").string();
    sim_ = std::make_unique<Simulator>(host, window);
    ASSERT_TRUE(Frames(5));
    Key(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(Frames(1));
    Key(SDL_SCANCODE_ESCAPE, false);
    Frames(3);
    EXPECT_EQ(sim_->panel().recordFile(), window.recordFile);
    sim_.reset();
    std::ifstream in(window.recordFile);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(
        source.rfind("# recorded in the simulator window from its launch\nframes 5\nkey back\n", 0),
        0u)
        << source;
}

TEST_F(SimulatorTest, PanelEdgeDragsAndTheLayoutHoldsWhenTheWindowIsResized) {
    ASSERT_TRUE(Frames(2));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int panel = sim_->panel().width(width);
    // The phone as large as fits left of the panel: as tall as the window.
    EXPECT_NEAR(sim_->view().height, static_cast<float>(height), 1);
    EXPECT_LE(sim_->view().x + sim_->view().width, static_cast<float>(width - panel) + 1);

    // The panel's left edge dragged 120 pixels to the left widens it; the phone moves over.
    // The panel's library takes events of its own window only and reads the pointer
    // itself too, so the X pointer moves along.
    const Uint32 id = SDL_GetWindowID(window);
    auto button = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        Push(e);
    };
    auto move = [&](float x, float y) {
        SDL_WarpMouseInWindow(window, static_cast<int>(x), static_cast<int>(y));
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
        Push(e);
    };
    const float edge = static_cast<float>(width - panel) + 1;
    move(edge, 400);
    ASSERT_TRUE(Frames(2));
    button(SDL_MOUSEBUTTONDOWN, edge, 400);
    ASSERT_TRUE(Frames(2));
    for (int step = 1; step <= 4; ++step) {
        move(edge - 30.0f * static_cast<float>(step), 400);
        ASSERT_TRUE(Frames(1));
    }
    button(SDL_MOUSEBUTTONUP, edge - 120, 400);
    ASSERT_TRUE(Frames(2));
    const int wider = sim_->panel().width(width);
    EXPECT_NEAR(wider, panel + 120, 4);
    EXPECT_LE(sim_->view().x + sim_->view().width, static_cast<float>(width - wider) + 1);

    // A taller, wider window: the panel keeps its width, the phone grows to the new height.
    SDL_SetWindowSize(window, width + 300, height + 200);
    ASSERT_TRUE(Frames(3));
    int newWidth = 0, newHeight = 0;
    SDL_GetWindowSize(window, &newWidth, &newHeight);
    ASSERT_EQ(newHeight, height + 200);
    EXPECT_EQ(sim_->panel().width(newWidth), wider);
    EXPECT_NEAR(sim_->view().height, static_cast<float>(newHeight), 1);
    EXPECT_LE(sim_->view().x + sim_->view().width, static_cast<float>(newWidth - wider) + 1);
}

TEST_F(SimulatorTest, RelaunchStartsTheAppAgainWithTheSettingsAsTheyAreNow) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    Click("AgreeButton");  // a preference the data folder keeps over the relaunch
    ASSERT_TRUE(Frames(5));
    auto& device = sim_->panel().device();
    // One key read only at launch, and two whose bounds check each other, moved so that
    // they can only be set in one order.
    ASSERT_TRUE(device.SetNumber("screen.width", 720)) << device.lastError();
    ASSERT_TRUE(device.SetNumber("wifi.max-rssi", -40)) << device.lastError();
    ASSERT_TRUE(device.SetNumber("wifi.min-rssi", -50)) << device.lastError();
    ASSERT_TRUE(device.SetChoice("network", 0)) << device.lastError();
    sim_->host().SetCameraPose({0.5f, 1.2f, -1}, engine::Quaternion::Euler(10, 20, 0));
    ASSERT_TRUE(Frames(2));
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("SHOW_PRIVACY"));

    std::string error;
    ASSERT_TRUE(sim_->Relaunch(error)) << error;
    ASSERT_TRUE(Frames(3));
    for (const auto& [key, value] : {std::pair{"screen.width", "720"},
                                     {"wifi.max-rssi", "-40"},
                                     {"wifi.min-rssi", "-50"},
                                     {"network", "none"}}) {
        EXPECT_EQ(sim_->host().device().Get(key), value) << key;
    }
    EXPECT_NEAR(Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Position().y, 1.2f, 1e-4f);
    // A new launch: the splash screen again, on the phone's 720 pixels.
    EXPECT_TRUE(InScene("Splash")) << engine::SceneManager::ActiveSceneName();
    EXPECT_NEAR(sim_->view().width / sim_->view().height, 720.0f / 2340.0f, 0.01f);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SHOW_PRIVACY")) << "the data folder is kept";
}

TEST_F(SimulatorTest, PlanesKeyShowsTheRecognisedPlanesInTheWindowOnly) {
    sim_.reset();
    std::filesystem::create_directories(dir_ / "data-planes");
    std::ofstream(dir_ / "data-planes" / "prefs.json")
        << R"({"LENGTH_HINT_KEY": 0, "TOOLS_HINT_KEY": 0})";
    hosts::HostOptions host;
    host.dataDir = dir_ / "data-planes";
    host.firstScene = "Main";
    sim_ = std::make_unique<Simulator>(host, hosts::desktop::WindowOptions{});
    ASSERT_TRUE(Frames(200));  // the table and the floor recognised
    auto planeDraws = [&] {
        int n = 0;
        for (const auto& d : sim_->drawList().meshes) n += d.mesh->name() == "PlaneFill";
        return n;
    };
    EXPECT_EQ(planeDraws(), 0);
    Key(SDL_SCANCODE_P, true);
    Key(SDL_SCANCODE_P, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_GE(planeDraws(), 2);
    Key(SDL_SCANCODE_P, true);
    Key(SDL_SCANCODE_P, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(planeDraws(), 0);
}

namespace {

// The phone's true pose as the device has it.
std::pair<engine::Vector3, engine::Quaternion> TruePose(hosts::AppHost& host) {
    return host.device().Read([](const platform::device::DeviceValues& v) {
        return std::pair{v.cameraPosition, v.cameraRotation};
    });
}

bool Same(const std::pair<engine::Vector3, engine::Quaternion>& a,
          const std::pair<engine::Vector3, engine::Quaternion>& b) {
    return std::memcmp(&a.first, &b.first, sizeof a.first) == 0 &&
           std::memcmp(&a.second, &b.second, sizeof a.second) == 0;
}

}  // namespace

TEST_F(SimulatorTest, PoseTypedInThePanelIsThePoseAScriptSets) {
    ASSERT_TRUE(Frames(3));
    const hosts::desktop::PhonePose typed{{0.3f, 1.4f, -1.2f}, 25, -15, 5};
    sim_->controls().Place(typed);
    ASSERT_TRUE(Frames(2));
    const auto inWindow = TruePose(sim_->host());
    const std::string session = sim_->panel().recorder().Script();
    sim_.reset();

    hosts::HostOptions options;
    options.dataDir = dir_ / "data-pose";
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, false);
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse("pose 0.3 1.4 -1.2 25 -15 5\n", error);
    ASSERT_TRUE(script);
    ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str();
    EXPECT_TRUE(Same(inWindow, TruePose(host)));
    EXPECT_NE(session.find("\npose 0.300000012 1.39999998 -1.20000005 25 -15 5\n"),
              std::string::npos)
        << session;
}

TEST_F(SimulatorTest, SavedViewpointComesBackExactlyAlsoInTheNextSession) {
    ASSERT_TRUE(Frames(3));
    sim_->controls().SetWalkSpeed(2);
    sim_->controls().Place({{0.25f, 1.3f, -1.1f}, 12.5f, 33, 0});
    ASSERT_TRUE(Frames(1));
    const auto kept = TruePose(sim_->host());
    SDL_Event ctrl1{};
    ctrl1.type = SDL_KEYDOWN;
    ctrl1.key.keysym.scancode = SDL_SCANCODE_1;
    ctrl1.key.keysym.mod = KMOD_LCTRL;
    Push(ctrl1);
    Key(SDL_SCANCODE_1, false);
    ASSERT_TRUE(Frames(2));
    // Walk away for half a second at the slider's 2 m/s: a metre.
    const engine::Vector3 before = Position();
    Key(SDL_SCANCODE_W, true);
    ASSERT_TRUE(Frames(30));
    Key(SDL_SCANCODE_W, false);
    ASSERT_TRUE(Frames(1));
    EXPECT_NEAR(engine::Vector3::Distance(Position(), before), 1.0f, 0.05f);
    Key(SDL_SCANCODE_1, true);
    Key(SDL_SCANCODE_1, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_TRUE(Same(TruePose(sim_->host()), kept));

    // The file in the data folder keeps it for the next session on this world.
    sim_.reset();
    hosts::HostOptions host;
    host.dataDir = dir_ / "data";
    sim_ = std::make_unique<Simulator>(host, hosts::desktop::WindowOptions{});
    ASSERT_EQ(sim_->viewpoints().list().size(), 1u);
    EXPECT_EQ(sim_->viewpoints().list()[0].name, "1");
    ASSERT_TRUE(Frames(2));
    Key(SDL_SCANCODE_1, true);
    Key(SDL_SCANCODE_1, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_TRUE(Same(TruePose(sim_->host()), kept));
}

TEST(ViewpointsTest, AFileThatIsNotOursIsLeftAlone) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("halvex-viewpoints-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* text;
        bool problem;
    };
    const Case cases[] = {
        {"{not json", true},
        {R"({"worlds/room": [{"name": "a", "pose": [1, 2]}]})", true},
        {R"({"worlds/other": [{"name": "a", "pose": [1, 2, 3, 4, 5, 6]}]})", false},
    };
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        hosts::desktop::Viewpoints v(file, "worlds/room");
        EXPECT_TRUE(v.list().empty()) << c.text;
        EXPECT_EQ(!v.problem().empty(), c.problem) << c.text;
        v.Keep("mine", {{1, 2, 3}, 4, 5, 6});
        std::ifstream in(file);
        const std::string now((std::istreambuf_iterator<char>(in)), {});
        if (c.problem) {
            EXPECT_EQ(now, c.text) << "written over";
        } else {
            EXPECT_NE(now.find("worlds/other"), std::string::npos) << now;
            EXPECT_NE(now.find("mine"), std::string::npos) << now;
        }
    }
    std::filesystem::remove(file);
}

TEST_F(SimulatorTest, PickedWorldStartsTheAppAgainInThatRoom) {
    // Another room: the furnished room with its table renamed and the phone starting
    // elsewhere.
    std::ifstream in(engine::Resources::Root() / "worlds" / "room.json");
    ASSERT_TRUE(in) << engine::Resources::Root();
    std::string room((std::istreambuf_iterator<char>(in)), {});
    auto json = nlohmann::json::parse(room);
    for (auto& plane : json["planes"]) {
        if (plane["name"] == "table top") plane["name"] = "bench top";
    }
    json["phone"]["position"] = {0.4, 1.5, -2.0};
    const auto file = dir_ / "bench.json";
    std::ofstream(file) << json.dump();

    std::string error;
    EXPECT_FALSE(sim_->ChangeWorld((dir_ / "no-such-world.json").string(), error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(Frames(2));
    EXPECT_NEAR(Position().x, 0, 1e-4f) << "a world that does not load changes nothing";

    ASSERT_TRUE(sim_->ChangeWorld(file.string(), error)) << error;
    ASSERT_TRUE(Frames(2));
    EXPECT_NEAR(Position().x, 0.4f, 1e-4f);
    EXPECT_TRUE(InScene("Splash"));
    const auto& planes = platform::ar::CurrentWorld::Get().planes;
    EXPECT_TRUE(std::any_of(planes.begin(), planes.end(),
                            [](const auto& p) { return p.name == "bench top"; }));
}
