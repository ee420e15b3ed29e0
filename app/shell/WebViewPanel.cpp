#include "app/shell/WebViewPanel.h"

#include "app/shell/WebView.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"

namespace Halvex {

void WebViewPanel::Start() {
    WebView* view = GetComponentInChildren<WebView>(/*includeInactive=*/true);
    if (!view) return;
    // Hidden while it loads, so it never shows a half-loaded page.
    view->setEnabled(false);
    view->LoadURL("file://" + engine::Resources::FullPath(kPage).generic_string());
    view->setEnabled(true);
}

void WebViewPanel::OnClose() {
    node()->Destroy();
}

}  // namespace Halvex
