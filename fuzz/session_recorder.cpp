// Any bytes as what a user does in the simulator window, handed to the session recorder as
// the window would: the recording always reads back as a script, with every action in it
// and every number the same float the window had.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/desktop/SessionRecorder.h"
#include "hosts/script/Script.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A window coordinate or pose value: up to about ±2 million, in 1/1024 steps, so the
    // digits written have fractions of every kind.
    float Number() {
        std::int32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = static_cast<std::int32_t>((bits << 8) | Byte());
        return static_cast<float>(bits) / 1024.0f;
    }
    // What a text field of the side panel can hold: any bytes but a line break.
    std::string Text() {
        std::string text;
        for (std::size_t n = Byte() % 24; n > 0 && !empty(); --n) {
            const char c = static_cast<char>(Byte());
            if (c != '\n') text += c;
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the recorder was told, in order, as the script should say it.
struct Told {
    std::string name;
    std::vector<float> numbers;
    std::string word;  // a device setting
};

bool SameFloats(const std::vector<double>& read, const std::vector<float>& told) {
    if (read.size() != told.size()) return false;
    for (std::size_t i = 0; i < told.size(); ++i) {
        if (static_cast<float>(read[i]) != told[i]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    hosts::desktop::SessionRecorder recorder;
    std::vector<Told> told;
    bool fingerDown = false;
    while (!in.empty()) {
        switch (in.Byte() % 8) {
            case 0: {
                // Scripts take positions up to 1,000,000 m from the origin, as the window's editor
                // does.
                const engine::Vector3 p{in.Number() / 4, in.Number() / 4, in.Number() / 4};
                const float pitch = in.Number(), yaw = in.Number(), roll = in.Number();
                recorder.Pose(p, pitch, yaw, roll);
                told.push_back({"pose", {p.x, p.y, p.z, pitch, yaw, roll}, {}});
                break;
            }
            case 1: {
                // The window lifts the finger before it goes down again.
                const engine::Vector2 at{in.Number(), in.Number()};
                const bool down = !fingerDown;
                if (down) {
                    recorder.FingerDown(at);
                } else {
                    recorder.FingerUp(at);
                }
                told.push_back({down ? "press-at" : "release-at", {at.x, at.y}, {}});
                fingerDown = down;
                break;
            }
            case 2:
                if (fingerDown) {
                    const engine::Vector2 delta{in.Number(), in.Number()};
                    recorder.Drag(delta);
                    told.push_back({"drag", {delta.x, delta.y}, {}});
                }
                break;
            case 3:
                recorder.Back();
                told.push_back({"key", {}, "back"});
                break;
            case 4:
                recorder.Pause();
                told.push_back({"pause", {}, {}});
                break;
            case 5:
                recorder.Resume();
                told.push_back({"resume", {}, {}});
                break;
            case 6: {
                const std::string setting = "key=" + in.Text();
                recorder.Device(setting);
                told.push_back({"device", {}, setting});
                break;
            }
            default:
                for (int n = in.Byte() % 4; n >= 0; --n) recorder.EndFrame();
                break;
        }
    }
    hosts::ScriptError error{};
    const auto script = hosts::Script::Parse(recorder.Script(), error);
    Require(script.has_value());
    // The script without its idle frames is what the window was told; a press lifted at
    // the same pixel the frame after is written as one tap.
    std::size_t next = 0;
    const auto& commands = script->commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const hosts::Command& c = commands[i];
        if (c.name == "frames") continue;
        Require(next < told.size());
        if (c.name == "tap-at") {
            Require(next + 1 < told.size() && told[next].name == "press-at" &&
                    told[next + 1].name == "release-at" &&
                    told[next].numbers == told[next + 1].numbers);
            Require(SameFloats(c.numbers, told[next].numbers));
            next += 2;
            continue;
        }
        const Told& t = told[next++];
        Require(c.name == t.name);
        Require(SameFloats(c.numbers, t.numbers));
        if (!t.word.empty()) Require(c.args.size() == 1 && c.args[0] == t.word);
    }
    Require(next == told.size());
    return 0;
}
