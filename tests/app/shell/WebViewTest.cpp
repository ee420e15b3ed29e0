/*
 * Checks the web view in two parts: the static conversion of HTML into plain text, and what a view
 * shows when its page cannot be loaded. The second part also reads the platform's records, where a
 * load leaves its URL.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/WebView.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "platform/android/Records.h"

namespace Halvex {
namespace {

TEST(WebView, PageTextShowsTheBodyByBlocksWithoutMarkup) {
    const std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><TITLE>隐私政策</TITLE>\n"
        "<style>body { color: red; }</style><script>var a = '<p>x</p>';</script></head>\n"
        "<body><script>document.write('<p>y</p>');</script><!-- a <p>comment</p> "
        "-->\n<h1>第一条</h1>\n<p>摄像头   仅用于\n  AR测量 &amp; 平面"
        "识别&nbsp;。</p><ul><li>一</li><li>&lt;二&gt;</li></ul>R&D <b>加粗</b>文字</body></html>";
    // Blocks become lines, runs of white space become one space, and entities are decoded. The
    // bare ampersand in R&D stays, while title, style, scripts and comment vanish.
    EXPECT_EQ(WebView::PageText(html),
              "第一条\n摄像头 仅用于 AR测量 & 平面识别 。\n一\n<二>\nR&D 加粗文字");
}

class WebViewLoad : public ::testing::Test {
protected:
    // The records outlive a single test, and the load count below must start from zero.
    void SetUp() override { platform::android::Records::Get().Clear(); }
    void TearDown() override { platform::android::Records::Get().Clear(); }

    engine::Engine engine;
};

TEST_F(WebViewLoad, AFailedLoadShowsTheFailureTextAndIsRecorded) {
    engine::Node* node = engine::Node::Create("WebView");
    node->SetActive(false);
    auto* view = node->AddComponent<WebView>();
    // The text is attached while the node is still hidden, so the view has it at its first
    // showing.
    view->page = node->AddComponent<engine::Text>();
    node->SetActive(true);
    // Nothing loaded yet: nothing to show.
    EXPECT_FALSE(view->page->enabled());

    view->LoadURL("file:///nonexistent/Html/index_zh_cn.html");
    EXPECT_TRUE(view->page->enabled());
    EXPECT_EQ(view->page->text(), "网页无法打开\nfile:///nonexistent/Html/index_zh_cn.html");
    const auto loads = platform::android::Records::Get().OfKind("webview");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Field("url"), "file:///nonexistent/Html/index_zh_cn.html");

    // Disabling the view must take its text off the screen too.
    view->setEnabled(false);
    EXPECT_FALSE(view->page->enabled());
}

}  // namespace
}  // namespace Halvex
