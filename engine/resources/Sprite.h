#pragma once
// Sprite: a picture for UI images, loaded from a PNG asset or made by code (generated
// pictures). Immutable once made; shared by every image that shows it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite {
public:
    // `pixels` holds width × height RGBA bytes, rows top to bottom; a size that does
    // not match is a programmer error.
    Sprite(int width, int height, std::vector<std::uint8_t> pixels, std::string name);

    // Decodes an encoded picture (PNG) into RGBA. Returns null and sets `why` when the
    // bytes are not a picture.
    static std::shared_ptr<Sprite> Decode(std::string_view encoded, std::string name,
                                          std::string& why);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Unique to this sprite's pixels in the run (a copy shares it), so a renderer can tell
    // a new sprite from an old one that happened to live at the same address.
    std::uint64_t serial() const { return serial_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t serial_;
};

}  // namespace engine
