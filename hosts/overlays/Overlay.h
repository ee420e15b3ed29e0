#pragma once
// Overlay: one thing the phone itself shows over the app (the web view's page, the map
// screen, a network ad, the toast). PhoneOverlays keeps them in one list, bottom first:
// drawing walks it up; the finger, "covered by", the back key and the wheel walk it down.
// Main thread.

#include <algorithm>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace hosts {

class Overlay {
public:
    virtual ~Overlay() = default;

    // What it is called in errors ("is covered by the map screen").
    virtual std::string name() const = 0;
    // Up on the screen now.
    virtual bool shown() const = 0;
    // Once a frame before drawing, shown or not.
    virtual void Advance() {}
    // Adds it to the end of the frame's list; only while shown.
    virtual void Draw(engine::DrawList& list) = 0;

    // Whether a finger going down at `at` is its, not the app's: by default, while shown.
    virtual bool Covers(engine::Vector2 at) const { return shown(); }
    // A finger it covered went down; its drags and its lifting follow.
    virtual void Down(engine::Vector2 at) {}
    virtual void Drag(engine::Vector2 delta) {}
    virtual void Up(engine::Vector2 at) {}
    // The back key went down while it is shown; true when it took the key.
    virtual bool Back() { return false; }
    // The mouse wheel turned by `pixels` of a finger's flick; true when it took it.
    virtual bool Wheel(float pixels) { return false; }

    // The phone's own sizes (its overlays, the web page's CSS pixels, a finger's slop) are
    // given for a 1080-pixel-wide screen: this many of the screen's pixels to one.
    static float Unit(int width, int height) {
        return static_cast<float>(std::min(width, height)) / 1080.0f;
    }
};

}  // namespace hosts
