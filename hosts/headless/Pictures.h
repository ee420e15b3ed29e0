#pragma once
// Pictures: the phone screen as pixels for the headless host. Once made it builds the
// engine's draw list every frame (in the frame's draw phase), with what the phone shows
// over the app (PhoneOverlays), and draws it offscreen at the screen's size (PhonePicture).
// Main thread only; the AppHost must outlive it.

#include <filesystem>
#include <string>

#include "engine/render/DrawList.h"
#include "gfx/Picture.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/PhoneFrame.h"
#include "hosts/picture/PhonePicture.h"

namespace hosts {

class Pictures {
public:
    // Attaches to the host's engine; the GL context is made at the first capture.
    explicit Pictures(AppHost& host);
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The screen as the last frame's draw phase listed it. Throws std::runtime_error when
    // no offscreen OpenGL context can be made.
    const gfx::Picture& Capture();
    // The screen as it stands now: what the frame's end changed after its draw phase (a
    // scene loaded, a routine's last step) is in it, as in the texts the transcript reads.
    const gfx::Picture& CaptureNow();
    // Captures the screen as it stands now and writes a PNG, scaled down to `width`
    // pixels when > 0 (then compressed harder, as such pictures are kept). False with
    // `error` set when the file cannot be written or nothing can be drawn.
    bool Save(const std::filesystem::path& file, std::string& error, int width = 0);

    const engine::DrawList& drawList() const { return frame_.list(); }
    // The simulator's planes view in these pictures (off unless the host was launched
    // with it), from now on.
    void SetShowPlanes(bool show) { frame_.SetShowPlanes(show); }

private:
    PhoneFrame frame_;
    PhonePicture picture_;
};

}  // namespace hosts
