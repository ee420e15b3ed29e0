#include "gfx/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace gfx {
namespace {

// About this much filtered data per strip: enough that a strip's fresh deflate state costs
// nothing noticeable in size, small enough that a phone screen gives every core work.
constexpr std::size_t kStripBytes = 256 * 1024;
constexpr unsigned kMaxThreads = 8;
constexpr std::uint8_t kFilterUp = 2;

struct Strip {
    int firstRow = 0;
    int rows = 0;
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t filteredSize = 0;
    bool ok = false;
};

// Each row as the Up filter has it (the difference to the row above), RGB without alpha.
// Smooth surfaces and flat UI become runs of zeros, which run-length matching packs well.
void FilterRows(const std::uint8_t* rgba, int width, const Strip& strip, std::uint8_t* out) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = strip.firstRow; y < strip.firstRow + strip.rows; ++y) {
        const std::uint8_t* row = rgba + stride * static_cast<std::size_t>(y);
        *out++ = kFilterUp;
        if (y == 0) {
            for (int x = 0; x < width; ++x, out += 3) std::memcpy(out, row + x * 4, 3);
            continue;
        }
        const std::uint8_t* above = row - stride;
        for (int x = 0; x < width; ++x, out += 3) {
            const int i = x * 4;
            out[0] = static_cast<std::uint8_t>(row[i] - above[i]);
            out[1] = static_cast<std::uint8_t>(row[i + 1] - above[i + 1]);
            out[2] = static_cast<std::uint8_t>(row[i + 2] - above[i + 2]);
        }
    }
}

// Deflates `data` as a piece of one raw stream: ended on a byte boundary, so that pieces
// made apart join into one stream; only the last piece closes it.
bool DeflatePiece(z_stream& z, const std::uint8_t* data, std::size_t size, bool last,
                  std::vector<std::uint8_t>& out) {
    if (deflateReset(&z) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(size)) + 16);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? result == Z_STREAM_END : result == Z_OK && z.avail_out > 0;
    out.resize(z.total_out);
    return done && z.avail_in == 0;
}

// Takes strips from `next` until none is left.
void EncodeStrips(const std::uint8_t* rgba, int width, int level, std::vector<Strip>& strips,
                  std::atomic<std::size_t>& next) {
    z_stream z{};
    const int strategy = level <= 1 ? Z_RLE : Z_DEFAULT_STRATEGY;
    const bool ready = deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, strategy) == Z_OK;
    std::vector<std::uint8_t> filtered;
    for (std::size_t i = next++; i < strips.size(); i = next++) {
        Strip& strip = strips[i];
        if (!ready) continue;
        // Out of memory fails the strip, and so the picture; it must not end the thread.
        try {
            strip.filteredSize = static_cast<std::size_t>(strip.rows) * (1 + width * 3);
            filtered.resize(strip.filteredSize);
            FilterRows(rgba, width, strip, filtered.data());
            strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
            strip.ok = DeflatePiece(z, filtered.data(), filtered.size(), i + 1 == strips.size(),
                                    strip.deflated);
        } catch (const std::bad_alloc&) {
            strip.ok = false;
        }
    }
    if (ready) deflateEnd(&z);
}

void RunOnThreads(const std::uint8_t* rgba, int width, int level, std::vector<Strip>& strips) {
    std::atomic<std::size_t> next{0};
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned helpers =
        std::min<unsigned>({cores, kMaxThreads, static_cast<unsigned>(strips.size())}) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);  // so that a thread that started is never lost to a throw
    for (unsigned t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(EncodeStrips, rgba, width, level, std::ref(strips),
                                 std::ref(next));
        } catch (const std::system_error&) {
            break;  // fewer threads, same bytes
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    EncodeStrips(rgba, width, level, strips, next);
    for (std::thread& t : threads) t.join();
}

void OnPngError(png_structp png, png_const_charp) {
    std::longjmp(png_jmpbuf(png), 1);
}

// No exception may cross libpng's C frames: a failed allocation becomes libpng's error.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

// libpng writes the signature, the header and each chunk with its CRC; the image data
// arrive already filtered and deflated, as the IDAT chunks' raw contents.
bool WritePng(int width, int height, const std::vector<std::vector<std::uint8_t>>& idat,
              std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static constexpr png_byte kIdat[5] = "IDAT", kIend[5] = "IEND";
    for (const auto& chunk : idat) png_write_chunk(png, kIdat, chunk.data(), chunk.size());
    png_write_chunk(png, kIend, nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int PngEncoder::StripRows(int width) {
    const std::size_t row = 1 + static_cast<std::size_t>(std::max(width, 1)) * 3;
    return static_cast<int>(std::max<std::size_t>(1, kStripBytes / row));
}

bool PngEncoder::Encode(int width, int height, const std::uint8_t* rgba,
                        std::vector<std::uint8_t>& out) {
    out.clear();
    if (width <= 0 || height <= 0 || !rgba) return false;
    try {
        if (EncodeWhole(width, height, rgba, out)) return true;
    } catch (const std::bad_alloc&) {
        // no memory for the strips or the file's bytes: no picture
    }
    out.clear();
    return false;
}

bool PngEncoder::EncodeWhole(int width, int height, const std::uint8_t* rgba,
                             std::vector<std::uint8_t>& out) {
    const int level = std::clamp(level_, 0, 9);
    std::vector<Strip> strips;
    const int rowsPerStrip = StripRows(width);
    for (int y = 0; y < height; y += rowsPerStrip) {
        Strip& strip = strips.emplace_back();
        strip.firstRow = y;
        strip.rows = std::min(rowsPerStrip, height - y);
    }
    RunOnThreads(rgba, width, level, strips);

    // One zlib stream across the strips: its head, each strip's raw deflate, and the
    // Adler-32 of the whole, combined from the strips' own.
    const int levelClass = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    std::uint8_t head[2] = {0x78, static_cast<std::uint8_t>(levelClass << 6)};
    head[1] |= static_cast<std::uint8_t>((31 - (head[0] * 256 + head[1]) % 31) % 31);
    uLong adler = 1;
    std::vector<std::vector<std::uint8_t>> idat;
    idat.reserve(strips.size());
    for (std::size_t i = 0; i < strips.size(); ++i) {
        Strip& strip = strips[i];
        if (!strip.ok) return false;
        adler = i == 0
                    ? strip.adler
                    : adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredSize));
        std::vector<std::uint8_t>& chunk = idat.emplace_back(std::move(strip.deflated));
        if (i == 0) chunk.insert(chunk.begin(), head, head + sizeof head);
        if (i + 1 == strips.size()) {
            for (int k = 0; k < 4; ++k)
                chunk.push_back(static_cast<std::uint8_t>(adler >> (24 - 8 * k)));
        }
    }
    return WritePng(width, height, idat, out);
}

}  // namespace gfx
