/*
 * Packs glyph pictures left to right on shelves in one square RGBA picture. Place reserves a
 * rectangle, Write fills it and widens the dirty row range, and TakeDirtyRows hands that range
 * over and empties it. When no shelf fits, Reset clears the picture and raises generation_, since
 * earlier rectangles no longer hold their glyphs.
 */
#include "shaping/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace shaping {

namespace {

std::uint8_t* ZeroedPixels() {
    auto* p = static_cast<std::uint8_t*>(
        std::calloc(static_cast<std::size_t>(GlyphAtlas::kSize) * GlyphAtlas::kSize, 4));
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(ZeroedPixels()) {}

void GlyphAtlas::Reset() {
    // New zeroed pages instead of clearing the old ones, for the same reason as at start.
    pixels_.reset(ZeroedPixels());
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
    ++generation_;
    ++version_;
}

void GlyphAtlas::Place(int width, int height, AtlasRect& place) {
    width = std::min(width, kSize - 1);
    height = std::min(height, kSize - 1);
    if (shelfX_ + width + 1 > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 1 > kSize) Reset();
    // One clear pixel stays between neighbours: on a new shelf, widths 10 and 20 land at x 1 and
    // 12, leaving column 11 empty.
    place = {shelfX_ + 1, shelfY_ + 1, width, height};
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
}

void GlyphAtlas::Write(const AtlasRect& place, const std::uint8_t* rgba) {
    for (int row = 0; row < place.height; ++row) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(place.y + row) * kSize + place.x) * 4],
                    rgba + static_cast<std::size_t>(row) * place.width * 4,
                    static_cast<std::size_t>(place.width) * 4);
    }
    dirtyTop_ = std::min(dirtyTop_, place.y);
    dirtyBottom_ = std::max(dirtyBottom_, place.y + place.height);
    ++version_;
}

void GlyphAtlas::TakeDirtyRows(int& top, int& bottom) {
    top = dirtyTop_;
    // With nothing written since the last call, this gives kSize for both, an empty range.
    bottom = std::max(dirtyTop_, dirtyBottom_);
    dirtyTop_ = kSize;
    dirtyBottom_ = 0;
    takenVersion_ = version_;
}

}  // namespace shaping
