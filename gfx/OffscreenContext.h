#pragma once
// OffscreenContext: an OpenGL 3.3 core context without a window or display server, through
// EGL's surfaceless platform (Mesa; its software renderer where there is no GPU), with a
// framebuffer of width × height (colour RGBA8, depth 24) bound for drawing.
// The headless host and the pixel tests draw into it; ReadPixels() gives the picture.
// Several may live at once; they share the process's one surfaceless EGL display, which
// the last one to go terminates. One thread: the one that made it.

#include <cstdint>
#include <vector>

namespace gfx {

class OffscreenContext {
public:
    // Makes the context current on this thread. Throws std::runtime_error naming the
    // step that failed (no EGL, no surfaceless platform, no 3.3 core context).
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current and its framebuffer bound again.
    void MakeCurrent();
    // The same without throwing, for teardown: false when the driver refuses.
    bool TryMakeCurrent();
    // Resizes the framebuffer (its contents are lost).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer's pixels as RGBA, rows top to bottom (as a PNG holds them).
    void ReadPixels(std::vector<std::uint8_t>& rgba);
    // The GL renderer's name ("llvmpipe …" on the software renderer).
    const char* rendererName() const;

private:
    void MakeFramebuffer();
    void DropFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gfx
