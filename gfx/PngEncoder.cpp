#include "gfx/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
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

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends a chunk whose data are `parts`, one after another.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              std::initializer_list<std::pair<const std::uint8_t*, std::size_t>> parts) {
    std::size_t length = 0;
    for (const auto& [data, size] : parts) length += size;
    PutU32(out, static_cast<std::uint32_t>(length));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    for (const auto& [data, size] : parts) out.insert(out.end(), data, data + size);
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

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
        strip.filteredSize = static_cast<std::size_t>(strip.rows) * (1 + width * 3);
        filtered.resize(strip.filteredSize);
        FilterRows(rgba, width, strip, filtered.data());
        strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
        strip.ok = DeflatePiece(z, filtered.data(), filtered.size(), i + 1 == strips.size(),
                                strip.deflated);
    }
    if (ready) deflateEnd(&z);
}

void RunOnThreads(const std::uint8_t* rgba, int width, int level, std::vector<Strip>& strips) {
    std::atomic<std::size_t> next{0};
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned helpers =
        std::min<unsigned>({cores, kMaxThreads, static_cast<unsigned>(strips.size())}) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(EncodeStrips, rgba, width, level, std::ref(strips),
                                 std::ref(next));
        } catch (const std::system_error&) {
            break;  // fewer threads, same bytes
        }
    }
    EncodeStrips(rgba, width, level, strips, next);
    for (std::thread& t : threads) t.join();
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
    const int level = std::clamp(level_, 0, 9);
    std::vector<Strip> strips;
    const int rowsPerStrip = StripRows(width);
    for (int y = 0; y < height; y += rowsPerStrip) {
        Strip& strip = strips.emplace_back();
        strip.firstRow = y;
        strip.rows = std::min(rowsPerStrip, height - y);
    }
    RunOnThreads(rgba, width, level, strips);

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::uint8_t header[13] = {};
    for (int k = 0; k < 4; ++k) {
        header[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * k));
        header[4 + k] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * k));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    PutChunk(out, "IHDR", {{header, sizeof header}});

    // The zlib stream's head: a 32 KiB window and the level class, checked modulo 31.
    const int levelClass = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    std::uint8_t head[2] = {0x78, static_cast<std::uint8_t>(levelClass << 6)};
    head[1] |= static_cast<std::uint8_t>((31 - (head[0] * 256 + head[1]) % 31) % 31);
    uLong adler = 1;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const Strip& strip = strips[i];
        if (!strip.ok) {
            out.clear();
            return false;
        }
        adler = i == 0
                    ? strip.adler
                    : adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredSize));
        std::uint8_t tail[4] = {};
        const bool last = i + 1 == strips.size();
        if (last) {
            for (int k = 0; k < 4; ++k) tail[k] = static_cast<std::uint8_t>(adler >> (24 - 8 * k));
        }
        PutChunk(out, "IDAT",
                 {{head, i == 0 ? sizeof head : 0},
                  {strip.deflated.data(), strip.deflated.size()},
                  {tail, last ? sizeof tail : 0}});
    }
    PutChunk(out, "IEND", {});
    return true;
}

}  // namespace gfx
