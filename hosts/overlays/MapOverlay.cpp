#include "hosts/overlays/MapOverlay.h"

#include <cmath>
#include <vector>

#include "engine/device/Screen.h"
#include "hosts/overlays/MapView.h"
#include "hosts/overlays/NetworkAdOverlay.h"
#include "hosts/overlays/OverlayPainter.h"
#include "platform/android/app/MapScreen.h"

namespace hosts {
namespace {

using engine::Color;
using engine::Vector2;
using platform::android::app::MapScreen;

const Color kGround{0.93f, 0.91f, 0.86f};
const Color kStreet{1, 1, 1};
const Color kArea{0.2f, 0.45f, 0.9f, 0.3f};
const Color kEdge{0.2f, 0.45f, 0.9f};
const Color kPin{0.9f, 0.2f, 0.2f};
const Color kButtonText{0.25f, 0.25f, 0.25f};
const Color kButtonShade{0, 0, 0, 0.18f};
const Color kWhite{1, 1, 1};

// The buttons: 200 x 120 at a 1080-wide screen, 40 from the side, level with the ad's close
// button.
constexpr float kButtonWidth = 200, kButtonHeight = 120, kButtonInset = 40;
// How far a finger may move between down and up and still tap: 8 dp at 3 pixels per dp, on a
// 1080-pixel-wide screen.
constexpr float kTapSlop = 24;

void DrawButton(OverlayPainter& paint, const engine::Rect& r, const char* label, float unit) {
    paint.RoundedRect({r.x, r.y - 6 * unit, r.width, r.height}, 24 * unit, kButtonShade);
    paint.RoundedRect(r, 24 * unit, kWhite);
    paint.TextCentred(label, r.center(), 44 * unit, kButtonText);
}

enum class Button { None, Back, Clear };

Button ButtonAt(Vector2 at) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (MapOverlay::BackButton(w, h).Contains(at)) return Button::Back;
    if (MapOverlay::ClearButton(w, h).Contains(at)) return Button::Clear;
    return Button::None;
}

// Degrees to 1e-7 (about a centimetre), as a phone's location reads.
double Rounded(double degrees) {
    return std::round(degrees * 1e7) / 1e7;
}

}  // namespace

bool MapOverlay::shown() const {
    return MapScreen::Get().isOpen();
}

void MapOverlay::Draw(engine::DrawList& list) {
    OverlayPainter paint(list);
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    const float u = Unit(list.width, list.height);
    paint.Rect({0, 0, w, h}, kGround);
    for (float x = 135 * u; x < w; x += 270 * u) paint.Line({x, 0}, {x, h}, 10 * u, kStreet);
    for (float y = 135 * u; y < h; y += 270 * u) paint.Line({0, y}, {w, y}, 10 * u, kStreet);

    const auto points = MapScreen::Get().points();
    const MapView view = MapView::OfMapScreen(list.width, list.height);
    std::vector<Vector2> at;
    for (const auto& p : points) at.push_back(view.ToScreen(p));
    if (at.size() >= 3) paint.Polygon(at, kArea);
    for (std::size_t i = 0; i + 1 < at.size(); ++i) paint.Line(at[i], at[i + 1], 8 * u, kEdge);
    if (at.size() >= 3) paint.Line(at.back(), at.front(), 8 * u, kEdge);
    for (Vector2 p : at) {
        paint.Disc(p, 30 * u, kWhite);
        paint.Disc(p, 22 * u, kPin);
    }
    DrawButton(paint, BackButton(list.width, list.height), "返回", u);
    DrawButton(paint, ClearButton(list.width, list.height), "清除", u);
}

engine::Rect MapOverlay::BackButton(int width, int height) {
    const float u = Unit(width, height);
    const Vector2 c = NetworkAdOverlay::CloseButton(width, height);
    return {kButtonInset * u, c.y - kButtonHeight * u / 2, kButtonWidth * u, kButtonHeight * u};
}

engine::Rect MapOverlay::ClearButton(int width, int height) {
    const engine::Rect back = BackButton(width, height);
    return {static_cast<float>(width) - back.xMax(), back.y, back.width, back.height};
}

// A click on a button runs it (down and up both on it); a tap elsewhere adds a point under
// the finger, through the fit the map is drawn with.
void MapOverlay::Up(Vector2 up) {
    MapScreen& screen = MapScreen::Get();
    if (!screen.isOpen()) return;
    const Button button = ButtonAt(downAt_);
    if (button != Button::None) {
        if (ButtonAt(up) != button) return;
        if (button == Button::Back) {
            screen.Close();
        } else {
            screen.Clear();
        }
        return;
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (std::hypot(up.x - downAt_.x, up.y - downAt_.y) > kTapSlop * Unit(w, h)) return;
    const platform::android::app::MapPoint p = MapView::OfMapScreen(w, h).ToMap(downAt_);
    // Refused off the globe, as map-point is.
    screen.AddPoint(Rounded(p.lat), Rounded(p.lng));
}

bool MapOverlay::Back() {
    MapScreen::Get().Close();
    return true;
}

}  // namespace hosts
