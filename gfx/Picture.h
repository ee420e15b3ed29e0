#pragma once
// Picture: an RGBA image in memory (rows top to bottom), as read back from a framebuffer,
// with PNG writing and scaling down for thumbnails. No GPU. Any thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gfx {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) from the top-left corner, as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
    // The picture scaled to `width` pixels wide (height in proportion), each pixel the
    // average of those it covers; itself when it is not wider.
    Picture ScaledToWidth(int width) const;
    // Writes a PNG (without alpha: the screen is opaque), zlib `level` 1 (fast) to 9
    // (small). False with `error` naming the file and the reason ("No space left on
    // device", out of memory) when it cannot be written; no partial file stays behind.
    bool SavePng(const std::filesystem::path& file, std::string& error, int level = 1) const;
};

}  // namespace gfx
