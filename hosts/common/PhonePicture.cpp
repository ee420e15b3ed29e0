/*
 * Renders a draw list off screen and reads the pixels back. The context and renderer are made at
 * the first Draw and reused, resized to each list. The returned picture is a member that the next
 * Draw overwrites.
 */
#include "hosts/common/PhonePicture.h"

#include <optional>

#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "hosts/common/AppHost.h"

namespace hosts {

PhonePicture::PhonePicture(AppHost& host) : host_(host) {}

PhonePicture::~PhonePicture() {
    // The renderer is destroyed while its context is still alive and current.
    if (context_) context_->MakeCurrent();
    renderer_.reset();
    context_.reset();
}

const gfx::Picture& PhonePicture::Draw(const engine::DrawList& list) {
    const int width = list.width, height = list.height;
    if (!context_) {
        context_ = std::make_unique<gfx::OffscreenContext>(width, height);
        renderer_ = std::make_unique<gfx::Renderer>(host_.text());
    }
    context_->MakeCurrent();
    context_->Resize(width, height);
    const std::optional<gfx::CameraImage> camera = host_.cameraImage();
    renderer_->Draw(list, camera ? &*camera : nullptr, {0, 0, width, height});
    picture_.width = width;
    picture_.height = height;
    context_->ReadPixels(picture_.rgba);
    return picture_;
}

}  // namespace hosts
