/*
 * Fits the phone screen into the window beside the panel and converts points and rectangles
 * between the two, flipping y on the way.
 */
#include "hosts/desktop/PhoneView.h"

#include <algorithm>

namespace hosts::desktop {

PhoneView PhoneView::Fit(int windowWidth, int windowHeight, int panelWidth, int screenWidth,
                         int screenHeight) {
    PhoneView v;
    const float areaWidth = static_cast<float>(std::max(1, windowWidth - panelWidth));
    const float areaHeight = static_cast<float>(std::max(1, windowHeight));
    // The smaller ratio wins, so both sides fit: an 800 x 800 area and a 1000 x 2000 screen give
    // min(0.4, 0.8) = 0.4, a 400 x 800 view at x 200. The lower bounds of 1 keep the scale above
    // zero, which ToScreen divides by.
    v.scale = std::min(areaHeight / static_cast<float>(std::max(1, screenHeight)),
                       areaWidth / static_cast<float>(std::max(1, screenWidth)));
    v.width = static_cast<float>(screenWidth) * v.scale;
    v.height = static_cast<float>(screenHeight) * v.scale;
    v.x = (areaWidth - v.width) * 0.5f;
    v.y = (areaHeight - v.height) * 0.5f;
    return v;
}

bool PhoneView::Contains(float windowX, float windowY) const {
    return windowX >= x && windowX < x + width && windowY >= y && windowY < y + height;
}

engine::Vector2 PhoneView::ToScreen(float windowX, float windowY) const {
    return {(windowX - x) / scale, (y + height - windowY) / scale};
}

engine::Rect PhoneView::ToWindow(const engine::Rect& screen) const {
    return {x + screen.x * scale, y + height - screen.yMax() * scale, screen.width * scale,
            screen.height * scale};
}

}  // namespace hosts::desktop
