#include "hosts/desktop/PhoneScreen.h"

#include <cmath>
#include <optional>

#include "hosts/common/AppHost.h"

namespace hosts::desktop {

PhoneScreen::PhoneScreen(AppHost& host) : host_(host), frame_(host), renderer_(host.text()) {}

void PhoneScreen::Draw(const engine::DrawList& list, const PhoneView& view, int framebufferHeight) {
    const int x = static_cast<int>(std::lround(view.x));
    const int width = static_cast<int>(std::lround(view.width));
    const int height = static_cast<int>(std::lround(view.height));
    const int y = framebufferHeight - static_cast<int>(std::lround(view.y)) - height;
    const std::optional<gfx::CameraImage> camera = host_.cameraImage();
    renderer_.Draw(list, camera ? &*camera : nullptr, {x, y, width, height});
}

}  // namespace hosts::desktop
