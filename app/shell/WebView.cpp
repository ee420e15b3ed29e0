/*
 * Turns HTML into plain lines of text and shows them while the component is enabled. LoadURL is
 * the one place that fills the URL, the text and the success flag; Show only reads them, so
 * enabling the component again needs no reload. PageText walks the page once from left to right
 * and hands each piece of text to a Lines collector, which settles the spaces and line breaks.
 */
#include "app/shell/WebView.h"

#include <cctype>
#include <string_view>

#include "engine/resources/FileBytes.h"
#include "engine/ui/Text.h"
#include "platform/android/Records.h"
#include "platform/android/framework/WebViewScreen.h"

namespace Halvex {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kFailedLoad = "网页无法打开";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower needs a value in the range of unsigned char, and bytes of UTF-8 text can be
    // negative as char. Each byte gives one byte, so a position in the result is the same position
    // in the input.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Tags that start a new line of text.
bool IsBlockTag(const std::string& name) {
    static constexpr std::string_view kBlocks[] = {
        "p",  "div", "br", "li",    "ul",      "ol",      "h1",     "h2",     "h3", "h4",
        "h5", "h6",  "tr", "table", "section", "article", "header", "footer", "hr", "body"};
    for (std::string_view b : kBlocks) {
        if (name == b) return true;
    }
    return false;
}

// An empty result means the name is unknown; PageText then shows the ampersand as it stands. Names
// are matched in their exact case.
std::string_view Entity(std::string_view name) {
    if (name == "amp") return "&";
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "quot") return "\"";
    if (name == "apos" || name == "#39") return "'";
    if (name == "nbsp") return " ";
    return {};
}

// Collects text into lines: white space collapses, blank lines go.
class Lines {
public:
    // The test looks at what earlier calls left in line_, so white space also collapses across
    // inline tags: "a " followed by " b" gives "a b".
    void Add(std::string_view text) {
        for (char c : text) {
            if (IsSpace(c)) {
                if (!line_.empty() && line_.back() != ' ') line_ += ' ';
            } else {
                line_ += c;
            }
        }
    }
    void Break() {
        while (!line_.empty() && line_.back() == ' ') line_.pop_back();
        // An empty line adds nothing, so block tags in direct succession make a single line break.
        if (!line_.empty()) {
            if (!out_.empty()) out_ += '\n';
            out_ += line_;
        }
        line_.clear();
    }
    std::string Take() {
        Break();
        return out_;
    }

private:
    std::string line_;
    std::string out_;
};

}  // namespace

std::string WebView::PageText(const std::string& html) {
    // Tag names are matched without regard to case.
    const std::string lower = Lower(html);
    Lines lines;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // Comments are tested before tags, because a comment may hold a '>' that would end a
            // tag too early.
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            const std::size_t end = html.find('>', i);
            // A '<' with no '>' after it drops the rest of the page; the text before it is kept.
            if (end == std::string::npos) break;
            std::string_view tag(html.data() + i + 1, end - i - 1);
            const bool closing = !tag.empty() && tag.front() == '/';
            if (closing) tag.remove_prefix(1);
            std::size_t nameEnd = 0;
            while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '/') ++nameEnd;
            const std::string name = Lower(tag.substr(0, nameEnd));
            i = end + 1;
            // What the head holds (title, styles) and scripts are not shown in the page.
            if (!closing && (name == "head" || name == "script" || name == "style")) {
                // Jumping to the closing tag keeps a '<' inside a script from being read as a tag.
                // The position found in lower holds in html too. Without a closing tag the rest of
                // the page is skipped.
                const std::size_t close = lower.find("</" + name, i);
                const std::size_t closeEnd =
                    close == std::string::npos ? std::string::npos : html.find('>', close);
                i = closeEnd == std::string::npos ? html.size() : closeEnd + 1;
                continue;
            }
            if (IsBlockTag(name)) lines.Break();
        } else if (c == '&') {
            const std::size_t semi = html.find(';', i);
            // The semicolon may stand at most 8 characters after the ampersand, so a lone '&' in a
            // sentence does not take distant text for a name; in "&nbsp;" the distance is 5.
            const std::string_view decoded =
                semi == std::string::npos || semi - i > 8
                    ? std::string_view()
                    : Entity(std::string_view(html).substr(i + 1, semi - i - 1));
            if (decoded.empty()) {
                lines.Add("&");
                ++i;
            } else {
                // Decoded text goes straight to the collector, so the '<' from "&lt;" is shown and
                // cannot start a tag.
                lines.Add(decoded);
                i = semi + 1;
            }
        } else {
            std::size_t next = i;
            while (next < html.size() && html[next] != '<' && html[next] != '&') ++next;
            lines.Add(std::string_view(html).substr(i, next - i));
            i = next;
        }
    }
    return lines.Take();
}

void WebView::LoadURL(const std::string& url) {
    url_ = url;
    platform::android::Records::Get().Add({"webview", {{"url", url}}});
    content_.clear();
    if (url.rfind(kFileScheme, 0) == 0) {
        if (auto bytes = engine::ReadFileBytes(url.substr(kFileScheme.size())))
            content_ = PageText(*bytes);
    }
    // Set before the failure text goes in, since content_ is never empty after that. A page that
    // was read but has no text counts as failed too.
    loaded_ = !content_.empty();
    if (content_.empty()) content_ = std::string(kFailedLoad) + "\n" + url;
    // While the component is disabled the result waits in the fields until OnEnable shows it.
    if (isActiveAndEnabled()) Show();
}

void WebView::OnEnable() {
    Show();
}

void WebView::OnDisable() {
    if (page) page->setEnabled(false);
    platform::android::WebViewScreen::Get().Hide();
}

// The phone draws a page it could open over the view; a failed load leaves the text.
void WebView::Show() {
    if (!page) return;
    page->setText(content_);
    // Before the first load there is no URL, and the text stays hidden.
    page->setEnabled(!url_.empty());
    if (!loaded_) return;
    const engine::Rect r = node()->WorldRect();
    platform::android::WebViewScreen::Get().Show(url_, r.x, r.y, r.width, r.height);
}

}  // namespace Halvex
