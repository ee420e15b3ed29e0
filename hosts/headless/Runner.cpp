#include "hosts/headless/Runner.h"

// Sections: the handlers of the commands; the run loop; running time; waits; touch and the phone;
// output; expectations; the transcript.

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hosts/headless/StateDump.h"
#include "platform/android/Records.h"
#include "platform/android/app/MapCommands.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/ar/Trajectory.h"

namespace hosts {

using engine::Node;

namespace {

constexpr double kDefaultWaitLimit = 60.0;
// A long wait still shows that the run is alive.
constexpr double kProgressEvery = 600.0;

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

// A record matches KIND when KIND is its kind or part of its line
// (`expect-record toast`, `expect-record "type=\"splash\""`).
long long CountRecords(const std::string& what, std::string* all = nullptr) {
    long long count = 0;
    for (const auto& record : platform::android::Records::Get().all()) {
        const std::string line = record.line();
        if (record.kind == what || line.find(what) != std::string::npos) ++count;
        if (all) *all += "\n    " + line;
    }
    return count;
}

long long CountLogLines(const std::string& needle) {
    long long count = 0;
    for (const auto& e : engine::Log::Entries()) {
        if (e.text.find(needle) != std::string::npos) ++count;
    }
    return count;
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

std::string ListTexts(const std::vector<VisibleText>& texts) {
    std::string list;
    for (const auto& t : texts) {
        list += "\n    '" + t.text + "' (" + t.path + (t.covered ? ", covered" : "") + ")";
    }
    return list.empty() ? std::string(" none") : list;
}

// Covered texts count: a dimming overlay still lets the user read what lies under it.
bool AnyText(const std::function<bool(const std::string&)>& pred) {
    for (const auto& t : StateDump::Texts()) {
        if (pred(t.text)) return true;
    }
    return false;
}

// The first number in a text ("1.20m" → 1.2, "半径：0.25m" → 0.25, "-90.0°" → -90).
bool FirstNumber(const std::string& text, double& value) {
    static const std::regex kNumber(R"([-+]?[0-9]+(\.[0-9]+)?)");
    std::smatch m;
    if (!std::regex_search(text, m, kNumber)) return false;
    return engine::TryParseDouble(m.str(), value);
}

}  // namespace

using R = Runner;

// --- The handlers of the commands ---

const Runner::Binding Runner::kBindings[] = {
    {"frames", &R::Frames},
    {"wait", &R::Wait},
    {"wait-for-scene", &R::WaitForScene},
    {"wait-for-text", &R::WaitForText},
    {"wait-for-log", &R::WaitForLog},
    {"wait-for-pref", &R::WaitForPref},
    {"wait-for-record", &R::WaitForRecord},
    {"tap", &R::Tap},
    {"tap-at", &R::TapAt},
    {"press-at", &R::PressAt},
    {"release-at", &R::ReleaseAt},
    {"drag", &R::Drag},
    {"press", &R::Press},
    {"release", &R::Release},
    {"type", &R::Type},
    {"key", &R::Key},
    {"pose", &R::Pose},
    {"aim", &R::Aim},
    {"play", &R::Play},
    {"shake", &R::Shake},
    {"device", &R::Device},
    {"pause", &R::PauseApp},
    {"resume", &R::ResumeApp},
    {"map-point", &R::Map},
    {"map-clear", &R::Map},
    {"map-close", &R::Map},
    {"web-scroll", &R::WebScroll},
    {"repeat", &R::Repeat},
    {"end", &R::End},
    {"dump", &R::Dump},
    {"print", &R::Print},
    {"screenshot", &R::Screenshot},
    {"show-planes", &R::ShowPlanes},
    {"expect-text", &R::ExpectText},
    {"expect-text-contains", &R::ExpectTextContains},
    {"expect-text-match", &R::ExpectTextMatch},
    {"expect-no-text", &R::ExpectNoText},
    {"expect-node-text", &R::ExpectNodeText},
    {"expect-number", &R::ExpectNumber},
    {"expect-color", &R::ExpectColor},
    {"expect-log", &R::ExpectLog},
    {"expect-no-log", &R::ExpectNoLog},
    {"expect-scene", &R::ExpectScene},
    {"expect-pref", &R::ExpectPref},
    {"expect-no-pref", &R::ExpectNoPref},
    {"expect-device", &R::ExpectDevice},
    {"expect-active", &R::ExpectActive},
    {"expect-inactive", &R::ExpectInactive},
    {"expect-record", &R::ExpectRecord},
    {"expect-no-record", &R::ExpectNoRecord},
    {"expect-quit", &R::ExpectQuit},
};

std::atomic<bool> Runner::stopRequested_{false};

std::span<const Runner::Binding> Runner::Bindings() {
    return kBindings;
}

std::string Runner::CheckBindings(std::span<const CommandRow> rows,
                                  std::span<const Binding> bindings) {
    std::string problems;
    for (const CommandRow& row : rows) {
        const auto bound = std::count_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return std::string_view(b.name) == row.name;
        });
        const long long wanted = row.kind == CommandKind::Parser ? 0 : 1;
        if (bound != wanted) {
            problems += std::string(row.name) + ": " + std::to_string(bound) +
                        " handlers, expected " + std::to_string(wanted) + "\n";
        }
    }
    for (const Binding& b : bindings) {
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const CommandRow& row) {
            return std::string_view(b.name) == row.name;
        });
        if (!known) problems += std::string(b.name) + ": a handler with no command\n";
    }
    return problems;
}

const std::vector<Runner::Handler>& Runner::HandlersByRow() {
    static const std::vector<Handler> handlers = [] {
        assert(CheckBindings(CommandTable::Rows(), kBindings).empty());
        std::vector<Handler> byRow(CommandTable::Rows().size(), nullptr);
        for (const Binding& b : kBindings) {
            if (const CommandRow* row = CommandTable::Find(b.name))
                byRow[CommandTable::IndexOf(*row)] = b.run;
        }
        return byRow;
    }();
    return handlers;
}

void Runner::RequestStop() {
    stopRequested_.store(true);
}

Runner::Runner(AppHost& host, std::ostream& out, std::ostream& err, bool transcript)
    : host_(host), out_(out), err_(err), transcript_(transcript) {
    HandlersByRow();  // a debug build checks the bindings here, before any script runs
}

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

// --- The run loop ---

int Runner::Run(const Script& script) {
    const bool shoots = std::any_of(script.commands().begin(), script.commands().end(),
                                    [](const Command& c) { return c.name == "screenshot"; });
    if ((shoots || !shotsDir_.empty()) && !pictures_) {
        pictures_ = std::make_unique<Pictures>(host_);
        if (showPlanes_) pictures_->SetShowPlanes(*showPlanes_);
    }
    const int code = RunCommands(script);
    if (transcript_) {
        TranscribeLog();
        EndRepeats();
        out_ << std::flush;
    }
    if (!shotsDir_.empty()) {
        std::string error;
        if (!sheet_.Write(shotsDir_, "Halvex: " + std::to_string(shots_) + " screens", error)) {
            err_ << error << "\n";
            return code == kOk ? kScriptError : code;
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
    const auto& commands = script.commands();
    next_ = 0;
    passesLeft_.clear();
    while (next_ < commands.size()) {
        const Command& cmd = commands[next_++];
        const CommandKind kind = cmd.row->kind;
        if (stopped_) return kOk;
        if (host_.quit() && kind == CommandKind::Action) {
            err_ << cmd.where() << ": " << cmd.name << ": the app has ended\n";
            return kScriptError;
        }
        if (kind == CommandKind::Action) {
            Say("> " + cmd.name + (cmd.text.empty() ? "" : " ") + cmd.text);
            lastOutputTime_ = engine::Time::timeAsDouble();
        }
        current_ = &cmd;
        Failure f = (this->*HandlersByRow()[CommandTable::IndexOf(*cmd.row)])(cmd);
        current_ = nullptr;
        if (f.code == kOk && !shotError_.empty()) f = {kScriptError, shotError_};
        if (stopped_) return kOk;
        if (f.code == kOk && stopRequested_.load()) f = {kInterrupted, "interrupted"};
        if (f.code != kOk) {
            err_ << cmd.where() << ": " << f.message << "\n";
            if (f.code == kInterrupted) return f.code;
            err_ << "recent log:\n";
            for (const auto& e : engine::Log::Recent(15)) {
                err_ << "  [" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
            }
            return f.code;
        }
    }
    return kOk;
}

Runner::Failure Runner::Repeat(const Command& cmd) {
    const long long passes = std::llround(cmd.numbers[0]);
    if (passes == 0) {
        next_ = cmd.jump + 1;
    } else {
        passesLeft_.push_back(passes);
    }
    return {kOk, {}};
}

Runner::Failure Runner::End(const Command& cmd) {
    if (--passesLeft_.back() > 0) {
        next_ = cmd.jump + 1;
    } else {
        passesLeft_.pop_back();
    }
    return {kOk, {}};
}

// --- Running time ---

void Runner::StepFrames(int count) {
    for (int i = 0; i < count && !host_.quit() && !stopRequested_.load() && !stopped_; ++i) {
        host_.Step();
        Transcribe();
        if (frameHook_ && !frameHook_()) stopped_ = true;
        if (!transcript_) continue;
        const double now = engine::Time::timeAsDouble();
        if (now - lastOutputTime_ >= kProgressEvery) {
            out_ << "-- still running at " << engine::FormatNumber(now, "0.00") << " s"
                 << std::endl;
            lastOutputTime_ = now;
        }
    }
}

void Runner::StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::llround(seconds / AppHost::kFrameSeconds)));
}

Runner::Failure Runner::Frames(const Command& cmd) {
    StepFrames(static_cast<int>(cmd.numbers[0]));
    return {kOk, {}};
}

Runner::Failure Runner::Wait(const Command& cmd) {
    StepSeconds(cmd.numbers[0]);
    return {kOk, {}};
}

// --- Waits ---

Runner::Failure Runner::WaitUntil(const Command& cmd, const std::function<bool()>& reached,
                                  const std::string& what) {
    const double limit = cmd.limit.value_or(kDefaultWaitLimit);
    const long long maxFrames = std::llround(limit / AppHost::kFrameSeconds);
    for (long long i = 0;
         i < maxFrames && !reached() && !host_.quit() && !stopRequested_.load() && !stopped_; ++i) {
        StepFrames(1);
    }
    if (reached()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": expected " + what + " within " +
                                    engine::ToString(limit) + " s; scene is '" +
                                    engine::SceneManager::ActiveSceneName() + "'"};
}

Runner::Failure Runner::WaitForScene(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::SceneManager::ActiveSceneName() == cmd.subject; },
        Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForText(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return AnyText([&](const std::string& t) { return t == cmd.subject; }); },
        Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForLog(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::Log::Contains(cmd.subject); },
        "a log line with " + Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForPref(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::PlayerPrefs::HasKey(cmd.subject); },
        "the preference " + Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForRecord(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return CountRecords(cmd.subject) > 0; }, "a record " + Quoted(cmd.subject));
}

// --- Touch and the phone ---

Node* Runner::FindNode(const std::string& target) const {
    engine::Engine& e = host_.engine();
    for (bool activeOnly : {true, false}) {
        if (Node* n = FindIn(e.activeScene(), target, activeOnly)) return n;
        if (Node* n = FindIn(e.keptScene(), target, activeOnly)) return n;
    }
    return nullptr;
}

Runner::Failure Runner::Touch(const Command& cmd, bool down, bool up) {
    const std::string& target = cmd.args[0];
    if (host_.paused()) return Paused(cmd);
    Node* node = FindNode(target);
    if (!node) return {kScriptError, cmd.name + ": no node '" + target + "'"};
    if (!node->activeInHierarchy())
        return {kScriptError, cmd.name + ": '" + target + "' is hidden"};
    if (!node->hasRect()) return {kScriptError, cmd.name + ": '" + target + "' is not on screen"};
    engine::Vector2 at = node->WorldRect().center();
    if (const std::string over = host_.coveredAt(at); down && !over.empty())
        return {kScriptError, cmd.name + ": '" + target + "' is covered by " + over};
    Node* hit = engine::EventSystem::RaycastTop(at);
    if (!hit) return {kScriptError, cmd.name + ": nothing can be touched at '" + target + "'"};
    if (!IsWithin(hit, node) && !IsWithin(node, hit)) {
        return {kScriptError, cmd.name + ": '" + target + "' is covered by '" + hit->Path() + "'"};
    }
    // The engine delivers the touch inside the next frame; by then the node may have moved
    // (an opening panel) or been covered, and a touch that misses must not pass unnoticed.
    const std::string path = node->Path();
    if (down) {
        host_.PointerDown(at);
        StepFrames(1);
        if (Failure f = Landed(cmd, path, engine::EventSystem::lastDown()); f.code != kOk) return f;
    }
    if (up) {
        host_.PointerUp(at);
        StepFrames(1);
        if (Failure f = Landed(cmd, path, engine::EventSystem::lastUp()); f.code != kOk) return f;
    }
    return {kOk, {}};
}

Runner::Failure Runner::Landed(const Command& cmd, const std::string& path,
                               const engine::EventSystem::Delivery& delivery) const {
    const std::string& target = cmd.args[0];
    if (delivery.frame != engine::Time::frameCount()) {
        return {kScriptError,
                cmd.name + ": the app ended before the touch on '" + target + "' arrived"};
    }
    const std::string& hit = delivery.hitPath;
    auto within = [](const std::string& inner, const std::string& outer) {
        return inner == outer || inner.starts_with(outer + "/");
    };
    if (hit.empty()) {
        return {kScriptError,
                cmd.name + ": the touch on '" + target +
                    "' met nothing when the frame delivered it (is it still opening?)"};
    }
    if (!within(hit, path) && !within(path, hit)) {
        return {kScriptError, cmd.name + ": the touch on '" + target + "' met '" + hit +
                                  "' when the frame delivered it"};
    }
    return {kOk, {}};
}

Runner::Failure Runner::Paused(const Command& cmd) const {
    return {kScriptError, cmd.name + ": the app is paused; resume it first"};
}

Runner::Failure Runner::Tap(const Command& cmd) {
    return Touch(cmd, true, true);
}
Runner::Failure Runner::Press(const Command& cmd) {
    return Touch(cmd, true, false);
}
Runner::Failure Runner::Release(const Command& cmd) {
    return Touch(cmd, false, true);
}

Runner::Failure Runner::TapAt(const Command& cmd) {
    return PixelTouch(cmd, true, true);
}
Runner::Failure Runner::PressAt(const Command& cmd) {
    return PixelTouch(cmd, true, false);
}
Runner::Failure Runner::ReleaseAt(const Command& cmd) {
    return PixelTouch(cmd, false, true);
}

Runner::Failure Runner::Drag(const Command& cmd) {
    if (host_.paused()) return Paused(cmd);
    host_.PointerDrag({static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])});
    return {kOk, {}};
}

Runner::Failure Runner::PixelTouch(const Command& cmd, bool down, bool up) {
    if (host_.paused()) return Paused(cmd);
    const engine::Vector2 at{static_cast<float>(cmd.numbers[0]),
                             static_cast<float>(cmd.numbers[1])};
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A finger lifts where it is, even off the glass; it goes down only on it.
    if (down && (at.x < 0 || at.y < 0 || at.x > width || at.y > height)) {
        return {kScriptError, cmd.name + ": " + cmd.text + " is off the " + std::to_string(width) +
                                  "x" + std::to_string(height) + " screen"};
    }
    if (down) {
        host_.PointerDown(at);
        StepFrames(1);
    }
    if (up) {
        host_.PointerUp(at);
        StepFrames(1);
    }
    return {kOk, {}};
}

Runner::Failure Runner::Type(const Command& cmd) {
    if (host_.paused()) return Paused(cmd);
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, "type: no node '" + cmd.args[0] + "'"};
    auto* field = node->GetComponent<engine::InputField>();
    if (!field) return {kScriptError, "type: '" + cmd.args[0] + "' is not an input field"};
    if (!node->activeInHierarchy()) return {kScriptError, "type: '" + cmd.args[0] + "' is hidden"};
    field->SetTextFromUser(cmd.subject);
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Key(const Command& cmd) {
    if (cmd.args[0] != "back") return {kScriptError, "key: only 'back' is known"};
    if (host_.paused()) return Paused(cmd);
    host_.BackKeyDown();
    StepFrames(1);
    host_.BackKeyUp();
    return {kOk, {}};
}

Runner::Failure Runner::Pose(const Command& cmd) {
    const auto& v = cmd.numbers;
    const engine::Vector3 p{static_cast<float>(v[0]), static_cast<float>(v[1]),
                            static_cast<float>(v[2])};
    const bool turned = v.size() == 6;
    host_.SetCameraPose(p, engine::Quaternion::Euler(turned ? static_cast<float>(v[3]) : 0.0f,
                                                     turned ? static_cast<float>(v[4]) : 0.0f,
                                                     turned ? static_cast<float>(v[5]) : 0.0f));
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Aim(const Command& cmd) {
    const auto& v = cmd.numbers;
    const engine::Vector3 p{static_cast<float>(v[0]), static_cast<float>(v[1]),
                            static_cast<float>(v[2])};
    const engine::Vector3 from = host_.cameraPosition();
    if ((p - from).sqrMagnitude() < 1e-10f)
        return {kScriptError, "aim: the phone is at that point"};
    host_.SetCameraPose(from, engine::Quaternion::LookRotation(p - from));
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Play(const Command& cmd) {
    if (cmd.args[0] == "off") {
        if (cmd.args.size() != 1) return {kScriptError, "play off takes nothing more"};
        host_.StopPlaying();
        return {kOk, {}};
    }
    std::size_t next = 1;
    const bool loop = cmd.args.size() > next && cmd.args[next] == "loop";
    if (loop) ++next;
    const std::size_t numbers = cmd.args.size() - next;
    if (numbers != 0 && numbers != 3 && numbers != 6) {
        return {kScriptError, "play FILE|off [loop] [X Y Z [PITCH YAW ROLL]]"};
    }
    float v[6] = {};
    for (std::size_t i = 0; i < numbers; ++i) {
        if (!engine::TryParseFloat(cmd.args[next + i], v[i]))
            return {kScriptError, "play: '" + cmd.args[next + i] + "' is not a number"};
    }
    std::string error;
    const auto path = AppHost::LoadPath(cmd.args[0], error);
    if (!path) return {kScriptError, "play: " + error};
    std::optional<platform::ar::ArPose> anchor;
    if (numbers > 0) {
        anchor =
            platform::ar::ArPose{{v[0], v[1], v[2]}, engine::Quaternion::Euler(v[3], v[4], v[5])};
    }
    host_.Play(*path, anchor, loop);
    return {kOk, {}};
}

Runner::Failure Runner::Shake(const Command& cmd) {
    if (cmd.args.size() > 2) return {kScriptError, "shake FILE|off [SEED]"};
    if (cmd.args[0] == "off") {
        if (cmd.args.size() != 1) return {kScriptError, "shake off takes nothing more"};
        host_.Shake(nullptr, 0);
        return {kOk, {}};
    }
    int seed = 1;
    if (cmd.args.size() == 2 && (!engine::TryParseInt(cmd.args[1], seed) || seed < 0))
        return {kScriptError, "shake: the seed must be a whole number >= 0"};
    std::string error;
    const auto path = AppHost::LoadPath(cmd.args[0], error);
    if (!path) return {kScriptError, "shake: " + error};
    host_.Shake(&*path, static_cast<std::uint64_t>(seed));
    return {kOk, {}};
}

Runner::Failure Runner::Device(const Command& cmd) {
    std::string error;
    if (!host_.SetDevice(cmd.args[0], error)) return {kScriptError, "device: " + error};
    return {kOk, {}};
}

Runner::Failure Runner::PauseApp(const Command&) {
    host_.Pause();
    return {kOk, {}};
}

Runner::Failure Runner::ResumeApp(const Command&) {
    host_.Resume();
    return {kOk, {}};
}

Runner::Failure Runner::Map(const Command& cmd) {
    std::string error;
    if (!platform::android::app::MapCommands::Run(cmd.name, cmd.args, error))
        return {kScriptError, cmd.name + ": " + error};
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::WebScroll(const Command& cmd) {
    float pixels = 0;
    if (!engine::TryParseFloat(cmd.args[0], pixels) || !std::isfinite(pixels))
        return {kScriptError, "web-scroll: '" + cmd.args[0] + "' is not a number of pixels"};
    if (!platform::android::WebViewScreen::Get().Scroll(pixels))
        return {kScriptError, "web-scroll: no web page is open"};
    StepFrames(1);
    return {kOk, {}};
}

// --- Output ---

Runner::Failure Runner::Dump(const Command&) {
    out_ << StateDump::Json(host_) << std::endl;
    return {kOk, {}};
}

Runner::Failure Runner::Print(const Command& cmd) {
    out_ << cmd.text << std::endl;
    lastOutputTime_ = engine::Time::timeAsDouble();
    return {kOk, {}};
}

// --- Expectations ---

Runner::Failure Runner::ExpectText(const Command& cmd) {
    if (AnyText([&](const std::string& t) { return t == cmd.text; })) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectTextContains(const Command& cmd) {
    if (AnyText([&](const std::string& t) { return t.find(cmd.text) != std::string::npos; }))
        return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text contains '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectTextMatch(const Command& cmd) {
    const std::regex pattern(cmd.text, std::regex::ECMAScript);
    if (AnyText([&](const std::string& t) { return std::regex_search(t, pattern); }))
        return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text matches '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectNoText(const Command& cmd) {
    if (!AnyText([&](const std::string& t) { return t == cmd.text; })) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.text + "' is visible"};
}

Runner::Failure Runner::ExpectNodeText(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    auto* text = node->GetComponentInChildren<engine::Text>(true);
    if (!text) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no text"};
    if (text->text() == cmd.subject) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() +
                                    "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectNumber(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    auto* text = node->GetComponentInChildren<engine::Text>(true);
    if (!text) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no text"};
    double value = 0;
    if (!FirstNumber(text->text(), value))
        return {kExpectationFailed,
                cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() + "', no number"};
    const double wanted = cmd.numbers[0], tolerance = cmd.numbers[1];
    if (std::fabs(value - wanted) <= tolerance + 1e-9) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() +
                                    "', not " + cmd.args[1] + " ± " + cmd.args[2]};
}

Runner::Failure Runner::ExpectColor(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    const engine::Graphic* graphic = node->GetComponent<engine::Image>();
    if (!graphic) graphic = node->GetComponent<engine::Text>();
    if (!graphic) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no image or text"};
    const engine::Color32 c = graphic->color().ToColor32();
    const int shown[] = {c.r, c.g, c.b};
    const double tolerance = cmd.numbers[3];
    bool close = true;
    for (int i = 0; i < 3; ++i) close = close && std::fabs(shown[i] - cmd.numbers[i]) <= tolerance;
    if (close) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is " + std::to_string(c.r) +
                                    " " + std::to_string(c.g) + " " + std::to_string(c.b) +
                                    " (alpha " + std::to_string(c.a) + "), not " + cmd.args[1] +
                                    " " + cmd.args[2] + " " + cmd.args[3] +
                                    (cmd.args.size() == 5 ? " ± " + cmd.args[4] : "")};
}

Runner::Failure Runner::ExpectLog(const Command& cmd) {
    const long long count = CountLogLines(cmd.subject);
    if (!cmd.limit && count > 0) return {kOk, {}};
    if (cmd.limit && count == std::llround(*cmd.limit)) return {kOk, {}};
    std::string wanted = cmd.limit ? std::to_string(std::llround(*cmd.limit)) : "one or more";
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " log lines contain '" +
                                    cmd.subject + "', expected " + wanted};
}

Runner::Failure Runner::ExpectNoLog(const Command& cmd) {
    if (!engine::Log::Contains(cmd.text)) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": a log line contains '" + cmd.text + "'"};
}

Runner::Failure Runner::ExpectScene(const Command& cmd) {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    if (scene == cmd.args[0]) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": the scene is '" + scene + "', not '" + cmd.args[0] + "'"};
}

Runner::Failure Runner::ExpectPref(const Command& cmd) {
    const std::string& key = cmd.args[0];
    bool found = false;
    const std::string value = PrefText(key, found);
    if (!found)
        return {kExpectationFailed,
                cmd.name + ": '" + key + "' is absent, expected '" + cmd.subject + "'"};
    if (value == cmd.subject) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": '" + key + "' holds '" + value + "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectNoPref(const Command& cmd) {
    bool found = false;
    const std::string value = PrefText(cmd.args[0], found);
    if (!found) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' holds '" + value + "'"};
}

Runner::Failure Runner::ExpectDevice(const Command& cmd) {
    std::string value;
    if (!host_.GetDevice(cmd.args[0], value))
        return {kScriptError, cmd.name + ": no device key '" + cmd.args[0] + "'"};
    if (value == cmd.subject) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": '" + cmd.args[0] + "' holds '" + value + "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectActive(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    if (node->activeInHierarchy()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is inactive"};
}

Runner::Failure Runner::ExpectInactive(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node || !node->activeInHierarchy()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is active"};
}

Runner::Failure Runner::ExpectRecord(const Command& cmd) {
    std::string all;
    const long long count = CountRecords(cmd.subject, &all);
    if (!cmd.limit && count > 0) return {kOk, {}};
    if (cmd.limit && count == std::llround(*cmd.limit)) return {kOk, {}};
    std::string wanted = cmd.limit ? std::to_string(std::llround(*cmd.limit)) : "one or more";
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " records match '" +
                                    cmd.subject + "', expected " + wanted +
                                    "; records:" + (all.empty() ? " none" : all)};
}

Runner::Failure Runner::ExpectNoRecord(const Command& cmd) {
    std::string all;
    const long long count = CountRecords(cmd.text, &all);
    if (count == 0) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " records match '" +
                                    cmd.text + "'; records:" + all};
}

Runner::Failure Runner::ExpectQuit(const Command& cmd) {
    if (host_.quit()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": the app is still running"};
}

// --- The transcript ---

void Runner::TranscribeLog() {
    const long long total = engine::Log::Count();
    if (total <= loggedLines_) return;
    const auto fresh = engine::Log::Recent(
        static_cast<std::size_t>(std::min<long long>(total - loggedLines_, engine::Log::kKeep)));
    loggedLines_ = total;
    const std::string at = engine::FormatNumber(engine::Time::time(), "0.00");
    for (const auto& e : fresh) {
        // A line logged again and again (one a frame) is shown once, with its count below.
        if (repeats_.count > 0 && e.level == repeats_.level && e.text == repeats_.text) {
            ++repeats_.count;
            repeats_.lastAt = at;
            continue;
        }
        EndRepeats();
        out_ << "   " << at << " s [" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
        repeats_ = {e.level, e.text, 1, at};
    }
    out_ << std::flush;
    lastOutputTime_ = engine::Time::timeAsDouble();
}

void Runner::EndRepeats() {
    if (repeats_.count > 1) {
        out_ << "   " << repeats_.lastAt << " s (the line above " << repeats_.count
             << " times in a row)\n";
    }
    repeats_.count = 0;
}

std::string Runner::CurrentLine() const {
    if (!current_) return {};
    return current_->where() + ": " + current_->name +
           (current_->text.empty() ? "" : " " + current_->text);
}

void Runner::Say(const std::string& line) {
    if (transcript_) {
        EndRepeats();
        out_ << line << std::endl;
    }
    if (!shotsDir_.empty()) sheet_.AddLine(line);
}

Runner::Failure Runner::ShowPlanes(const Command& cmd) {
    if (cmd.args[0] != "on" && cmd.args[0] != "off") return {kScriptError, "show-planes on|off"};
    showPlanes_ = cmd.args[0] == "on";
    if (pictures_) pictures_->SetShowPlanes(*showPlanes_);
    return {kOk, {}};
}

Runner::Failure Runner::Screenshot(const Command& cmd) {
    int width = 0;
    if (cmd.args.size() > 2 ||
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
    if (transcript_) TranscribeLog();
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    bool changed = false;
    if (scene != lastScene_) {
        Say("== scene \"" + scene + "\" (" + engine::FormatNumber(engine::Time::time(), "0.00") +
            " s)");
        lastScene_ = scene;
        lastTexts_.clear();
        changed = true;
    }
    std::string texts;
    for (const auto& t : StateDump::Texts()) {
        if (t.text.empty()) continue;
        std::string line = t.text;
        for (std::size_t at = line.find('\n'); at != std::string::npos;
             at = line.find('\n', at + 6)) {
            line.replace(at, 1, "\n   | ");
        }
        texts += (t.covered ? "   ~ (covered) " : "   | ") + line + "\n";
    }
    if (texts != lastTexts_) {
        const std::string heading =
            "-- screen at " + engine::FormatNumber(engine::Time::time(), "0.00") + " s";
        Say(texts.empty() ? heading : heading + "\n" + texts.substr(0, texts.size() - 1));
        lastTexts_ = texts;
        lastOutputTime_ = engine::Time::timeAsDouble();
        changed = true;
    }
    if (changed && !shotsDir_.empty() && shotError_.empty()) ShootScreen();
}

}  // namespace hosts
