#pragma once
// WebViewScreen: the phone's in-app web view as the phone shows it: which page is up, where
// on the screen, and how far it is scrolled. The app's web view puts a page up and takes it
// down; the host draws the page and says how tall it is laid out; the user (a script's
// web-scroll, the desktop simulator's drag) scrolls it, never past its ends. One for the
// process, like Records. Thread-safe; in practice the main thread drives it.

#include <mutex>
#include <string>

namespace platform::android {

struct WebViewState {
    bool shown = false;
    std::string url;                            // a file:// URL of a packaged page
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin lower-left
    float scroll = 0;                           // pixels of the page above the view's top
    float contentHeight = 0;  // the laid-out page, pixels; 0 before the host laid it out
};

class WebViewScreen {
public:
    static WebViewScreen& Get();

    // Puts `url` up in the rect; a different page starts at its top.
    void Show(const std::string& url, float x, float y, float width, float height);
    void Hide();
    // Scrolls by `pixels` (positive: further down the page), within the page. False while
    // nothing is shown.
    bool Scroll(float pixels);
    void SetContentHeight(float pixels);
    WebViewState state() const;
    // Nothing shown, as on a freshly started phone.
    void Reset();

private:
    WebViewScreen() = default;
    void Clamp();  // with mutex_ held

    mutable std::mutex mutex_;
    WebViewState state_;
};

}  // namespace platform::android
