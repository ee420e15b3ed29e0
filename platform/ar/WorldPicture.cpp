/*
 * Reads a picture's dimensions first, and only then decodes it and copies the pixels into a vector
 * the texture owns.
 */
#include "platform/ar/WorldPicture.h"

#include <stb/stb_image.h>

#include <cstring>
#include <limits>

namespace platform::ar {

std::optional<WorldTexture> WorldPicture::Decode(std::string_view bytes, std::string name,
                                                 std::string& why) {
    // stb_image takes the length as an int, so anything longer is refused before the cast could
    // cut it short.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // This reads only the header, so a huge picture is turned away before its pixels are unpacked.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        why = std::to_string(width) + " × " + std::to_string(height) + " pixels, more than " +
              std::to_string(kMaxSide) + " a side";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count, so the size below uses 4.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        why = std::string("a broken picture (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    WorldTexture texture;
    texture.name = std::move(name);
    texture.width = width;
    texture.height = height;
    texture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(texture.rgba.data(), pixels, texture.rgba.size());
    stbi_image_free(pixels);
    return texture;
}

}  // namespace platform::ar
