// The measuring buttons' pictures, drawn in code: a white sign on a coloured disc, clear
// around it. The raise and lower discs sit towards the right of their square, since those
// buttons lie against the screen's left edge.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/Sprite.h"
#include "scenes/MeasureScreen.h"

namespace scenes {

namespace {

constexpr int kSize = 128;

struct Disc {
    float cx, cy, r;  // in the picture's -1..1 square, y up
};

constexpr Disc kCentred{0, 0, 0.92f};
// Kept off the screen edge by a fifth of the button.
constexpr Disc kInset{0.2f, 0, 0.72f};

// `sign` takes a point of the disc in -1..1 (y up) and tells whether it is white.
template <class Sign>
std::shared_ptr<engine::Sprite> Icon(const char* name, engine::Color fill, Disc disc, Sign sign) {
    std::vector<std::uint8_t> pixels(kSize * kSize * 4, 0);
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const float x = (col + 0.5f) / kSize * 2 - 1;
            const float y = 1 - (row + 0.5f) / kSize * 2;
            const float u = (x - disc.cx) / disc.r, v = (y - disc.cy) / disc.r;
            if (u * u + v * v > 1) continue;
            const engine::Color c = sign(u, v) ? engine::Color::white : fill;
            std::uint8_t* p = &pixels[(row * kSize + col) * 4];
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = 255;
        }
    }
    return std::make_shared<engine::Sprite>(kSize, kSize, std::move(pixels), name);
}

// Distance from (x, y) to the segment a–b.
float ToSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool Arrow(float x, float y, float direction) {
    const float tip = 0.55f * direction;
    return ToSegment(x, y, 0, -tip, 0, tip) < 0.1f ||
           ToSegment(x, y, 0, tip, -0.35f, tip - 0.35f * direction) < 0.1f ||
           ToSegment(x, y, 0, tip, 0.35f, tip - 0.35f * direction) < 0.1f;
}

const engine::Color kBlue{0.16f, 0.50f, 0.93f, 1};
const engine::Color kGreen{0.18f, 0.66f, 0.38f, 1};
const engine::Color kRed{0.88f, 0.30f, 0.26f, 1};
const engine::Color kOrange{0.96f, 0.60f, 0.16f, 1};

}  // namespace

std::shared_ptr<engine::Sprite> AddIcon() {
    return Icon("Add", kBlue, kCentred, [](float x, float y) {
        return (std::fabs(x) < 0.1f && std::fabs(y) < 0.55f) ||
               (std::fabs(y) < 0.1f && std::fabs(x) < 0.55f);
    });
}

std::shared_ptr<engine::Sprite> EndIcon() {
    return Icon("End", kGreen, kCentred, [](float x, float y) {
        return ToSegment(x, y, -0.45f, 0, -0.12f, -0.33f) < 0.1f ||
               ToSegment(x, y, -0.12f, -0.33f, 0.5f, 0.35f) < 0.1f;
    });
}

std::shared_ptr<engine::Sprite> DeleteIcon() {
    return Icon("Delete", kRed, kCentred, [](float x, float y) {
        return ToSegment(x, y, -0.42f, -0.42f, 0.42f, 0.42f) < 0.1f ||
               ToSegment(x, y, -0.42f, 0.42f, 0.42f, -0.42f) < 0.1f;
    });
}

std::shared_ptr<engine::Sprite> RaiseIcon() {
    return Icon("Raise", kOrange, kInset, [](float x, float y) { return Arrow(x, y, 1); });
}

std::shared_ptr<engine::Sprite> LowerIcon() {
    return Icon("Lower", kOrange, kInset, [](float x, float y) { return Arrow(x, y, -1); });
}

}  // namespace scenes
