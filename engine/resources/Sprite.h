#pragma once
// Sprite: a picture for UI images, loaded from a PNG asset or made by code (generated
// pictures). Immutable once made; shared by every image that shows it. A whole PNG keeps
// its encoded bytes and is decoded when its pixels are first asked for: most pictures of
// a launch are laid out and never drawn (a run without pictures draws none).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite {
public:
    // `pixels` holds width × height RGBA bytes, rows top to bottom; a size that does
    // not match is a programmer error.
    Sprite(int width, int height, std::vector<std::uint8_t> pixels, std::string name);

    // An encoded picture (PNG), as RGBA. Returns null and sets `why` when the bytes are not
    // a picture or are cut short. Pixels that turn out broken on decoding are transparent,
    // with a warning logged.
    static std::shared_ptr<Sprite> Decode(std::string_view encoded, std::string name,
                                          std::string& why);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const;
    // Unique to this sprite's pixels in the run (a copy shares it), so a renderer can tell
    // a new sprite from an old one that happened to live at the same address.
    std::uint64_t serial() const { return serial_; }

private:
    struct Pixels {
        std::once_flag decoded;
        std::string encoded;  // until decoded
        std::vector<std::uint8_t> rgba;
    };
    Sprite(int width, int height, std::string encoded, std::string name);

    int width_;
    int height_;
    std::shared_ptr<Pixels> pixels_;  // a copy shares them
    std::string name_;
    std::uint64_t serial_;
};

}  // namespace engine
