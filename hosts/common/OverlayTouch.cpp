/*
 * Decides whether a touch belongs to something shown over the app or to the app itself. Down fixes
 * the owner, Drag and Up follow that owner wherever the finger goes, and Up hands ownership back
 * to the app, so Down must come first in each gesture. All three return true when the owner is not
 * the app.
 */
#include "hosts/common/OverlayTouch.h"

#include "engine/device/Screen.h"
#include "hosts/common/PhoneOverlays.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/android/toutiao/AdNetwork.h"

namespace hosts {
namespace {

bool InWebView(engine::Vector2 at) {
    const platform::android::WebViewState view = platform::android::WebViewScreen::Get().state();
    return view.shown && at.x >= view.x && at.x <= view.x + view.width && at.y >= view.y &&
           at.y <= view.y + view.height;
}

}  // namespace

bool OverlayTouch::OnCloseButton(engine::Vector2 at) const {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Vector2 c = PhoneOverlays::closeButton(w, h);
    const float r = PhoneOverlays::closeTouchRadius(w, h);
    const float dx = at.x - c.x, dy = at.y - c.y;
    // Comparing squares avoids a square root; a touch exactly on the radius counts.
    return dx * dx + dy * dy <= r * r;
}

std::string OverlayTouch::Covering(engine::Vector2 at) const {
    if (auto ad = ads_.overlay()) return "the " + ad->type + " ad";
    if (InWebView(at)) return "the web page";
    return {};
}

bool OverlayTouch::Down(engine::Vector2 at) {
    downOnClose_ = false;
    // An ad outranks the web page, as in Covering, and owns the touch wherever it lands.
    if (ads_.overlay()) {
        owner_ = Owner::Ad;
        downOnClose_ = OnCloseButton(at);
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
    // Copied before the reset, so that a second Up without a Down returns false and closes
    // nothing.
    const Owner owner = owner_;
    owner_ = Owner::App;
    // A click, as a phone's button takes it: down and up both on the button.
    if (owner == Owner::Ad && downOnClose_ && OnCloseButton(at)) ads_.closeOverlay();
    downOnClose_ = false;
    return owner != Owner::App;
}

}  // namespace hosts
