#pragma once
// SurfaceTextures: the procedural pictures that make the virtual world read as a room:
// wood planks, floor tiles, wall plaster, cardboard and painted wood. Each is a tileable
// greyish detail around 1.0 brightness, multiplied by the surface's own colour when drawn,
// covering one metre per repeat. Deterministic: the same pixels on every run. No GPU.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gfx {

enum class Surface { Plaster, Wood, Tiles, Cardboard, Painted };

struct SurfacePicture {
    int size = 0;  // width and height in pixels
    std::vector<std::uint8_t> rgba;
};

class SurfaceTextures {
public:
    static constexpr int kSize = 256;

    // The surface a solid of the world is made of, by its name ("floor", "back wall",
    // "table top", "box", "stool"); plaster for anything else.
    static Surface ForName(std::string_view name);
    static SurfacePicture Make(Surface surface);
};

}  // namespace gfx
