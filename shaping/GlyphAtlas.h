#pragma once
// GlyphAtlas: pictures of glyphs packed into one RGBA image with premultiplied alpha:
// outline glyphs as white coverage (tinted when drawn), colour glyphs in their colours.
// Shelves of rows, one pixel apart. When the image is full it is emptied and every glyph is
// drawn again on demand; generation() tells a renderer that its copy is stale. No GPU here.
// Main thread only.

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace shaping {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas, rows top to bottom
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas();
    // A free place for a width × height picture. When the atlas is full it is emptied first
    // (generation() moves on and every place handed out before is gone).
    void Place(int width, int height, AtlasRect& place);
    // Copies premultiplied RGBA rows (top to bottom) into `place`.
    void Write(const AtlasRect& place, const std::uint8_t* rgba);

    int size() const { return kSize; }
    // kSize × kSize RGBA pixels, rows top to bottom.
    const std::uint8_t* pixels() const { return pixels_.get(); }
    // Moves on whenever pixels change; a renderer re-uploads when it differs.
    std::uint64_t version() const { return version_; }
    // Moves on when the atlas is emptied.
    std::uint64_t generation() const { return generation_; }
    // The rows written since TakeDirtyRows() last ran, as [top, bottom); empty when none.
    void TakeDirtyRows(int& top, int& bottom);
    // version() when TakeDirtyRows() last ran. A renderer whose copy is older took no part
    // in that take (another renderer did) and must upload the whole image.
    std::uint64_t takenVersion() const { return takenVersion_; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    void Reset();

    // Zeroed by calloc, whose fresh pages cost nothing until a glyph is written to them:
    // a launch that never draws text never touches the 16 MiB.
    std::unique_ptr<std::uint8_t[], Free> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = kSize;
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 1;
    std::uint64_t takenVersion_ = 0;
};

}  // namespace shaping
