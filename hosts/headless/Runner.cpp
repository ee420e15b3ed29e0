#include "hosts/headless/Runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hosts/headless/StateDump.h"
#include "platform/android/Records.h"
#include "platform/android/app/MapCommands.h"
#include "platform/android/framework/WebViewScreen.h"

namespace hosts {

using engine::Node;

namespace {

constexpr double kDefaultWaitLimit = 60.0;

bool IsWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

Node* FindIn(engine::Scene& scene, const std::string& target, bool activeOnly) {
    if (target.find('/') != std::string::npos) {
        Node* n = scene.Find(target);
        return n && (!activeOnly || n->activeInHierarchy()) ? n : nullptr;
    }
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        Node* root = scene.root(i);
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n->name() == target && (!activeOnly || n->activeInHierarchy())) return n;
            for (std::size_t c = n->childCount(); c > 0; --c) stack.push_back(n->child(c - 1));
        }
    }
    return nullptr;
}

std::string PrefText(const std::string& key, bool& found) {
    nlohmann::json all = nlohmann::json::parse(engine::PlayerPrefs::Snapshot());
    found = all.contains(key);
    if (!found) return {};
    const nlohmann::json& entry = all[key];
    const std::string type = entry["type"];
    if (type == "int") return std::to_string(entry["value"].get<long long>());
    if (type == "float") return engine::ToString(entry["value"].get<float>());
    return entry["value"].get<std::string>();
}

}  // namespace

Runner::Runner(AppHost& host, std::ostream& out, std::ostream& err, bool transcript)
    : host_(host), out_(out), err_(err), transcript_(transcript) {}

Runner::~Runner() = default;

bool Runner::SetScreenshots(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the folder '" + dir.string() + "'";
        return false;
    }
    shotsDir_ = dir;
    return true;
}

int Runner::Run(const Script& script) {
    const bool shoots = std::any_of(script.commands().begin(), script.commands().end(),
                                    [](const Command& c) { return c.name == "screenshot"; });
    if (shoots || !shotsDir_.empty()) pictures_ = std::make_unique<Pictures>(host_);
    const int code = RunCommands(script);
    if (!shotsDir_.empty()) {
        std::string error;
        if (!sheet_.Write(shotsDir_, "Halvex: " + std::to_string(shots_) + " screens", error)) {
            err_ << error << "\n";
            return kScriptError;
        }
    }
    return code;
}

int Runner::RunCommands(const Script& script) {
    Transcribe();
    if (!shotError_.empty()) {
        err_ << shotError_ << "\n";
        return kScriptError;
    }
    for (const Command& cmd : script.commands()) {
        if (stopped_) return kOk;
        if (host_.quit() && cmd.name != "expect-quit" && cmd.name.rfind("expect", 0) != 0 &&
            cmd.name != "dump" && cmd.name != "print") {
            err_ << "line " << cmd.line << ": " << cmd.name << ": the app has ended\n";
            return kScriptError;
        }
        Failure f = Execute(cmd);
        if (f.code == kOk && !shotError_.empty()) f = {kScriptError, shotError_};
        if (stopped_) return kOk;
        if (f.code != kOk) {
            err_ << "line " << cmd.line << ": " << f.message << "\n";
            err_ << "recent log:\n";
            for (const auto& e : engine::Log::Recent(15)) {
                err_ << "  [" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
            }
            return f.code;
        }
    }
    return kOk;
}

Runner::Failure Runner::Execute(const Command& cmd) {
    const std::string& n = cmd.name;
    if (n.rfind("expect", 0) != 0 && n != "print" && n != "dump") {
        Say("> " + n + (cmd.text.empty() ? "" : " ") + cmd.text);
    }
    if (n == "frames") {
        int count = 0;
        engine::TryParseInt(cmd.args[0], count);
        Frames(count);
    } else if (n == "wait") {
        double seconds = 0;
        TryParseSeconds(cmd.args[0], seconds);
        Seconds(seconds);
    } else if (n == "wait-for-scene" || n == "wait-for-text") {
        return WaitFor(cmd);
    } else if (n == "tap") {
        return Tap(cmd, true, true);
    } else if (n == "press") {
        return Tap(cmd, true, false);
    } else if (n == "release") {
        return Tap(cmd, false, true);
    } else if (n == "type") {
        return Type(cmd);
    } else if (n == "key") {
        if (cmd.args[0] != "back") return {kScriptError, "key: only 'back' is known"};
        if (host_.paused()) return {kScriptError, "key: the app is paused; resume it first"};
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frames(1);
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
    } else if (n == "pose" || n == "aim") {
        return Pose(cmd);
    } else if (n == "device") {
        std::string error;
        if (!host_.SetDevice(cmd.args[0], error)) return {kScriptError, "device: " + error};
    } else if (n == "pause") {
        host_.Pause();
    } else if (n == "resume") {
        host_.Resume();
    } else if (n == "screenshot") {
        return Screenshot(cmd);
    } else if (n == "dump") {
        out_ << StateDump::Json(host_) << std::endl;
    } else if (n == "print") {
        out_ << cmd.text << std::endl;
    } else if (platform::android::app::MapCommands::Handles(n)) {
        std::string error;
        if (!platform::android::app::MapCommands::Run(n, cmd.args, error))
            return {kScriptError, n + ": " + error};
        Frames(1);
    } else if (n == "web-scroll") {
        float pixels = 0;
        if (!engine::TryParseFloat(cmd.args[0], pixels) || !std::isfinite(pixels))
            return {kScriptError, "web-scroll: '" + cmd.args[0] + "' is not a number of pixels"};
        if (!platform::android::WebViewScreen::Get().Scroll(pixels))
            return {kScriptError, "web-scroll: no web page is open"};
        Frames(1);
    } else {
        return Expect(cmd);
    }
    return {kOk, {}};
}

void Runner::Frames(int count) {
    for (int i = 0; i < count && !host_.quit() && !stopped_; ++i) {
        host_.Step();
        Transcribe();
        if (frameHook_ && !frameHook_()) stopped_ = true;
    }
}

void Runner::Seconds(double seconds) {
    Frames(static_cast<int>(std::llround(seconds / AppHost::kFrameSeconds)));
}

Runner::Failure Runner::WaitFor(const Command& cmd) {
    std::string wanted = cmd.name == "wait-for-scene" ? cmd.args[0] : cmd.text;
    double limit = kDefaultWaitLimit;
    if (cmd.name == "wait-for-scene" && cmd.args.size() > 1) {
        if (cmd.args.size() > 2 || !TryParseSeconds(cmd.args[1], limit) || limit <= 0)
            return {kScriptError, "wait-for-scene NAME [MAX-SECONDS], at most " + std::to_string(kMaxSeconds) + " s"};
    }
    auto reached = [&] {
        if (cmd.name == "wait-for-scene") return engine::SceneManager::ActiveSceneName() == wanted;
        for (const auto& t : StateDump::Texts()) {
            if (t.text == wanted) return true;
        }
        return false;
    };
    const int maxFrames = static_cast<int>(std::llround(limit / AppHost::kFrameSeconds));
    for (int i = 0; i < maxFrames && !reached() && !host_.quit() && !stopped_; ++i) Frames(1);
    if (reached()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": expected '" + wanted + "' within " +
                                    engine::ToString(limit) + " s; scene is '" +
                                    engine::SceneManager::ActiveSceneName() + "'"};
}

Node* Runner::FindNode(const std::string& target) const {
    engine::Engine& e = host_.engine();
    for (bool activeOnly : {true, false}) {
        if (Node* n = FindIn(e.activeScene(), target, activeOnly)) return n;
        if (Node* n = FindIn(e.keptScene(), target, activeOnly)) return n;
    }
    return nullptr;
}

Runner::Failure Runner::Tap(const Command& cmd, bool down, bool up) {
    const std::string& target = cmd.args[0];
    if (host_.paused()) return {kScriptError, cmd.name + ": the app is paused; resume it first"};
    Node* node = FindNode(target);
    if (!node) return {kScriptError, cmd.name + ": no node '" + target + "'"};
    if (!node->activeInHierarchy()) return {kScriptError, cmd.name + ": '" + target + "' is hidden"};
    if (!node->hasRect()) return {kScriptError, cmd.name + ": '" + target + "' is not on screen"};
    engine::Vector2 at = node->WorldRect().center();
    Node* hit = engine::EventSystem::RaycastTop(at);
    if (!hit) return {kScriptError, cmd.name + ": nothing can be touched at '" + target + "'"};
    if (!IsWithin(hit, node) && !IsWithin(node, hit)) {
        return {kScriptError, cmd.name + ": '" + target + "' is covered by '" + hit->Path() + "'"};
    }
    // The engine delivers the touch inside the next frame; by then the node may have moved
    // (an opening panel) or been covered, and a touch that misses must not pass unnoticed.
    const std::string path = node->Path();
    if (down) {
        engine::EventSystem::QueuePointerDown(at);
        Frames(1);
        if (Failure f = Landed(cmd, path, engine::EventSystem::lastDown()); f.code != kOk) return f;
    }
    if (up) {
        engine::EventSystem::QueuePointerUp(at);
        Frames(1);
        if (Failure f = Landed(cmd, path, engine::EventSystem::lastUp()); f.code != kOk) return f;
    }
    return {kOk, {}};
}

Runner::Failure Runner::Landed(const Command& cmd, const std::string& path,
                               const engine::EventSystem::Delivery& delivery) const {
    const std::string& target = cmd.args[0];
    if (delivery.frame != engine::Time::frameCount()) {
        return {kScriptError, cmd.name + ": the app ended before the touch on '" + target + "' arrived"};
    }
    const std::string& hit = delivery.hitPath;
    auto within = [](const std::string& inner, const std::string& outer) {
        return inner == outer || inner.starts_with(outer + "/");
    };
    if (hit.empty()) {
        return {kScriptError, cmd.name + ": the touch on '" + target +
                                  "' met nothing when the frame delivered it (is it still opening?)"};
    }
    if (!within(hit, path) && !within(path, hit)) {
        return {kScriptError, cmd.name + ": the touch on '" + target + "' met '" + hit +
                                  "' when the frame delivered it"};
    }
    return {kOk, {}};
}

Runner::Failure Runner::Type(const Command& cmd) {
    if (cmd.args.size() < 2) return {kScriptError, "type NODE TEXT"};
    if (host_.paused()) return {kScriptError, "type: the app is paused; resume it first"};
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, "type: no node '" + cmd.args[0] + "'"};
    auto* field = node->GetComponent<engine::InputField>();
    if (!field) return {kScriptError, "type: '" + cmd.args[0] + "' is not an input field"};
    if (!node->activeInHierarchy()) return {kScriptError, "type: '" + cmd.args[0] + "' is hidden"};
    std::string text = cmd.text.substr(cmd.args[0].size() + 1);
    field->SetTextFromUser(text);
    Frames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Pose(const Command& cmd) {
    float v[6] = {};
    for (std::size_t i = 0; i < cmd.args.size(); ++i) engine::TryParseFloat(cmd.args[i], v[i]);
    engine::Vector3 p{v[0], v[1], v[2]};
    if (cmd.name == "aim") {
        engine::Vector3 from = host_.cameraPosition();
        if ((p - from).sqrMagnitude() < 1e-10f) return {kScriptError, "aim: the phone is at that point"};
        host_.SetCameraPose(from, engine::Quaternion::LookRotation(p - from));
    } else {
        host_.SetCameraPose(p, engine::Quaternion::Euler(v[3], v[4], v[5]));
    }
    Frames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Expect(const Command& cmd) {
    const std::string& n = cmd.name;
    auto fail = [&](std::string message) { return Failure{kExpectationFailed, n + ": " + message}; };
    auto texts = StateDump::Texts();
    auto anyText = [&](auto pred) {
        for (const auto& t : texts) {
            if (pred(t.text)) return true;
        }
        return false;
    };
    auto shown = [&] {
        std::string list;
        for (const auto& t : texts) list += "\n    '" + t.text + "' (" + t.path + ")";
        return list.empty() ? std::string(" none") : list;
    };
    if (n == "expect-text") {
        if (!anyText([&](const std::string& t) { return t == cmd.text; }))
            return fail("no visible text '" + cmd.text + "'; visible:" + shown());
    } else if (n == "expect-text-contains") {
        if (!anyText([&](const std::string& t) { return t.find(cmd.text) != std::string::npos; }))
            return fail("no visible text contains '" + cmd.text + "'; visible:" + shown());
    } else if (n == "expect-no-text") {
        if (anyText([&](const std::string& t) { return t == cmd.text; }))
            return fail("'" + cmd.text + "' is visible");
    } else if (n == "expect-node-text") {
        if (cmd.args.size() < 2) return {kScriptError, "expect-node-text NODE TEXT"};
        Node* node = FindNode(cmd.args[0]);
        if (!node) return {kScriptError, n + ": no node '" + cmd.args[0] + "'"};
        auto* text = node->GetComponentInChildren<engine::Text>(true);
        if (!text) return {kScriptError, n + ": '" + cmd.args[0] + "' has no text"};
        std::string wanted = cmd.text.substr(cmd.args[0].size() + 1);
        if (text->text() != wanted)
            return fail("'" + cmd.args[0] + "' shows '" + text->text() + "', not '" + wanted + "'");
    } else if (n == "expect-log" || n == "expect-no-log") {
        bool found = engine::Log::Contains(cmd.text);
        if (n == "expect-log" && !found) return fail("no log line contains '" + cmd.text + "'");
        if (n == "expect-no-log" && found) return fail("a log line contains '" + cmd.text + "'");
    } else if (n == "expect-scene") {
        const std::string& scene = engine::SceneManager::ActiveSceneName();
        if (scene != cmd.args[0]) return fail("the scene is '" + scene + "', not '" + cmd.args[0] + "'");
    } else if (n == "expect-pref" || n == "expect-no-pref") {
        const std::string& key = cmd.args[0];
        bool found = false;
        std::string value = PrefText(key, found);
        if (n == "expect-no-pref") {
            if (found) return fail("'" + key + "' holds '" + value + "'");
        } else {
            if (cmd.args.size() < 2) return {kScriptError, "expect-pref KEY VALUE"};
            std::string wanted = cmd.text.substr(key.size() + 1);
            if (!found) return fail("'" + key + "' is absent, expected '" + wanted + "'");
            if (value != wanted) return fail("'" + key + "' holds '" + value + "', not '" + wanted + "'");
        }
    } else if (n == "expect-active" || n == "expect-inactive") {
        Node* node = FindNode(cmd.args[0]);
        bool active = node && node->activeInHierarchy();
        if (n == "expect-active" && !node) return {kScriptError, n + ": no node '" + cmd.args[0] + "'"};
        if (n == "expect-active" && !active) return fail("'" + cmd.args[0] + "' is inactive");
        if (n == "expect-inactive" && active) return fail("'" + cmd.args[0] + "' is active");
    } else if (n == "expect-record") {
        bool found = false;
        std::string all;
        for (const std::string& line : platform::android::Records::Get().lines()) {
            if (line.find(cmd.text) != std::string::npos) found = true;
            all += "\n    " + line;
        }
        if (!found) return fail("no record contains '" + cmd.text + "'; records:" + (all.empty() ? " none" : all));
    } else if (n == "expect-quit") {
        if (!host_.quit()) return fail("the app is still running");
    }
    return {kOk, {}};
}

void Runner::Say(const std::string& line) {
    if (transcript_) out_ << line << std::endl;
    if (!shotsDir_.empty()) sheet_.AddLine(line);
}

Runner::Failure Runner::Screenshot(const Command& cmd) {
    int width = 0;
    if (cmd.args.empty() || cmd.args.size() > 2 ||
        (cmd.args.size() == 2 && (!engine::TryParseInt(cmd.args[1], width) || width <= 0))) {
        return {kScriptError, "screenshot FILE [WIDTH]"};
    }
    std::string error;
    if (!pictures_->Save(cmd.args[0], error, width)) return {kScriptError, "screenshot: " + error};
    return {kOk, {}};
}

bool Runner::ShootScreen() {
    std::string scene = engine::SceneManager::ActiveSceneName();
    for (char& c : scene) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    }
    char number[16];
    std::snprintf(number, sizeof number, "%04d", ++shots_);
    const std::string name = std::string(number) + "-" + scene + ".png";
    std::string error;
    if (!pictures_->Save(shotsDir_ / name, error)) {
        shotError_ = "screenshots: " + error;
        return false;
    }
    sheet_.AddShot(name);
    if (transcript_) out_ << "   [screenshot " << (shotsDir_ / name).string() << "]" << std::endl;
    return true;
}

void Runner::Transcribe() {
    if (!transcript_ && shotsDir_.empty()) return;
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    bool changed = false;
    if (scene != lastScene_) {
        Say("== scene \"" + scene + "\" (" + engine::FormatNumber(engine::Time::time(), "0.00") + " s)");
        lastScene_ = scene;
        lastTexts_.clear();
        changed = true;
    }
    std::string texts;
    for (const auto& t : StateDump::Texts()) {
        if (t.text.empty()) continue;
        std::string line = t.text;
        for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 6)) {
            line.replace(at, 1, "\n   | ");
        }
        texts += "   | " + line + "\n";
    }
    if (texts != lastTexts_) {
        const std::string heading = "-- screen at " + engine::FormatNumber(engine::Time::time(), "0.00") + " s";
        Say(texts.empty() ? heading : heading + "\n" + texts.substr(0, texts.size() - 1));
        lastTexts_ = texts;
        changed = true;
    }
    if (changed && !shotsDir_.empty() && shotError_.empty()) ShootScreen();
}

}  // namespace hosts
