#pragma once
// PngEncoder: RGBA pixels to the bytes of an 8-bit RGB PNG (the alpha byte is dropped: the
// screen is opaque). The rows are cut into strips of a fixed height that are filtered and
// deflated by zlib on several threads at once and joined into one zlib stream, which libpng
// writes as the image data, so a full phone screen encodes in a fraction of the time one
// deflate stream takes. The bytes depend only on the pixels and the level, never on how
// many threads there were. Any thread.

#include <cstdint>
#include <vector>

namespace gfx {

class PngEncoder {
public:
    // `level` is zlib's: 1 (fast, run-length matching) to 9 (small); 0 stores.
    explicit PngEncoder(int level = 1) : level_(level) {}

    // The PNG of `width` × `height` pixels of RGBA, rows top to bottom, into `out`.
    // False (with `out` empty) when zlib fails, memory runs out (on any of the threads) or
    // the size is not drawable.
    bool Encode(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out);

    // How many rows a strip holds for a picture `width` pixels wide.
    static int StripRows(int width);

private:
    bool EncodeWhole(int width, int height, const std::uint8_t* rgba,
                     std::vector<std::uint8_t>& out);

    int level_;
};

}  // namespace gfx
