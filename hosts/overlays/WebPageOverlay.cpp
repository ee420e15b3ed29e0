#include "hosts/overlays/WebPageOverlay.h"

#include "hosts/overlays/WebPage.h"
#include "platform/android/framework/WebViewScreen.h"

namespace hosts {

using platform::android::WebViewScreen;

bool WebPageOverlay::shown() const {
    return WebViewScreen::Get().state().shown;
}

// The page lays itself out first; a page that cannot be read draws nothing.
void WebPageOverlay::Draw(engine::DrawList& list) {
    page_.AddTo(list);
}

bool WebPageOverlay::Covers(engine::Vector2 at) const {
    const platform::android::WebViewState view = WebViewScreen::Get().state();
    return view.shown && engine::Rect{view.x, view.y, view.width, view.height}.Contains(at);
}

// The page follows the finger: moved up, it shows more of what lies below.
void WebPageOverlay::Drag(engine::Vector2 delta) {
    WebViewScreen::Get().Scroll(delta.y);
}

bool WebPageOverlay::Wheel(float pixels) {
    WebViewScreen::Get().Scroll(pixels);
    return true;
}

}  // namespace hosts
