/*
 * Turns encoded picture bytes into an RGBA buffer with stb_image and gives each sprite built from
 * pixels a fresh serial. Decode reports failure through null and `why`, while the constructor
 * asserts that size and pixels agree.
 */
#include "engine/resources/Sprite.h"

#include <stb/stb_image.h>

#include <atomic>
#include <cassert>
#include <climits>

namespace engine {
namespace {

// The first serial is 1. The atomic keeps numbers unique even when sprites are built on several
// threads.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      name_(std::move(name)),
      serial_(NextSerial()) {
    assert(width >= 0 && height >= 0);
    assert(pixels_.size() ==
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

std::shared_ptr<Sprite> Sprite::Decode(std::string_view encoded, std::string name,
                                       std::string& why) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "file too large";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // `channels` receives the file's own channel count; the returned buffer has four per pixel
    // regardless.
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
