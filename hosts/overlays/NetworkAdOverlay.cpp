/*
 * Shows the ad network's current ad and closes it when its close button is clicked. The two
 * overlays ask the same network and split its ads by type, so a given ad belongs to just one of
 * them. The base class draws the mark and the button over a picture that the subclass supplies.
 * Down remembers whether the press began on the button, and Up needs that to decide.
 */
#include "hosts/overlays/NetworkAdOverlay.h"

#include "engine/device/Screen.h"
#include "hosts/overlays/OverlayPainter.h"

namespace hosts {
namespace {

using engine::Vector2;

const engine::Color kWhite{1, 1, 1};
const engine::Color kOrange{0.98f, 0.55f, 0.15f};

constexpr float kCloseRadius = 40;
// Half of 48 dp, the smallest target a finger hits surely, at 3 pixels per dp.
constexpr float kCloseTouchRadius = 72;

// Compares squared distances, so no root is needed; the rim counts as a hit. On a 1080-wide
// portrait screen the circle reaches 72 pixels, beyond the 40 that are drawn.
bool OnCloseButton(Vector2 at) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const Vector2 c = NetworkAdOverlay::CloseButton(w, h);
    const float r = NetworkAdOverlay::CloseTouchRadius(w, h);
    const float dx = at.x - c.x, dy = at.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

std::optional<platform::android::toutiao::AdOverlay> NetworkAdOverlay::mine() const {
    auto ad = ads_.overlay();
    // The interstitial overlay keeps only that type; the full-screen one keeps every other type,
    // whatever its name.
    if (ad && (ad->type == "interstitial") != interstitial_) ad.reset();
    return ad;
}

std::string NetworkAdOverlay::name() const {
    auto ad = mine();
    return ad ? "the " + ad->type + " ad" : "the ad";
}

bool NetworkAdOverlay::shown() const {
    return mine().has_value();
}

void NetworkAdOverlay::Draw(engine::DrawList& list) {
    OverlayPainter paint(list);
    const float u = Unit(list.width, list.height);
    Vector2 mark;
    // The picture goes first: it lies beneath the rest, and it fills in `mark`, which the next
    // steps place the label by.
    DrawPicture(paint, static_cast<float>(list.width), static_cast<float>(list.height), u, mark);
    // The "ad" mark in the lower-left corner of the picture.
    paint.RoundedRect({mark.x - 50 * u, mark.y - 24 * u, 100 * u, 48 * u}, 8 * u, {0, 0, 0, 0.45f});
    paint.TextCentred("广告", mark, 30 * u, kWhite);
    // The close button, top right.
    const Vector2 c = CloseButton(list.width, list.height);
    paint.Disc(c, kCloseRadius * u, {0, 0, 0, 0.55f});
    const float arm = 16 * u;
    paint.Line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 6 * u, kWhite);
    paint.Line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 6 * u, kWhite);
}

void NetworkAdOverlay::Down(Vector2 at) {
    downOnClose_ = OnCloseButton(at);
}

// A click, as a phone's button takes it: down and up both on the button.
void NetworkAdOverlay::Up(Vector2 at) {
    if (downOnClose_ && OnCloseButton(at)) ads_.CloseOverlay();
    // Cleared after every lift, so a later Up without its own Down cannot close an ad.
    downOnClose_ = false;
}

// On 1080 x 1920 this is (990, 1770). The map screen takes the height of its own buttons from
// here, so moving it moves them too.
Vector2 NetworkAdOverlay::CloseButton(int width, int height) {
    const float u = Unit(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {w - 90 * u, h - 150 * u};
}

float NetworkAdOverlay::CloseTouchRadius(int width, int height) {
    return kCloseTouchRadius * Unit(width, height);
}

void FullScreenAdOverlay::DrawPicture(OverlayPainter& paint, float w, float h, float u,
                                      Vector2& mark) const {
    paint.Rect({0, 0, w, h}, kWhite);
    paint.Rect({0, h * 0.18f, w, h * 0.82f}, kOrange);
    paint.Disc({w / 2, h * 0.6f}, w * 0.25f, {1, 0.85f, 0.3f});
    // The mark is 100 x 48 units about this centre, which leaves 20 units to its left and 16 below
    // it inside the orange area.
    mark = {70 * u, h * 0.18f + 40 * u};
}

void InterstitialOverlay::DrawPicture(OverlayPainter& paint, float w, float h, float u,
                                      Vector2& mark) const {
    paint.Rect({0, 0, w, h}, {0, 0, 0, 0.6f});
    paint.RoundedRect({w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f}, 24 * u, kOrange);
    mark = {w * 0.1f + 70 * u, h * 0.3f + 40 * u};
}

}  // namespace hosts
