#pragma once
// PhonePicture: a phone screen's draw list as pixels at the screen's own size, drawn
// offscreen (EGL, no display server) over what the camera sees and read back. The headless
// pictures and the window's screenshot key both draw through it, so a picture from either
// has the same pixels. The GL context is made at the first draw and left current after
// each; a host with a context of its own makes that current again. Main thread; the
// AppHost outlives it.

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphQuads.h"
#include "gfx/Picture.h"

namespace gfx {
class OffscreenContext;
class Renderer;
}  // namespace gfx

namespace hosts {

class AppHost;

class PhonePicture {
public:
    explicit PhonePicture(AppHost& host);
    ~PhonePicture();
    PhonePicture(const PhonePicture&) = delete;
    PhonePicture& operator=(const PhonePicture&) = delete;

    // Draws `list` at list.width × list.height. Throws std::runtime_error when no
    // offscreen OpenGL context can be made.
    const gfx::Picture& Draw(const engine::DrawList& list);

private:
    AppHost& host_;
    std::unique_ptr<gfx::OffscreenContext> context_;
    std::unique_ptr<gfx::Renderer> renderer_;
    engine::GlyphQuads glyphs_;
    gfx::Picture picture_;
};

}  // namespace hosts
