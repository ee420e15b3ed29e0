#include "hosts/overlays/OverlayTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "hosts/overlays/MapView.h"
#include "hosts/overlays/PhoneOverlays.h"
#include "platform/android/app/MapScreen.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/android/toutiao/AdNetwork.h"

namespace hosts {
namespace {

using platform::android::app::MapScreen;

// How far a finger may move between down and up and still tap: 8 dp at 3 pixels per dp, on a
// 1080-pixel-wide screen.
constexpr float kTapSlop = 24;

bool InWebView(engine::Vector2 at) {
    const platform::android::WebViewState view = platform::android::WebViewScreen::Get().state();
    return view.shown && at.x >= view.x && at.x <= view.x + view.width && at.y >= view.y &&
           at.y <= view.y + view.height;
}

bool Inside(const engine::Rect& r, engine::Vector2 at) {
    return at.x >= r.x && at.x <= r.xMax() && at.y >= r.y && at.y <= r.yMax();
}

// Degrees to 1e-7 (about a centimetre), as a phone's location reads.
double Rounded(double degrees) {
    return std::round(degrees * 1e7) / 1e7;
}

}  // namespace

bool OverlayTouch::OnCloseButton(engine::Vector2 at) const {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Vector2 c = PhoneOverlays::closeButton(w, h);
    const float r = PhoneOverlays::closeTouchRadius(w, h);
    const float dx = at.x - c.x, dy = at.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

OverlayTouch::MapButton OverlayTouch::MapButtonAt(engine::Vector2 at) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (Inside(PhoneOverlays::mapBackButton(w, h), at)) return MapButton::Back;
    if (Inside(PhoneOverlays::mapClearButton(w, h), at)) return MapButton::Clear;
    return MapButton::None;
}

// A click on a button runs it (down and up both on it); a tap elsewhere adds a point under
// the finger, through the fit the map is drawn with.
void OverlayTouch::MapTap(engine::Vector2 down, engine::Vector2 up) const {
    MapScreen& screen = MapScreen::Get();
    if (!screen.isOpen()) return;
    const MapButton button = MapButtonAt(down);
    if (button != MapButton::None) {
        if (MapButtonAt(up) != button) return;
        if (button == MapButton::Back) {
            screen.Close();
        } else {
            screen.Clear();
        }
        return;
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float slop = kTapSlop * static_cast<float>(std::min(w, h)) / 1080.0f;
    if (std::hypot(up.x - down.x, up.y - down.y) > slop) return;
    const platform::android::app::MapPoint p = MapView::OfMapScreen(w, h).ToMap(down);
    // Refused off the globe, as map-point is.
    screen.AddPoint(Rounded(p.lat), Rounded(p.lng));
}

std::string OverlayTouch::Covering(engine::Vector2 at) const {
    if (auto ad = ads_.overlay()) return "the " + ad->type + " ad";
    if (MapScreen::Get().isOpen()) return "the map screen";
    if (InWebView(at)) return "the web page";
    return {};
}

bool OverlayTouch::Down(engine::Vector2 at) {
    downOnClose_ = false;
    downAt_ = at;
    if (ads_.overlay()) {
        owner_ = Owner::Ad;
        downOnClose_ = OnCloseButton(at);
    } else if (MapScreen::Get().isOpen()) {
        owner_ = Owner::Map;
    } else {
        owner_ = InWebView(at) ? Owner::Web : Owner::App;
    }
    return owner_ != Owner::App;
}

bool OverlayTouch::Drag(engine::Vector2 delta) {
    // The page follows the finger: moved up, it shows more of what lies below.
    if (owner_ == Owner::Web) platform::android::WebViewScreen::Get().Scroll(delta.y);
    return owner_ != Owner::App;
}

bool OverlayTouch::Up(engine::Vector2 at) {
    const Owner owner = owner_;
    owner_ = Owner::App;
    // A click, as a phone's button takes it: down and up both on the button.
    if (owner == Owner::Ad && downOnClose_ && OnCloseButton(at)) ads_.closeOverlay();
    if (owner == Owner::Map) MapTap(downAt_, at);
    downOnClose_ = false;
    return owner != Owner::App;
}

}  // namespace hosts
