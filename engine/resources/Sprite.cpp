/*
 * Makes sprites from encoded pictures and puts off decoding a PNG until its pixels are first asked
 * for. Decode() checks the PNG's chunk structure and header and keeps the encoded bytes; other
 * formats, and pictures too large to defer, are decoded there, so their errors reach the caller.
 * pixels() later decodes a deferred picture exactly once, and by then a failure can only be logged
 * and drawn as transparent. Width and height are fixed at construction, and the pixel buffer
 * matches them in both cases.
 */
#include "engine/resources/Sprite.h"

#include <stb/stb_image.h>

#include <atomic>
#include <cassert>
#include <climits>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Atomic, so sprites made on different threads still get different serials; the first is 1,
// leaving 0 unused.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Pictures larger than this are decoded at once, so that a size the decoder refuses is
// refused on loading.
constexpr std::size_t kLazyBytes = std::size_t{64} << 20;

// Whether the bytes are a PNG whose chunks run whole up to its end chunk: a cut or mangled
// file is not. The compressed pixels are checked when they are decoded.
bool WholePng(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    std::size_t at = 8;
    // A chunk is 12 bytes (length, type, checksum) plus its data, so a first chunk with 13 data
    // bytes moves the position from 8 to 33. The length check below keeps the position within the
    // file, so this unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 12) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::size_t length = (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) |
                                   (std::size_t{p[2]} << 8) | std::size_t{p[3]};
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(p + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

std::size_t RgbaBytes(int width, int height) {
    // Widened before multiplying: 30000 by 30000 pixels need 3.6 billion bytes, more than an int
    // holds.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::make_shared<Pixels>()),
      name_(std::move(name)),
      serial_(NextSerial()) {
    assert(width >= 0 && height >= 0);
    assert(pixels.size() == RgbaBytes(width, height));
    pixels_->rgba = std::move(pixels);
    // Uses up the once-flag, so pixels() returns these pixels instead of trying to decode the
    // empty encoded string.
    std::call_once(pixels_->decoded, [] {});
}

Sprite::Sprite(int width, int height, std::string encoded, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::make_shared<Pixels>()),
      name_(std::move(name)),
      serial_(NextSerial()) {
    pixels_->encoded = std::move(encoded);
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
    Pixels& p = *pixels_;
    // Callers arriving during the first decode wait for it, then read the same finished buffer.
    std::call_once(p.decoded, [&] {
        int width = 0, height = 0, channels = 0;
        stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(p.encoded.data()),
                                              static_cast<int>(p.encoded.size()), &width, &height,
                                              &channels, /*desired_channels=*/4);
        if (rgba && width == width_ && height == height_) {
            p.rgba.assign(rgba, rgba + RgbaBytes(width, height));
        } else {
            const char* reason = rgba ? "its size changed" : stbi_failure_reason();
            Log::Warning("[Sprite] Cannot decode \"" + name_ +
                         "\": " + (reason ? reason : "broken pixels") + "; drawn transparent");
            // Filled to the promised size, so code that indexes by width and height stays within
            // the buffer.
            p.rgba.assign(RgbaBytes(width_, height_), 0);
        }
        stbi_image_free(rgba);
        // Swapping with a temporary gives the memory back, which clear() need not do.
        std::string().swap(p.encoded);
    });
    return p.rgba;
}

std::shared_ptr<Sprite> Sprite::Decode(std::string_view encoded, std::string name,
                                       std::string& why) {
    // The decoder takes its length as an int, so a larger size would not survive the casts below.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "file too large";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The limit is on decoded size and is inclusive: 4096 by 4096 pixels come to exactly 64 MiB
    // and are still deferred. Anything failing a test here is not rejected yet, but goes on to the
    // full decode below.
    if (WholePng(encoded) &&
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                              static_cast<int>(encoded.size()), &width, &height, &channels) &&
        width > 0 && height > 0 && RgbaBytes(width, height) <= kLazyBytes) {
        return std::shared_ptr<Sprite>(
            new Sprite(width, height, std::string(encoded), std::move(name)));
    }
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                                          static_cast<int>(encoded.size()), &width, &height,
                                          &channels, /*desired_channels=*/4);
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "cannot decode";
        return nullptr;
    }
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> pixels(rgba, rgba + size);
    stbi_image_free(rgba);
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(name));
}

}  // namespace engine
