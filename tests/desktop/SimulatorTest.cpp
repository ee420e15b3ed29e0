#include "hosts/desktop/Simulator.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/shell/Global.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "hosts/desktop/SidePanel.h"
#include "hosts/halvex/InWindow.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/StateDump.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/device/DeviceState.h"
#include "tests/support/XvfbServer.h"

namespace {

using hosts::desktop::Simulator;

// The window under a private X server, driven by synthetic SDL events as a user's hands.
class SimulatorTest : public ::testing::Test {
protected:
    // The server has to be up before SetUp builds a simulator and must outlive the last one, so it
    // belongs to the suite and not to a test.
    static void SetUpTestSuite() { xvfb_ = std::make_unique<testsupport::XvfbServer>(); }
    static void TearDownTestSuite() { xvfb_.reset(); }

    void SetUp() override {
        // A fatal failure here leaves SetUp at once and the test body is not run, so no simulator
        // is built without a display.
        ASSERT_TRUE(xvfb_->ok()) << xvfb_->error();
        engine::Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's files.
        // Tests within one process reuse the same name, which is why the directory is emptied
        // first.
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
        // The simulator goes before its directory, because its data and screenshot folders lie
        // inside.
        sim_.reset();
        std::filesystem::remove_all(dir_);
    }

    // SDL copies the event into its queue, so the address of this by-value parameter need not
    // outlive the call.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Fills in both the scancode and the keycode, so a handler may look at either. A key counts as
    // held until the matching up event is pushed; one down event is enough for a long press.
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        Push(e);
    }
    // Motion and button events keep their coordinates in different members of the SDL union, so
    // the type decides which one is filled. Fractions are cut off: 100.7 becomes pixel 100.
    static void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            // Any type other than motion is filled in as a left button event; only a button down
            // counts as pressed.
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        Push(e);
    }

    // Stops at the first frame that reports false, the sign that the simulator has ended. Callers
    // therefore use a true result for "still running" and a false one for "closed within this many
    // frames".
    bool Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!sim_->Frame()) return false;
        }
        return true;
    }
    // Asks the condition before each frame, so one that already holds costs no frame. It is asked
    // once more at the end, so a condition met by the very last allowed frame, or by the frame
    // that closed the window, still counts.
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
        // Walks depth first with its own stack. The last node pushed is looked at first, so among
        // siblings of the same name the later one is found.
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            // The children of an inactive node are not pushed either, so its whole branch is left
            // out.
            if (!n->activeInHierarchy()) continue;
            if (n->name() == name) return n;
            for (std::size_t c = 0; c < n->childCount(); ++c) stack.push_back(n->child(c));
        }
        return nullptr;
    }

    // A left click where the node sits in the window, as the user's finger would tap.
    void Click(const std::string& name) {
        // The node is looked up at the moment of the click, so its rectangle is the current one.
        // These assertions leave only this helper, not the calling test; a caller that must stop
        // wraps the call in ASSERT_NO_FATAL_FAILURE.
        engine::Node* node = Active(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Rect r = sim_->view().ToWindow(node->WorldRect());
        const float x = r.x + r.width / 2;
        const float y = r.y + r.height / 2;
        // Move, press and release each get a frame of their own. The press is thus seen as down
        // for one frame before the release arrives.
        Mouse(SDL_MOUSEMOTION, x, y);
        ASSERT_TRUE(Frames(1));
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        ASSERT_TRUE(Frames(1));
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        ASSERT_TRUE(Frames(1));
    }

    engine::Vector3 Position() {
        // The position comes back by value, so one taken before a walk can be compared with one
        // taken after it.
        return sim_->host().device().read(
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

// Goes through one session from consent to exit. The stages build on each other: a later one needs
// the scene and screen the earlier one left.
TEST_F(SimulatorTest, ConsentArModeWalkScreenshotAndBack) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    Click("AgreeButton");
    Click("ARButton");
    ASSERT_TRUE(FramesUntil([] { return InScene("Main"); }, 300));

    // W walks the phone forward at 1 m/s, level with the floor.
    const engine::Vector3 before = Position();
    // The key stays down for 30 frames of 1/60 s, so half a second at 1 m/s gives the 0.5 m
    // expected below. The tolerance of 0.02 m is a little more than one frame's step of about
    // 0.017 m.
    Key(SDL_SCANCODE_W, true);
    ASSERT_TRUE(Frames(30));
    Key(SDL_SCANCODE_W, false);
    ASSERT_TRUE(Frames(1));
    const engine::Vector3 after = Position();
    EXPECT_NEAR((after - before).magnitude(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(after.y, before.y);

    // The camera finds a plane and the measuring screen comes up.
    ASSERT_TRUE(FramesUntil([&] { return Active("AddButton") != nullptr; }, 60 * 30));

    // Both key events are handled in the one frame that follows, and that frame must also have
    // written the picture, since its path is read right after.
    Key(SDL_SCANCODE_F12, true);
    Key(SDL_SCANCODE_F12, false);
    ASSERT_TRUE(Frames(1));
    ASSERT_TRUE(sim_->lastScreenshot());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb return four bytes a pixel whatever the file holds. The pixel
    // arithmetic in `at` relies on that; `channels` receives the file's own count.
    unsigned char* png =
        stbi_load(sim_->lastScreenshot()->string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    const hosts::desktop::PhoneView v = sim_->view();
    auto at = [&](float x, float y) {
        return png + (static_cast<int>(y) * width + static_cast<int>(x)) * 4;
    };
    // The phone screen fills the window's height left of the panel, its aspect kept.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 860);
    EXPECT_FLOAT_EQ(v.height, 860);
    // 860 * 1080 / 2340 is about 396.9, so half a pixel is allowed for rounding.
    EXPECT_NEAR(v.width, 860.0f * 1080 / 2340, 0.5f);
    // The share of a window rect's pixels that `is` holds for.
    auto share = [&](const engine::Rect& r, auto is) {
        // Steps through the rectangle one pixel at a time. It must lie inside the picture, because
        // `at` does no bounds check.
        int hits = 0, all = 0;
        for (float y = r.y; y < r.yMax(); y += 1) {
            for (float x = r.x; x < r.xMax(); x += 1, ++all) hits += is(at(x, y)) ? 1 : 0;
        }
        // A rectangle without pixels gives a share of 0 instead of a division by zero.
        return all ? static_cast<double>(hits) / all : 0.0;
    };
    // The measuring screen: the blue add button where the app placed it...
    const engine::Rect add = v.ToWindow(Active("AddButton")->WorldRect());
    // Blue must lead red by more than 60 on over 30 percent of the button, which leaves room for
    // its icon and edges.
    EXPECT_GT(share(add, [](const unsigned char* p) { return p[2] > p[0] + 60; }), 0.3);
    // ...over the camera image of the room: the wooden floor below the table, warm, not blue.
    const engine::Rect floor{v.x, v.y + v.height * 0.8f, v.width, v.height * 0.05f};
    EXPECT_GT(share(floor, [](const unsigned char* p) { return p[0] > p[2] + 15; }), 0.5);
    // Outside the phone: the window's plain backdrop.
    EXPECT_LT(share({0, 0, v.x - 2, 100.0f}, [](const unsigned char* p) { return p[0] > 40; }),
              0.01);
    stbi_image_free(png);

    // Esc is the back key: in the measuring scene it ends the app, and the window closes.
    Key(SDL_SCANCODE_ESCAPE, true);
    // Nothing is waited for between press and release, so both reach the same frame. The app may
    // take up to 60 frames to end; Frames then returns false.
    Key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_FALSE(Frames(60));
    EXPECT_TRUE(sim_->host().quit());
}

TEST_F(SimulatorTest, HeldFingerKeepsThePointerDownUntilReleased) {
    ASSERT_TRUE(FramesUntil([] { return InScene("Start"); }, 600));
    ASSERT_TRUE(Frames(60));
    engine::Node* agree = Active("AgreeButton");
    ASSERT_NE(agree, nullptr);
    const engine::Rect r = sim_->view().ToWindow(agree->WorldRect());
    Mouse(SDL_MOUSEBUTTONDOWN, r.x + r.width / 2, r.y + r.height / 2);
    // No mouse event arrives during these 30 frames, so the pointer can only be down because the
    // single press is remembered.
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
    EXPECT_TRUE(sim_->Frame());  // the window goes on after the script
    sim_.reset();
    {
        hosts::HostOptions options;
        options.dataDir = dir_ / "data-headless";
        hosts::AppHost host(options);
        hosts::Runner runner(host, out, err, false);
        ASSERT_EQ(runner.Run(*headless), hosts::Runner::kOk) << err.str();
    }
    for (const char* name : {"start.png", "main.png"}) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0, c = 0;
        unsigned char* a = stbi_load((dir_ / "window" / name).string().c_str(), &w1, &h1, &c, 4);
        unsigned char* b = stbi_load((dir_ / "headless" / name).string().c_str(), &w2, &h2, &c, 4);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(w1, 1080);
        EXPECT_EQ(h1, 2340);
        ASSERT_EQ(w1 * h1, w2 * h2) << name;
        EXPECT_EQ(std::memcmp(a, b, static_cast<std::size_t>(w1) * h1 * 4), 0) << name;
        stbi_image_free(a);
        stbi_image_free(b);
    }
}

// A session recorded through the window's input replays headless to the same state.
TEST_F(SimulatorTest, RecordedSessionReplaysHeadlessToTheSameState) {
    const std::filesystem::path file = dir_ / "session.scn";
    ASSERT_TRUE(sim_->panel().StartRecording(file.string()));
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
    sim_->panel().StopRecording();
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
    ASSERT_TRUE(sim_->panel().StartRecording(file.string()));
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
    sim_->panel().StopRecording();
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
    // Without the wrapper a button that is not found would end only Click, and the test would go
    // on with the wrong screen.
    ASSERT_NO_FATAL_FAILURE(Click("PrivacyPolicyButton"));
    ASSERT_TRUE(FramesUntil([&] { return Active("PrivacyFullTextButton") != nullptr; }, 60));
    ASSERT_NO_FATAL_FAILURE(Click("PrivacyFullTextButton"));
    ASSERT_TRUE(
        FramesUntil([] { return platform::android::WebViewScreen::Get().state().shown; }, 60));
    ASSERT_TRUE(Frames(2));
    const hosts::desktop::PhoneView v = sim_->view();
    // Returns the pixels with the picture's width, which `changed` needs to find the start of a
    // row.
    const auto shot = [&] {
        Key(SDL_SCANCODE_F12, true);
        Key(SDL_SCANCODE_F12, false);
        EXPECT_TRUE(Frames(1));
        int width = 0, height = 0, channels = 0;
        unsigned char* png =
            stbi_load(sim_->lastScreenshot()->string().c_str(), &width, &height, &channels, 4);
        // The pixels are copied into the vector before stb's buffer is freed.
        std::vector<unsigned char> pixels(png, png + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(png);
        return std::pair{pixels, width};
    };
    // Pixels that differ between two shots inside a window rect.
    const auto changed = [](const auto& a, const auto& b, const engine::Rect& r) {
        // Compares three of the four bytes, so a difference in alpha alone is not counted. The
        // first picture's width is used for both, so the two must be the same size.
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
    // The wheel event below is given no position, so the pointer is moved over the page first.
    Mouse(SDL_MOUSEMOTION, v.x + v.width / 2, v.y + v.height / 2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -5;  // towards the user: further down the page
    Push(wheel);
    ASSERT_TRUE(Frames(1));
    // Five notches scroll by 600, so one notch is worth 120.
    EXPECT_FLOAT_EQ(platform::android::WebViewScreen::Get().state().scroll, 600);
    const auto scrolled = shot();
    // The bar is the top 6 percent of the phone and the page strip runs from 15 to 85 percent; the
    // gap keeps the edge between them out of both counts.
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
    // The drag needs the press, the move and the release in separate frames, with the button still
    // down when the move arrives.
    Mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    ASSERT_TRUE(Frames(1));
    Mouse(SDL_MOUSEMOTION, cx, cy - 100);
    ASSERT_TRUE(Frames(1));
    Mouse(SDL_MOUSEBUTTONUP, cx, cy - 100);
    ASSERT_TRUE(Frames(1));
    // A move up the window must give a positive travel, so screen y grows upwards while window y
    // grows downwards. The page then scrolls further by that travel, on top of the 600 from the
    // wheel.
    const float travel = v.ToScreen(cx, cy - 100).y - v.ToScreen(cx, cy).y;
    EXPECT_GT(travel, 0);
    EXPECT_FLOAT_EQ(platform::android::WebViewScreen::Get().state().scroll, 600 + travel);
}

}  // namespace
