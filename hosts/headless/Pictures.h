#pragma once
// Pictures: the phone screen as pixels for the headless host. Once made it builds the
// engine's draw list every frame (in the frame's draw phase), with what the phone shows
// over the app (PhoneOverlays); Capture() draws the last
// frame offscreen (EGL, no display server) at the screen's size and reads it back. Main
// thread only; the AppHost must outlive it.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "gfx/Picture.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/PhoneFrame.h"

namespace gfx {
class OffscreenContext;
class Renderer;
}  // namespace gfx

namespace hosts {

class Pictures {
public:
    // Attaches to the host's engine; the GL context is made at the first capture.
    explicit Pictures(AppHost& host);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The screen as the last frame left it. Throws std::runtime_error when no offscreen
    // OpenGL context can be made.
    const gfx::Picture& Capture();
    // Captures and writes a PNG, scaled down to `width` pixels when > 0 (then compressed
    // harder, as such pictures are kept). False with
    // `error` set when the file cannot be written or nothing can be drawn.
    bool Save(const std::filesystem::path& file, std::string& error, int width = 0);

    const engine::DrawList& drawList() const { return frame_.list(); }
    // The simulator's planes view in these pictures (off unless the host was launched
    // with it), from now on.
    void SetShowPlanes(bool show) { frame_.SetShowPlanes(show); }

private:
    AppHost& host_;
    PhoneFrame frame_;
    std::unique_ptr<gfx::OffscreenContext> context_;
    std::unique_ptr<gfx::Renderer> renderer_;
    gfx::Picture picture_;
};

}  // namespace hosts
