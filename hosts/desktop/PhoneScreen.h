#pragma once
// PhoneScreen: the phone screen's pixels in the simulator's window. It lists every frame
// in the engine's draw phase, as the headless pictures do, with what the phone shows over
// the app (PhoneOverlays), and draws the list with the gfx
// renderer, over the camera image, at the phone's place in the window. Made, used and
// destroyed with the window's context current; main thread; the AppHost outlives it.

#include "engine/render/DrawList.h"
#include "engine/render/GlyphQuads.h"
#include "gfx/Renderer.h"
#include "hosts/common/PhoneFrame.h"
#include "hosts/desktop/PhoneView.h"

namespace hosts {
class AppHost;
}

namespace hosts::desktop {

class PhoneScreen {
public:
    explicit PhoneScreen(AppHost& host);
    PhoneScreen(const PhoneScreen&) = delete;
    PhoneScreen& operator=(const PhoneScreen&) = delete;

    // Takes the engine's draw phase (back from a script's pictures) and lists the frame as
    // it stands.
    void Attach() { frame_.Attach(); }
    // Draws `list` (this screen's own, or a script's pictures') into the window's
    // framebuffer of `framebufferHeight` rows at `view`.
    void Draw(const engine::DrawList& list, const PhoneView& view, int framebufferHeight);

    const engine::DrawList& drawList() const { return frame_.list(); }
    // The simulator's planes view in the window (not in a script's screenshots).
    void SetShowPlanes(bool show) { frame_.SetShowPlanes(show); }
    bool showPlanes() const { return frame_.showPlanes(); }

private:
    AppHost& host_;
    PhoneFrame frame_;
    engine::GlyphQuads glyphs_;
    gfx::Renderer renderer_;
};

}  // namespace hosts::desktop
