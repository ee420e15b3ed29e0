#include "hosts/headless/Pictures.h"

#include <new>
#include <stdexcept>

#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"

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
    } catch (const std::bad_alloc&) {
        error = "cannot write '" + file.string() + "': out of memory";
        return false;
    }
}

}  // namespace hosts
