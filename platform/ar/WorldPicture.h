#pragma once
// WorldPicture: decodes a model's texture (PNG or JPEG bytes) into a WorldTexture, refusing
// pictures past kMaxSide pixels a side before it allocates them. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ar/WorldMesh.h"

namespace platform::ar {

class WorldPicture {
public:
    static constexpr int kMaxSide = 8192;

    // The picture, or nullopt with `why` ("not a PNG or JPEG picture", "9000 × 9000 pixels,
    // more than 8192 a side").
    static std::optional<WorldTexture> Decode(std::string_view bytes, std::string name,
                                              std::string& why);
};

}  // namespace platform::ar
