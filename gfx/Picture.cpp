#include "gfx/Picture.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace gfx {
namespace {

void OnPngError(png_structp png, png_const_charp) {
    std::longjmp(png_jmpbuf(png), 1);
}

// Writes the rows with libpng; false on any write fault.
bool WriteRows(std::FILE* out, int width, int height, const std::vector<std::uint8_t>& rgba,
               int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    // At the fast level run-length matching packs the flat UI and the room's smooth surfaces
    // as well as full matching, in less time.
    if (level <= 1) png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // The rows hold RGBA; libpng drops the alpha byte as it goes.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, &rgba[static_cast<std::size_t>(y) * width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace
std::uint32_t Picture::At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

Picture Picture::ScaledToWidth(int newWidth) const {
    if (newWidth <= 0 || newWidth >= width) return *this;
    Picture out;
    out.width = newWidth;
    out.height = std::max(1, static_cast<int>(static_cast<long long>(height) * newWidth / width));
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * height / out.height,
                  y1 = std::max(y0 + 1, (y + 1) * height / out.height);
        for (int x = 0; x < out.width; ++x) {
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
            for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
        }
    }
    return out;
}

bool Picture::SavePng(const std::filesystem::path& file, std::string& error, int level) const {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    const bool written =
        WriteRows(out, width, height, rgba, level) && std::fflush(out) == 0 && !std::ferror(out);
    std::fclose(out);
    if (!written) error = "cannot write '" + file.string() + "'";
    return written;
}

}  // namespace gfx
