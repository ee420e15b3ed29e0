#include "hosts/desktop/SessionRecorder.h"

#include <cstdio>
#include <fstream>

namespace hosts::desktop {

namespace {

// Nine significant digits read back as the very same float.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

std::string Pixel(const engine::Vector2& at) {
    return Number(at.x) + " " + Number(at.y);
}

// One word as the script reader splits words: quoted when it holds what would split it or
// what a line loses at its end (a carriage return).
std::string Quoted(const std::string& word) {
    if (word.find_first_of(" \t\r\"\\#") == std::string::npos && !word.empty()) return word;
    std::string q = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

}  // namespace

SessionRecorder::SessionRecorder()
    : text_("# recorded in the simulator window from its launch\n") {}

std::string SessionRecorder::Script() const {
    SessionRecorder end = *this;
    end.Finish();
    return end.text_;
}

bool SessionRecorder::Save(const std::string& file, std::string& error) const {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    out << Script();
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

void SessionRecorder::Finish() {
    WriteFrame();  // what came after the last frame, which replay needs no frame for
    WriteHeld();
    WriteIdle();
}

void SessionRecorder::Pose(const engine::Vector3& p, float pitch, float yaw, float roll) {
    Add("pose " + Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + " " + Number(pitch) + " " +
            Number(yaw) + " " + Number(roll),
        1);
}

void SessionRecorder::FingerDown(const engine::Vector2& at) {
    Add("press-at " + Pixel(at), 1, at);
}

void SessionRecorder::FingerUp(const engine::Vector2& at) {
    Add("release-at " + Pixel(at), 1);
}

void SessionRecorder::Drag(const engine::Vector2& delta) {
    Add("drag " + Pixel(delta), 0);
}

void SessionRecorder::Back() {
    Add("key back", 1);
}

void SessionRecorder::Pause() {
    Add("pause", 0);
}

void SessionRecorder::Resume() {
    Add("resume", 0);
}

void SessionRecorder::Device(const std::string& setting) {
    Add("device " + Quoted(setting), 0);
}

void SessionRecorder::Add(std::string text, int frames, std::optional<engine::Vector2> press) {
    frame_.push_back({std::move(text), frames, press});
}

void SessionRecorder::EndFrame() {
    const int frames = WriteFrame();
    if (frames == 0) {
        Idle();
    } else {
        debt_ += frames - 1;
    }
}

int SessionRecorder::WriteFrame() {
    int frames = 0;
    for (const Line& line : frame_) {
        frames += line.frames;
        // A finger lifted the frame after it went down, where it went down, is a tap.
        if (held_ && idle_ == 0 && line.text == "release-at " + Pixel(*held_)) {
            text_ += "tap-at " + Pixel(*held_) + "\n";
            held_.reset();
            continue;
        }
        WriteHeld();
        if (line.press) {
            WriteIdle();
            held_ = line.press;
        } else {
            Write(line.text);
        }
    }
    frame_.clear();
    return frames;
}

// A window frame that replay runs as one: paid from the debt first.
void SessionRecorder::Idle() {
    if (debt_ > 0) {
        --debt_;
    } else {
        ++idle_;
    }
}

void SessionRecorder::WriteHeld() {
    if (held_) text_ += "press-at " + Pixel(*held_) + "\n";
    held_.reset();
}

void SessionRecorder::WriteIdle() {
    if (idle_ > 0) text_ += "frames " + std::to_string(idle_) + "\n";
    idle_ = 0;
}

void SessionRecorder::Write(const std::string& text) {
    WriteIdle();
    text_ += text;
    text_ += '\n';
}

}  // namespace hosts::desktop
