/*
 * Turns script commands into input on the AppHost and, where the app must react at once, steps one
 * frame so that the engine takes the input in. Touches on a node go through Touch, which resolves
 * the node to a point, and then Landed, which reads back what the engine delivered. Touches on a
 * pixel go through PixelTouch and are not tied to a node. Both paths share fingerDown_, so a press
 * must come before a drag or a release, whichever form is used. A command that cannot be carried
 * out comes back as kScriptError with a message.
 */
#include "hosts/headless/Runner.h"

// The commands that act as the user: touch, keys, the phone's pose and settings, the map
// screen and the web page.

#include <cmath>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "hosts/headless/MapWords.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/ar/Trajectory.h"

namespace hosts {

using engine::Node;

namespace {

// Compares by pointer while walking up the parents, so a node counts as within itself and a null
// `n` gives false.
bool IsWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

// --- Touch and the phone ---

Runner::Failure Runner::Touch(const Command& cmd, bool down, bool up) {
    // Checks come first and input second: a command refused before fingerDown_ is set leaves the
    // finger as it was. Tap passes both flags, Press only `down` and Release only `up`.
    const std::string& target = cmd.args[0];
    if (host_.paused()) return Paused(cmd);
    if (Failure f = FingerFault(cmd, down); f.code != kOk) return f;
    Node* node = FindNode(target);
    if (!node) return {kScriptError, cmd.name + ": no node '" + target + "'"};
    if (!node->activeInHierarchy())
        return {kScriptError, cmd.name + ": '" + target + "' is hidden"};
    if (!node->hasRect()) return {kScriptError, cmd.name + ": '" + target + "' is not on screen"};
    // The centre is taken once for both halves, so a tap lifts at the point where it went down
    // even if the first frame moved the node.
    engine::Vector2 at = node->WorldRect().center();
    // A cover reported by the host stops only a finger going down; a plain release skips this
    // check.
    if (const std::string over = host_.CoveredAt(at); down && !over.empty())
        return {kScriptError, cmd.name + ": '" + target + "' is covered by " + over};
    Node* hit = engine::EventSystem::RaycastTop(at);
    if (!hit) return {kScriptError, cmd.name + ": nothing can be touched at '" + target + "'"};
    // Either direction counts: the hit may be a label inside the wanted button, or a parent that
    // takes touches for the wanted label. A sibling lying on top is neither and is reported as the
    // cover.
    if (!IsWithin(hit, node) && !IsWithin(node, hit)) {
        return {kScriptError, cmd.name + ": '" + target + "' is covered by '" + hit->Path() + "'"};
    }
    // The engine delivers the touch inside the next frame; by then the node may have moved
    // (an opening panel) or been covered, and a touch that misses must not pass unnoticed.
    const std::string path = node->Path();
    // Only a press leaves the finger down: press gives true && !false, which is true, while tap
    // and release both give false.
    fingerDown_ = down && !up;
    if (down) {
        host_.PointerDown(at);
        StepFrames(1);
        // The frame has to run before lastDown() is read, because the delivery is made inside that
        // frame.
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
    // A delivery from this step carries the current frame number. Another number means that the
    // record is left from an earlier touch, so its path says nothing about this one.
    if (delivery.frame != engine::Time::frameCount()) {
        return {kScriptError,
                cmd.name + ": the app ended before the touch on '" + target + "' arrived"};
    }
    const std::string& hit = delivery.hitPath;
    // Works on paths rather than Node pointers, as the frame just run may have removed the node.
    // The added slash keeps siblings apart: "Canvas/Add/Label" is within "Canvas/Add", but
    // "Canvas/Address" is not.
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

Runner::Failure Runner::FingerFault(const Command& cmd, bool down) const {
    if (down && fingerDown_)
        return {kScriptError, cmd.name + ": a finger is already down (release it first)"};
    if (!down && !fingerDown_)
        return {kScriptError, cmd.name + ": no finger is down (press or press-at first)"};
    return {kOk, {}};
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
    if (Failure f = FingerFault(cmd, false); f.code != kOk) return f;
    // The move is only handed to the host; unlike the touches, a drag steps no frame of its own.
    host_.PointerDrag({static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])});
    return {kOk, {}};
}

Runner::Failure Runner::PixelTouch(const Command& cmd, bool down, bool up) {
    // What lies under the pixel is not looked at, so touching an empty spot succeeds. Only the
    // state of the app, the screen bounds and the finger are checked.
    if (host_.paused()) return Paused(cmd);
    const engine::Vector2 at{static_cast<float>(cmd.numbers[0]),
                             static_cast<float>(cmd.numbers[1])};
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A finger lifts where it is, even off the glass; it goes down only on it.
    if (down && (at.x < 0 || at.y < 0 || at.x > width || at.y > height)) {
        return {kScriptError, cmd.name + ": " + cmd.text + " is off the " + std::to_string(width) +
                                  "x" + std::to_string(height) + " screen"};
    }
    if (Failure f = FingerFault(cmd, down); f.code != kOk) return f;
    // Set once the checks have passed. After press-at it is true, so either release or release-at
    // may lift the finger.
    fingerDown_ = down && !up;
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
    // The node itself must carry the input field; its children are not searched.
    auto* field = node->GetComponent<engine::InputField>();
    if (!field) return {kScriptError, "type: '" + cmd.args[0] + "' is not an input field"};
    if (!node->activeInHierarchy()) return {kScriptError, "type: '" + cmd.args[0] + "' is hidden"};
    // The text goes straight to the field without a touch, so the field need not be tapped first
    // and the finger state plays no part.
    field->SetTextFromUser(cmd.subject);
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::Key(const Command& cmd) {
    if (cmd.args[0] != "back") return {kScriptError, "key: only 'back' is known"};
    if (host_.paused()) return Paused(cmd);
    // The key goes down before the frame and up after it, so the app runs one frame with the key
    // held.
    host_.BackKeyDown();
    StepFrames(1);
    host_.BackKeyUp();
    return {kOk, {}};
}

Runner::Failure Runner::Pose(const Command& cmd) {
    const auto& v = cmd.numbers;
    const engine::Vector3 p{static_cast<float>(v[0]), static_cast<float>(v[1]),
                            static_cast<float>(v[2])};
    // With three numbers the angles become 0, so a pose of 0 1 2 also resets the rotation instead
    // of keeping the current one.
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
    // The limit is on the squared length: 1e-10 stands for a distance of 0.00001. Any closer and
    // there is no usable direction to look along.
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
    // `next` is the index of the first number. For "walk loop 0 0 1" there are 5 arguments and
    // `next` becomes 2, which leaves 3 numbers: a position without angles.
    std::size_t next = 1;
    const bool loop = cmd.args.size() > next && cmd.args[next] == "loop";
    if (loop) ++next;
    const std::size_t numbers = cmd.args.size() - next;
    if (numbers != 0 && numbers != 3 && numbers != 6) {
        return {kScriptError, "play FILE|off [loop] [X Y Z [PITCH YAW ROLL]]"};
    }
    // Starts as zeros, so the angles are 0 when only a position is given.
    float v[6] = {};
    for (std::size_t i = 0; i < numbers; ++i) {
        if (!engine::TryParseFloat(cmd.args[next + i], v[i]))
            return {kScriptError, "play: '" + cmd.args[next + i] + "' is not a number"};
    }
    std::string error;
    const auto path = AppHost::LoadPath(cmd.args[0], error);
    if (!path) return {kScriptError, "play: " + error};
    // Stays empty when no numbers are given, which is not the same as an anchor at the origin.
    std::optional<platform::ar::ArPose> anchor;
    if (numbers > 0) {
        anchor =
            platform::ar::ArPose{{v[0], v[1], v[2]}, engine::Quaternion::Euler(v[3], v[4], v[5])};
    }
    // Reached only after the numbers and the file have been accepted, so a bad command does not
    // disturb what is playing.
    host_.Play(*path, anchor, loop);
    return {kOk, {}};
}

Runner::Failure Runner::Shake(const Command& cmd) {
    if (cmd.args.size() > 2) return {kScriptError, "shake FILE|off [SEED]"};
    if (cmd.args[0] == "off") {
        if (cmd.args.size() != 1) return {kScriptError, "shake off takes nothing more"};
        // A null path is how the host is told to stop shaking.
        host_.Shake(nullptr, 0);
        return {kOk, {}};
    }
    int seed = 1;
    // The parse runs before the sign test, so `seed < 0` looks at the parsed value. Without a
    // second argument the seed stays at 1.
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
    // From here on touches, drags, typing and the back key are refused until the app is resumed;
    // the pose, aim and play handlers make no such check.
    host_.Pause();
    return {kOk, {}};
}

Runner::Failure Runner::ResumeApp(const Command&) {
    host_.Resume();
    return {kOk, {}};
}

Runner::Failure Runner::MapWord(const Command& cmd) {
    // The word is chosen by cmd.name, which lets the three map handlers share this body. A refused
    // word runs no frame.
    std::string error;
    // The map words name themselves in their errors.
    if (!MapWords::Run(cmd.name, cmd.args, error)) return {kScriptError, error};
    StepFrames(1);
    return {kOk, {}};
}

Runner::Failure Runner::MapPoint(const Command& cmd) {
    return MapWord(cmd);
}

Runner::Failure Runner::MapClear(const Command& cmd) {
    return MapWord(cmd);
}

Runner::Failure Runner::MapClose(const Command& cmd) {
    return MapWord(cmd);
}

Runner::Failure Runner::WebScroll(const Command& cmd) {
    float pixels = 0;
    // The finite test turns away infinity and NaN, which a float can hold but which are no
    // distance to scroll.
    if (!engine::TryParseFloat(cmd.args[0], pixels) || !std::isfinite(pixels))
        return {kScriptError, "web-scroll: '" + cmd.args[0] + "' is not a number of pixels"};
    if (!platform::android::WebViewScreen::Get().Scroll(pixels))
        return {kScriptError, "web-scroll: no web page is open"};
    StepFrames(1);
    return {kOk, {}};
}

}  // namespace hosts
