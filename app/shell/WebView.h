#pragma once
// WebView: the stand-in of the phone's in-app web view. It loads a page by URL and shows the
// page's readable text in `page` while the component is enabled. Only "file://" pages (the
// app's packaged ones) can be read here; any other URL, or a file that is missing, shows the
// failed-load text "网页无法打开" with the URL. Every load is recorded on the phone's record
// (kind "webview", field "url") so that scripts can see what was opened. A page that opened
// is put up on the phone's WebViewScreen over the view's rect while shown, for the host to
// draw. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Halvex {

class WebView : public engine::Component {
public:
    // Where the page's text goes; set in the scene.
    engine::Ref<engine::Text> page;

    // Loads `url` now and shows it if the component is enabled.
    void LoadURL(const std::string& url);
    // The URL of the last load; empty before the first.
    const std::string& url() const { return url_; }
    // The text shown for the last load.
    const std::string& content() const { return content_; }

    void OnEnable() override;
    void OnDisable() override;

    // The readable text of an HTML page as a web view shows it: the body's text, one block
    // a line, runs of white space collapsed, the common character entities decoded; the
    // head, scripts and styles left out.
    static std::string PageText(const std::string& html);

private:
    void Show();

    std::string url_;
    std::string content_;
    bool loaded_ = false;
};

}  // namespace Halvex
