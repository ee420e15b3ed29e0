#pragma once
// PhoneView: where the phone screen sits in the simulator's window, and the mapping
// between window pixels (origin top-left, y down) and phone screen pixels (origin
// bottom-left, y up, as the engine's UI and AR camera count them).

#include "engine/core/Node.h"
#include "engine/math/Vector2.h"

namespace hosts::desktop {

struct PhoneView {
    // The phone screen (screenWidth × screenHeight) scaled to the height of the window's
    // area left of the side panel, aspect kept, narrower windows fit its width instead;
    // centred in that area.
    static PhoneView Fit(int windowWidth, int windowHeight, int panelWidth, int screenWidth,
                         int screenHeight);

    bool Contains(float windowX, float windowY) const;
    // A window point as a phone screen point; outside the screen it extrapolates.
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // A phone screen rect as a window rect (x, y its top-left corner).
    engine::Rect ToWindow(const engine::Rect& screen) const;

    float x = 0;  // window pixels of the screen's top-left corner
    float y = 0;
    float width = 0;
    float height = 0;
    float scale = 1;  // window pixels per phone pixel
};

}  // namespace hosts::desktop
