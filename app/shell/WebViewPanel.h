#pragma once
// WebViewPanel: a panel that shows the app's packaged page "Html/index_zh_cn.html" (the
// privacy policy and the user agreement) in the in-app web view among its child nodes.
// Made from a template when the user asks for the full text; closing destroys it.
// Main thread only.

#include "engine/core/Component.h"

namespace Halvex {

class WebViewPanel : public engine::Component {
public:
    static constexpr const char* kPage = "Html/index_zh_cn.html";

    // Called by the engine before the panel's first frame: loads the packaged page into
    // the web view among the children and shows it.
    void Start() override;
    // Bound to the close button: destroys the panel's node with the web view.
    void OnClose();
};

}  // namespace Halvex
