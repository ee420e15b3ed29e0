/*
 * Draws a frame list into the phone's rectangle of the window, rounding the view to whole
 * framebuffer pixels and building the glyph quads for that pixel height before the renderer uses
 * them.
 */
#include "hosts/desktop/PhoneScreen.h"

#include <cmath>
#include <optional>

#include "hosts/common/AppHost.h"
#include "shaping/GlyphQuadBuilder.h"

namespace hosts::desktop {

PhoneScreen::PhoneScreen(AppHost& host) : host_(host), frame_(host) {}

void PhoneScreen::Draw(const engine::DrawList& list, const PhoneView& view, int framebufferHeight) {
    const int x = static_cast<int>(std::lround(view.x));
    const int width = static_cast<int>(std::lround(view.width));
    const int height = static_cast<int>(std::lround(view.height));
    // The row is counted from the bottom: with 1000 rows, a view at y 100 and 600 high starts at
    // 300.
    const int y = framebufferHeight - static_cast<int>(std::lround(view.y)) - height;
    const std::optional<engine::CameraImage> camera = host_.cameraImage();
    shaping::GlyphQuadBuilder::Build(host_.text(), list, height, glyphs_);
    renderer_.Draw(list, glyphs_, camera ? &*camera : nullptr, {x, y, width, height});
}

}  // namespace hosts::desktop
