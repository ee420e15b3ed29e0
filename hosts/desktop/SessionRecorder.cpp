#include "hosts/desktop/SessionRecorder.h"

#include <cstdio>
#include <ostream>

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

void SessionRecorder::Start(std::ostream& out) {
    out_ = &out;
    frame_.clear();
    held_.reset();
    idle_ = debt_ = 0;
    *out_ << "# recorded in the simulator window\n";
}

bool SessionRecorder::Start(const std::string& file, std::string& error) {
    file_.open(file, std::ios::out | std::ios::trunc);
    if (!file_) {
        error = "cannot write " + file;
        return false;
    }
    Start(file_);
    return true;
}

void SessionRecorder::Stop() {
    if (!out_) return;
    WriteFrame();  // what came after the last frame, which replay needs no frame for
    WriteHeld();
    WriteIdle();
    out_->flush();
    out_ = nullptr;
    if (file_.is_open()) file_.close();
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
    if (out_) frame_.push_back({std::move(text), frames, press});
}

void SessionRecorder::EndFrame() {
    if (!out_) return;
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
            *out_ << "tap-at " << Pixel(*held_) << "\n";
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
    if (held_) *out_ << "press-at " << Pixel(*held_) << "\n";
    held_.reset();
}

void SessionRecorder::WriteIdle() {
    if (idle_ > 0) *out_ << "frames " << idle_ << "\n";
    idle_ = 0;
}

void SessionRecorder::Write(const std::string& text) {
    WriteIdle();
    *out_ << text << "\n";
}

}  // namespace hosts::desktop
