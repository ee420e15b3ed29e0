/*
 * Sends RGBA bytes to one GL texture, whole or as a band of rows, and multiplies colour by alpha
 * on the CPU. Upload() creates the storage and sets the sampling; UpdateRows() writes into that
 * storage, so it has to come later.
 */
#include "gfx/GlTexture.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace gfx {

GlTexture::GlTexture() {
    glGenTextures(1, &id_);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

void GlTexture::Upload(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // The smaller levels are computed from level 0, so its pixels must be in place first.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::UpdateRows(int width, int top, int bottom, const std::uint8_t* rgba) {
    if (bottom <= top) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // `rgba` is the start of the whole picture: at width 100 and top 2, reading begins 800 bytes
    // in.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba + static_cast<std::size_t>(top) * static_cast<std::size_t>(width) * 4);
}

void GlTexture::Bind() const {
    glBindTexture(GL_TEXTURE_2D, id_);
}

void Premultiply(std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* p = rgba + i * 4;
        const unsigned a = p[3];
        // Adding 127 rounds to nearest: 3 at alpha 128 gives 511 / 255 = 2, where plain division
        // gives 1.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
    }
}

}  // namespace gfx
