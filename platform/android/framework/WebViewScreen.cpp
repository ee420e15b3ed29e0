/*
 * Keeps one process-wide web view state behind a mutex. Whatever changes the scroll or a height
 * ends in Clamp() under the same lock, so no reader sees a scroll outside the page. state()
 * returns a copy, which stays consistent after the lock is gone.
 */
#include "platform/android/framework/WebViewScreen.h"

#include <algorithm>

namespace platform::android {

WebViewScreen& WebViewScreen::Get() {
    static WebViewScreen screen;
    return screen;
}

void WebViewScreen::Show(const std::string& url, float x, float y, float width, float height) {
    std::lock_guard lock(mutex_);
    // Showing the same url again, even after Hide(), keeps its scroll and content height.
    if (url != state_.url) {
        state_.scroll = 0;
        state_.contentHeight = 0;
    }
    state_.shown = true;
    state_.url = url;
    state_.x = x, state_.y = y, state_.width = width, state_.height = height;
    Clamp();
}

void WebViewScreen::Hide() {
    std::lock_guard lock(mutex_);
    state_.shown = false;
}

bool WebViewScreen::Scroll(float pixels) {
    std::lock_guard lock(mutex_);
    if (!state_.shown) return false;
    state_.scroll += pixels;
    Clamp();
    // True even when the page could not move, as at its end or before it has a height.
    return true;
}

void WebViewScreen::SetContentHeight(float pixels) {
    std::lock_guard lock(mutex_);
    state_.contentHeight = std::max(pixels, 0.0f);
    Clamp();
}

WebViewState WebViewScreen::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void WebViewScreen::Reset() {
    std::lock_guard lock(mutex_);
    state_ = {};
}

void WebViewScreen::Clamp() {
    // A 2000-pixel page in an 800-pixel view scrolls to at most 1200. The inner max keeps the
    // upper bound at 0 for a page shorter than the view, as std::clamp is undefined when the upper
    // bound is below the lower.
    state_.scroll =
        std::clamp(state_.scroll, 0.0f, std::max(state_.contentHeight - state_.height, 0.0f));
}

}  // namespace platform::android
