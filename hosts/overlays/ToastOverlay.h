#pragma once
// ToastOverlay: the toasts the app showed, near the bottom, one after another, each for its
// duration (2 s short, 3.5 s long, on the game clock), as the phone records them. It takes
// no touch.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/overlays/Overlay.h"

namespace hosts {

class ToastOverlay final : public Overlay {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;
    static constexpr float kFromBottom = 0.1f;  // of the screen's height, to the toast's centre

    // Toasts shown before it was made are not shown.
    ToastOverlay() { SkipShown(); }

    std::string name() const override { return "the toast"; }
    bool shown() const override { return !toasts_.empty(); }
    void Advance() override;
    void Draw(engine::DrawList& list) override;
    bool Covers(engine::Vector2) const override { return false; }

    // Forgets the toasts shown so far, waiting or up.
    void SkipShown();

    // The lines a toast shows `text` in on a screen of `width` x `height` pixels; a line
    // never starts with closing punctuation nor ends with an opening bracket (LineBreakRule).
    static std::vector<std::string> Lines(std::string_view text, int width, int height);

private:
    struct Toast {
        std::string text;
        double seconds = 0;
        double since = -1;  // game time it came up; -1 while waiting its turn
    };

    std::uint64_t recordsSeen_ = 0;
    std::deque<Toast> toasts_;
};

}  // namespace hosts
