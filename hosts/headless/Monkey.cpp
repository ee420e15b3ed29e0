/*
 * Drives one app instance at a time with random input until the game time is used up or a fault is
 * recorded. Launch builds the app; then each turn of the loop draws an action, lets the app step
 * through its frames, and reads what was logged meanwhile. Time is counted in stepped frames, not
 * by a clock. Choices come from one generator in sequence, so an added, dropped or moved draw
 * changes what follows for a given seed.
 */
#include "hosts/headless/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <ostream>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "hosts/headless/MapWords.h"

// Index: what counts as a fault, the run, the actions, helpers.

namespace hosts {

using engine::Node;

namespace {

// Game time one Step stands for; elapsed_ grows by this amount per frame, so it must match the
// host's own step.
constexpr double kFrameSeconds = AppHost::kFrameSeconds;
// Older actions fall off the front of recent_, which bounds the report and the memory of a long
// run.
constexpr std::size_t kRecentActions = 25;
// A launch lasts a few minutes of game time before the monkey relaunches the app.
constexpr double kShortestLaunch = 30;
constexpr double kLongestLaunch = 400;

// Error lines the app logs on purpose, for conditions the phone reports (an AR session
// that cannot start, a refused camera, a configuration request that fails), and the one
// exception the app leaves to the engine: the market link on a phone without the market.
constexpr std::string_view kExpectedErrors[] = {
    "[SessionComponent] ",
    "camera permission is denied",
    "connection failed because a needed permission was rejected.",
    "Failed to parse json.",
    "android.content.ActivityNotFoundException: ",
};

// The phone's settings the monkey changes, with the values it picks from.
struct Setting {
    const char* key;
    // A value listed more than once is picked more often: "none" twice among three values comes up
    // two times in three.
    std::vector<const char*> values;
};
// Key and value are joined as "key=value" for SetDevice. A pair the host refuses ends the run as a
// fault, so entries must be ones it accepts.
const Setting kSettings[] = {
    {"network", {"none", "carrier", "wifi"}},
    {"permission.camera", {"granted", "denied", "ask-grant", "ask-deny"}},
    {"permission.location", {"granted", "denied", "ask-grant", "ask-deny"}},
    {"ar.resume-failure", {"none", "none", "camera-permission-denied"}},
    {"torch.present", {"true", "false"}},
    {"torch.lit", {"true", "false"}},
    {"sensor.temperature", {"-20", "0", "26.5", "45"}},
    {"sensor.humidity", {"0", "48", "100"}},
    {"wifi.rssi", {"-200", "-100", "-62", "-30", "0"}},
    {"location.enabled", {"true", "false"}},
    {"location.fix", {"none", "39.906217,116.3912757,44", "-33.86,151.21", "89.9,0"}},
    {"market.installed", {"true", "false"}},
    {"clock", {"system", "2020-06-21 12:00:00", "2021-12-21 23:59:30"}},
};
// Settings picked anew for each launch: they decide which screens the launch can reach.
const Setting kLaunchSettings[] = {
    {"ar.engines", {"0", "1", "1"}},
    {"ar.install", {"installed", "installed", "install-requested", "user-declined", "other"}},
    {"ar.install.completes", {"true", "false"}},
    {"ar.connect-failure", {"none", "none", "none", "camera-permission-denied", "other"}},
    {"permission.camera", {"ask-grant", "granted", "ask-deny"}},
};

// The kernel counts in pages, so the second number is multiplied by the page size in KB: 25000
// pages of 4096 bytes give 100000. If the file cannot be read, the result is 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Walks up the parents. A node counts as within itself, and a null node is within nothing.
bool IsWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

bool Touchable(const Node* n) {
    for (std::size_t i = 0; i < n->componentCount(); ++i) {
        const engine::Component* c = n->component(i);
        // A disabled handler does not make its node touchable, but the search goes on, as another
        // component may still take the touch.
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<const engine::PointerClickHandler*>(c) ||
            dynamic_cast<const engine::PointerDownHandler*>(c)) {
            return true;
        }
    }
    return false;
}

// Every widget a finger can reach now: active, on the UI, with a touch handler, and the
// top-most thing at its centre.
void CollectTouchable(engine::Scene& scene, std::vector<Node*>& out) {
    std::vector<Node*> stack;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) stack.push_back(scene.root(i));
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Tested before the children are pushed, so an inactive node drops its whole subtree from
        // the search.
        if (!n->activeInHierarchy()) continue;
        for (std::size_t c = 0; c < n->childCount(); ++c) stack.push_back(n->child(c));
        if (!n->hasRect() || !Touchable(n)) continue;
        Node* hit = engine::EventSystem::RaycastTop(n->WorldRect().center());
        // The hit need not be the node itself: a label on a button may be on top, or the ray may
        // report a node above this one. Both directions count as reachable, while an unrelated
        // panel covering the centre rules the node out.
        if (hit && (IsWithin(hit, n) || IsWithin(n, hit))) out.push_back(n);
    }
}

}  // namespace

// --- What counts as a fault ---

bool Monkey::IsFault(const std::string& line) {
    // The expected text must stand at the very start of the line. The same words further in do not
    // excuse an error.
    return std::none_of(std::begin(kExpectedErrors), std::end(kExpectedErrors),
                        [&](std::string_view expected) { return line.starts_with(expected); });
}

// --- The run ---

Monkey::Monkey(const MonkeyOptions& options, std::ostream& out)
    : options_(options), out_(out), random_(options.seed) {}

Monkey::~Monkey() = default;

MonkeyReport Monkey::Run() {
    out_ << "monkey: seed " << options_.seed << ", " << engine::ToString(options_.seconds)
         << " s of game time" << std::endl;
    // Lines logged before the run are counted as seen, so they cannot become faults of this run.
    logSeen_ = engine::Log::Count();
    try {
        Launch();
        // The fault test also protects the body: when Launch gives up on a fault from the
        // shutdown, host_ is null and must not be used.
        while (report_.faults.empty() && elapsed_ < options_.seconds) {
            if (host_->quit() || elapsed_ >= launchEnds_) {
                Launch();
                continue;
            }
            Act();
            ++report_.actions;
            LookAtLog();
        }
        // The shutdown is part of the run: its log lines are checked, an exception it throws is
        // caught below, and memory is measured with no app alive.
        host_.reset();
        LookAtLog();
        report_.residentKbAtEnd = ResidentKb();
    } catch (const std::exception& e) {
        report_.faults.push_back(std::string("exception out of the app: ") + e.what());
    }
    if (!report_.faults.empty()) {
        // Added after the fault line, so the first entry of the report is the fault and the rest
        // tells how to get there.
        report_.faults.push_back("at " + engine::FormatNumber(elapsed_, "0.00") +
                                 " s of game time, seed " + std::to_string(options_.seed) +
                                 "; the last actions:");
        report_.faults.insert(report_.faults.end(), recent_.begin(), recent_.end());
    }
    return report_;
}

void Monkey::Launch() {
    // The old app goes before the new one is made, so that two never exist at once.
    host_.reset();
    // The shutdown's lines are looked at before the new launch clears the log.
    if (!LookAtLog()) return;
    // The new launch starts its count from zero, so its startup lines are looked at as well.
    logSeen_ = 0;
    HostOptions options;
    options.dataDir = options_.dataDir;
    options.assetsDir = options_.assetsDir;
    for (const Setting& s : kLaunchSettings) {
        options.deviceSettings.push_back(std::string(s.key) + "=" +
                                         s.values[Between(0, int(s.values.size()) - 1)]);
    }
    // Measured between two apps, like the figure at the end, so the two can be compared for growth
    // across launches.
    if (++report_.launches == 10) report_.residentKbAtLaunch10 = ResidentKb();
    std::string settings;
    for (const std::string& kv : options.deviceSettings) settings += " " + kv;
    // Noted before the app is built, so an exception from its construction is reported with the
    // settings that led to it.
    Note("launch" + settings);
    host_ = std::make_unique<AppHost>(options);
    // Counted on from the total game time, as elapsed_ does not restart with a launch.
    launchEnds_ = elapsed_ + Uniform(kShortestLaunch, kLongestLaunch);
}

bool Monkey::LookAtLog() {
    const long long total = engine::Log::Count();
    // The number of lines added since the last look, which is how many to take from the log's
    // tail: a count going from 120 to 125 reads the last 5.
    const long long fresh = total - logSeen_;
    logSeen_ = total;
    if (fresh <= 0) return true;
    for (const engine::LogEntry& e : engine::Log::Recent(static_cast<std::size_t>(fresh))) {
        if (e.level == engine::LogLevel::Error && IsFault(e.text)) {
            // The first fault ends the look. The rest of the batch is already counted as seen and
            // is not read again.
            report_.faults.push_back("fault: [error] " + e.text);
            return false;
        }
    }
    return true;
}

// --- The actions ---

void Monkey::Act() {
    // The bounds are running totals out of 100: tap 45, hold 5, wait 18, move 12, device 7, back
    // 4, pause 3, map 6. Changing one share means shifting the bounds after it.
    const int pick = Between(0, 99);
    if (pick < 45) {
        Tap();
    } else if (pick < 50) {
        Hold();
    } else if (pick < 68) {
        const int frames = Between(1, 90);
        Note("wait " + std::to_string(frames) + " frames");
        Frames(frames);
    } else if (pick < 80) {
        MovePhone();
    } else if (pick < 87) {
        ChangeDevice();
    } else if (pick < 91) {
        Back();
    } else if (pick < 94) {
        PauseAWhile();
    } else {
        UseMap();
    }
}

void Monkey::Tap() {
    std::vector<Node*> targets;
    CollectTouchable(host_->engine().activeScene(), targets);
    CollectTouchable(host_->engine().keptScene(), targets);
    if (targets.empty()) {
        // With nothing to tap a frame still passes, so the game time moves on and the run comes to
        // its end.
        Frames(1);
        return;
    }
    Node* target = targets[static_cast<std::size_t>(Between(0, int(targets.size()) - 1))];
    // The place, the path and the scene name are taken before the press, as the frames after it
    // may change the screen and the target with it.
    const engine::Vector2 at = target->WorldRect().center();
    Note("tap " + target->Path());
    ++report_.taps;
    ++report_.tapsByScene[engine::SceneManager::ActiveSceneName()];
    host_->PointerDown(at);
    // Press and release fall in separate frames, so the app gets a frame with the finger down.
    Frames(1);
    host_->PointerUp(at);
    Frames(1);
}

void Monkey::Hold() {
    std::vector<Node*> targets;
    CollectTouchable(host_->engine().activeScene(), targets);
    if (targets.empty()) return Frames(1);
    Node* target = targets[static_cast<std::size_t>(Between(0, int(targets.size()) - 1))];
    const engine::Vector2 at = target->WorldRect().center();
    const int frames = Between(2, 60);
    const engine::Vector2 drag{static_cast<float>(Uniform(-300, 300)),
                               static_cast<float>(Uniform(-300, 300))};
    Note("hold " + target->Path() + " for " + std::to_string(frames) + " frames, dragging");
    host_->PointerDown(at);
    // The drag comes halfway, and an odd count gives its spare frame to the second half: 7 frames
    // split into 3 and 4. The least count, 2, leaves one on each side.
    Frames(frames / 2);
    host_->PointerDrag(drag);
    Frames(frames - frames / 2);
    host_->PointerUp(at + drag);
    Frames(1);
}

void Monkey::MovePhone() {
    // Anywhere a person could hold a phone in the room, turned anyhow.
    const engine::Vector3 position{static_cast<float>(Uniform(-2, 2)),
                                   static_cast<float>(Uniform(0.3, 2)),
                                   static_cast<float>(Uniform(-2, 2))};
    if (Between(0, 1) == 0) {
        const engine::Vector3 look{static_cast<float>(Uniform(-3, 3)),
                                   static_cast<float>(Uniform(0, 1.5)),
                                   static_cast<float>(Uniform(-3, 3))};
        // A look point almost at the phone gives no usable direction, so the pose then stays as it
        // was; the limit is a distance of 0.01.
        if ((look - position).sqrMagnitude() > 1e-4f) {
            host_->SetCameraPose(position, engine::Quaternion::LookRotation(look - position));
        }
    } else {
        host_->SetCameraPose(position,
                             engine::Quaternion::Euler(static_cast<float>(Uniform(-90, 90)),
                                                       static_cast<float>(Uniform(0, 360)),
                                                       static_cast<float>(Uniform(-30, 30))));
    }
    Note("move the phone");
    Frames(Between(1, 30));
}

void Monkey::ChangeDevice() {
    const Setting& s = kSettings[Between(0, int(std::size(kSettings)) - 1)];
    const std::string kv =
        std::string(s.key) + "=" + s.values[Between(0, int(s.values.size()) - 1)];
    Note("device " + kv);
    std::string error;
    if (!host_->SetDevice(kv, error))
        report_.faults.push_back("the monkey's own setting " + kv + ": " + error);
    Frames(1);
}

void Monkey::Back() {
    Note("key back");
    host_->BackKeyDown();
    Frames(1);
    host_->BackKeyUp();
    Frames(1);
}

void Monkey::PauseAWhile() {
    const int frames = Between(1, 600);
    Note("pause for " + std::to_string(frames) + " frames");
    host_->Pause();
    for (int i = 0; i < frames; ++i) host_->Step();
    // The paused frames count as game time too, added in one sum because they do not go through
    // Frames.
    elapsed_ += frames * kFrameSeconds;
    host_->Resume();
    Frames(1);
}

void Monkey::UseMap() {
    std::string error;
    // Seven in ten are points, two close the map and one clears it. With the map closed MapWords
    // refuses, and the turn passes as one frame without a note.
    const int pick = Between(0, 9);
    if (pick < 7) {
        // Made into text first, as MapWords takes script words; the note then shows the exact
        // point used, rounded to six decimals.
        const std::string lat = engine::FormatNumber(Uniform(39.8, 40.0), "0.000000");
        const std::string lng = engine::FormatNumber(Uniform(116.3, 116.5), "0.000000");
        if (!MapWords::Run("map-point", {lat, lng}, error)) return Frames(1);
        Note("map-point " + lat + " " + lng);
    } else {
        const char* name = pick < 9 ? "map-close" : "map-clear";
        if (!MapWords::Run(name, {}, error)) return Frames(1);
        Note(name);
    }
    Frames(1);
}

// --- Helpers ---

void Monkey::Frames(int count) {
    // Stops early when the app quits, and only frames really stepped are added to the time.
    for (int i = 0; i < count && !host_->quit(); ++i) {
        host_->Step();
        elapsed_ += kFrameSeconds;
    }
}

void Monkey::Note(std::string action) {
    recent_.push_back(engine::FormatNumber(elapsed_, "0.00") + " s: " + std::move(action));
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

double Monkey::Uniform(double lo, double hi) {
    // Both ranges draw from the same generator, so real and whole numbers share one sequence.
    return std::uniform_real_distribution<double>(lo, hi)(random_);
}

int Monkey::Between(int lo, int hi) {
    // Both ends are included, which is why callers picking an index pass the size less one; an
    // empty list must be ruled out before the call.
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

}  // namespace hosts
