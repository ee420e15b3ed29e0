#pragma once
// FrameStats: how long the simulator's frames take, for the side panel: the last frame's
// parts and an average over recent frames. Plain value, main thread.

#include <array>

namespace hosts::desktop {

struct FrameStats {
    static constexpr int kWindow = 60;

    double appMs = 0;    // the app's frame (engine, device, ad network)
    double drawMs = 0;   // the picture: phone screen and side panel, until presented
    double frameMs = 0;  // start to start of consecutive frames, pacing included

    // Records one frame's start-to-start time.
    void Add(double ms) {
        frameMs = ms;
        total_ += ms - recent_[next_];
        recent_[next_] = ms;
        next_ = (next_ + 1) % kWindow;
        if (count_ < kWindow) ++count_;
    }
    double averageMs() const { return count_ ? total_ / count_ : 0; }
    double fps() const { return averageMs() > 0 ? 1000.0 / averageMs() : 0; }

private:
    std::array<double, kWindow> recent_{};
    double total_ = 0;
    int next_ = 0;
    int count_ = 0;
};

}  // namespace hosts::desktop
