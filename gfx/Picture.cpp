/*
 * Reads single pixels, shrinks a picture by averaging boxes of source pixels, and saves it as a
 * PNG. Every method works on the one `rgba` buffer and leaves it unchanged. Saving first encodes
 * the whole file in memory and then writes it, so a failed encode never touches the disk.
 */
#include "gfx/Picture.h"

#include <algorithm>

#include "engine/resources/FileBytes.h"
#include "gfx/PngEncoder.h"

namespace gfx {

// `x` and `y` must lie inside the picture. Opaque red comes back as 0xFF0000FF.
std::uint32_t Picture::At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

Picture Picture::ScaledToWidth(int newWidth) const {
    // An empty picture also leaves here, since any positive width is at least 0, so the divisions
    // by `width` below never see zero.
    if (newWidth <= 0 || newWidth >= width) return *this;
    Picture out;
    out.width = newWidth;
    // 1080 × 2340 scaled to 270 wide gives 585 rows; a very flat picture still keeps one.
    out.height = std::max(1, static_cast<int>(static_cast<long long>(height) * newWidth / width));
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * height / out.height,
                  y1 = std::max(y0 + 1, (y + 1) * height / out.height);
        for (int x = 0; x < out.width; ++x) {
            // Neighbouring boxes share their edge, so no column is skipped or counted twice: 10
            // columns into 4 gives 0–2, 2–5, 5–7 and 7–10, ends excluded.
            const int x0 = x * width / out.width,
                      x1 = std::max(x0 + 1, (x + 1) * width / out.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sy) * width + sx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // Adding half of `n` rounds to nearest: a sum of 7 over 2 pixels gives 4, not 3.
            for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
        }
    }
    return out;
}

bool Picture::SavePng(const std::filesystem::path& file, std::string& error, int level) const {
    std::vector<std::uint8_t> png;
    const bool whole = rgba.size() >= static_cast<std::size_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || !whole) {
        error = "cannot write '" + file.string() + "': the picture is empty or incomplete";
        return false;
    }
    // A whole picture fails to encode only for want of memory.
    if (!PngEncoder(level).Encode(width, height, rgba.data(), png)) {
        error = "cannot write '" + file.string() + "': out of memory while encoding";
        return false;
    }
    std::string why;
    if (!engine::WriteFileBytes(file, {reinterpret_cast<const char*>(png.data()), png.size()},
                                why)) {
        error = "cannot write '" + file.string() + "': " + why;
        return false;
    }
    return true;
}

}  // namespace gfx
