#include "hosts/headless/Pictures.h"

#include <stdexcept>

#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "shaping/GlyphQuadBuilder.h"

namespace hosts {

Pictures::Pictures(AppHost& host) : host_(host), frame_(host) {}

Pictures::~Pictures() {
    if (context_) context_->MakeCurrent();
    renderer_.reset();
    context_.reset();
}

const gfx::Picture& Pictures::Capture() {
    const engine::DrawList& list = frame_.list();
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

bool Pictures::Save(const std::filesystem::path& file, std::string& error, int width) {
    try {
        const gfx::Picture& picture = Capture();
        // Full-size shots come often and favour speed; scaled-down ones are kept, so small.
        if (width > 0 && width < picture.width)
            return picture.ScaledToWidth(width).SavePng(file, error, 9);
        return picture.SavePng(file, error, 1);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
}

}  // namespace hosts
