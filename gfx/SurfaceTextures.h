#pragma once
// SurfaceTextures: the procedural pictures that make the virtual world read as a room:
// wood planks, floor tiles, wall plaster, cardboard and painted wood. Each is a tileable
// greyish detail around 1.0 brightness, multiplied by the surface's own colour when drawn,
// covering one metre per repeat. Deterministic: the same pixels on every run. No GPU.

#include <cstdint>
#include <vector>

#include "engine/render/CameraImage.h"

namespace gfx {

struct SurfacePicture {
    int size = 0;  // width and height in pixels
    std::vector<std::uint8_t> rgba;
};

class SurfaceTextures {
public:
    static constexpr int kSize = 256;

    static SurfacePicture Make(engine::Surface surface);
};

}  // namespace gfx
