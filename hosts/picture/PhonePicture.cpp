#include "hosts/picture/PhonePicture.h"

#include <optional>

#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "hosts/common/AppHost.h"
#include "shaping/GlyphQuadBuilder.h"

namespace hosts {

PhonePicture::PhonePicture(AppHost& host) : host_(host) {}

PhonePicture::~PhonePicture() {
    // The renderer's GL objects go with its own context current. When the driver refuses
    // that (as the window closes), they go with the process instead: a throw here would end it.
    if (context_ && !context_->TryMakeCurrent()) {
        (void)renderer_.release();
        (void)context_.release();
        return;
    }
    renderer_.reset();
    context_.reset();
}

const gfx::Picture& PhonePicture::Draw(const engine::DrawList& list) {
    const int width = list.width, height = list.height;
    if (!context_) {
        context_ = std::make_unique<gfx::OffscreenContext>(width, height);
        renderer_ = std::make_unique<gfx::Renderer>();
    }
    context_->MakeCurrent();
    context_->Resize(width, height);
    const std::optional<engine::CameraImage> camera = host_.cameraImage();
    shaping::GlyphQuadBuilder::Build(host_.text(), list, height, glyphs_);
    renderer_->Draw(list, glyphs_, camera ? &*camera : nullptr, {0, 0, width, height});
    picture_.width = width;
    picture_.height = height;
    context_->ReadPixels(picture_.rgba);
    return picture_;
}

}  // namespace hosts
