#pragma once
// PhoneOverlays: what the phone itself shows over the app, added to the end of each frame's
// draw list: the web view's page (the host's WebPage), the map screen while it is open (its
// points, the polygon through them, its back and clear buttons at the top), the ad network's
// full-screen ad with its close button, and the toasts the app showed, near the bottom, one
// after another, each for its duration (2 s short, 3.5 s long, on the game clock). It reads
// only what the simulated phone records. Main thread.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace platform::android::toutiao {
class AdNetwork;
}

namespace hosts {

class OverlayPainter;
class WebPage;

class PhoneOverlays {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;
    static constexpr float kToastFromBottom =
        0.1f;  // of the screen's height, to the toast's centre

    // Toasts shown before it was made are not shown again. `web` lays out the page it
    // draws; both outlive this.
    PhoneOverlays(const platform::android::toutiao::AdNetwork& ads, WebPage& web);
    PhoneOverlays(const PhoneOverlays&) = delete;
    PhoneOverlays& operator=(const PhoneOverlays&) = delete;

    // Call once a frame, after the app's UI is in `list`.
    void AddTo(engine::DrawList& list);

    // The centre of the ad's close button on a screen of the list's size, or of `width` x
    // `height` pixels, and how far from it a finger still hits it (a finger's width).
    static engine::Vector2 closeButton(const engine::DrawList& list);
    static engine::Vector2 closeButton(int width, int height);
    static float closeTouchRadius(int width, int height);
    // The map screen's buttons on a screen of `width` x `height` pixels: back (leaves the
    // map, top left) and clear (removes its points, top right).
    static engine::Rect mapBackButton(int width, int height);
    static engine::Rect mapClearButton(int width, int height);
    // The lines a toast shows `text` in on such a screen; a line never starts with closing
    // punctuation nor ends with an opening bracket (LineBreakRule).
    static std::vector<std::string> toastLines(std::string_view text, int width, int height);

private:
    struct Toast {
        std::string text;
        double seconds = 0;
        double since = -1;  // game time it came up; -1 while waiting its turn
    };

    void TakeNewToasts();
    void AdvanceToasts();
    void DrawMap(OverlayPainter& paint, const engine::DrawList& list) const;
    static void DrawMapButton(OverlayPainter& paint, const engine::Rect& r, const char* label,
                              float unit);
    void DrawAd(OverlayPainter& paint, const engine::DrawList& list) const;
    void DrawToast(OverlayPainter& paint, const engine::DrawList& list) const;

    const platform::android::toutiao::AdNetwork& ads_;
    std::uint64_t recordsSeen_ = 0;
    std::deque<Toast> toasts_;
    WebPage& web_;
};

}  // namespace hosts
