#pragma once
// GlTexture: one RGBA8 texture with premultiplied alpha, filtered linearly (with mipmaps
// when asked). Needs a current context; destroy it while that context is current.

#include <cstdint>

namespace gfx {

class GlTexture {
public:
    GlTexture();
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces the picture: `rgba` holds width × height premultiplied pixels, rows top to
    // bottom (row 0 at t = 0). `repeat` tiles it; `mipmaps` keeps far surfaces calm.
    void Upload(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps);
    // Replaces rows [top, bottom) of a picture already uploaded at full width.
    void UpdateRows(int width, int top, int bottom, const std::uint8_t* rgba);
    void Bind() const;

private:
    unsigned id_ = 0;
};

// Premultiplies straight-alpha RGBA in place.
void Premultiply(std::uint8_t* rgba, std::size_t pixels);

}  // namespace gfx
