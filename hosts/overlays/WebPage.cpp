/*
 * Connects litehtml to the engine's text and shapes in both directions. Layout copies the web
 * view's state, rebuilds the document when its inputs changed and reports the height back; AddTo
 * runs it and then asks the document to draw, which returns here through the draw callbacks. Those
 * paint only while AddTo has set paint_. litehtml works in whole CSS pixels with y down, and
 * ToScreen converts to the screen's y-up pixels from the scale, view and scroll that Layout
 * stored.
 */
#include "hosts/overlays/WebPage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/resources/FileBytes.h"
#include "engine/text/LineBreakRule.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"
#include "hosts/overlays/Overlay.h"
#include "hosts/overlays/OverlayPainter.h"
#include "platform/android/framework/WebViewScreen.h"

namespace hosts {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int kDefaultFontSize = 16;  // CSS pixels, as browsers start
constexpr float kCssPixelsAt1080 = 3;
constexpr int kMaxFontSize = 1000;  // CSS pixels: 3,000 screen pixels at 1080 wide  // a
                                    // 1080-pixel-wide phone shows 360 CSS pixels

// What every browser styles before the page's own sheet.
constexpr const char* kMasterCss = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3,
h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article,
nav, main { display: block; }
head, script, style, title, meta, link { display: none; }
li { display: list-item; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, h5, h6 { margin: 1.12em 0; font-weight: bold; }
p, blockquote, ul, ol, dl { margin: 1em 0; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
a { color: #0000ee; text-decoration: underline; }
br { display: block; }
hr { border: 1px inset; margin: .5em 0; }
)";

std::string ReadPage(const std::string& url) {
    // Another scheme, an unreadable file and an empty file all give an empty string, which Load
    // treats as no page.
    if (url.rfind(kFileScheme, 0) != 0) return {};
    return engine::ReadFileBytes(url.substr(kFileScheme.size())).value_or(std::string{});
}

}  // namespace

WebPage::WebPage() {
    // Loaded once, before any document exists, because each document is created against this
    // context.
    context_.load_master_stylesheet(kMasterCss);
}

// Members are destroyed in reverse order of declaration, so without the reset fonts_ would be gone
// before the document called delete_font on it.
WebPage::~WebPage() {
    // The document frees its fonts through this container.
    document_.reset();
}

bool WebPage::Layout(int screenWidth, int screenHeight) {
    platform::android::WebViewScreen& screen = platform::android::WebViewScreen::Get();
    const platform::android::WebViewState view = screen.state();
    if (!view.shown) return false;
    scale_ = kCssPixelsAt1080 * Overlay::Unit(screenWidth, screenHeight);
    // Fractions are cut off: at scale 3 a view 1080 pixels wide lays out at 360, and one of 1000
    // at 333.
    const int cssWidth = static_cast<int>(view.width / scale_);
    // Set before Load, since litehtml may ask for the view's size while it builds the document. A
    // change in height alone does not reload the page.
    viewCssHeight_ = static_cast<int>(view.height / scale_);
    // Text is measured in screen pixels, so a new scale wraps the page anew.
    if (view.url != url_ || cssWidth != cssWidth_ || scale_ != layoutScale_)
        Load(view.url, cssWidth);
    if (!document_) return false;
    if (view.contentHeight != contentHeight()) screen.SetContentHeight(contentHeight());
    view_ = {view.x, view.y, view.width, view.height};
    // The copy in view was taken before the height was reported, so the scroll is read again in
    // case the new height moved it.
    scroll_ = screen.state().scroll;
    return true;
}

void WebPage::AddTo(engine::DrawList& list) {
    if (!Layout(list.width, list.height)) return;
    OverlayPainter paint(list);
    // This clip alone cuts lines that are half scrolled out, as litehtml's own clip calls do
    // nothing here.
    paint.SetClip(view_);
    paint.Rect(view_, {1, 1, 1});
    paint_ = &paint;
    // The part of the page worth drawing, in CSS pixels. The extra row makes up for the cut
    // fractions: at scale 3, a scroll of 100 and a view of 1920, the view spans 33.3 to 673.3 and
    // this rectangle 33 to 674.
    const litehtml::position visible(0, static_cast<int>(scroll_ / scale_), cssWidth_,
                                     viewCssHeight_ + 1);
    // Drawn at offset 0, 0 because ToScreen already applies the scroll; an offset here would count
    // it twice.
    document_->draw(0, 0, 0, &visible);
    paint_ = nullptr;
}

float WebPage::contentHeight() const {
    return document_ ? static_cast<float>(document_->height()) * scale_ : 0.0f;
}

void WebPage::Load(const std::string& url, int cssWidth) {
    // The three keys are stored even when reading fails, so an unreadable page is not read again
    // each frame. Width and scale must also be in place before the document is made, as its
    // callbacks measure with them.
    url_ = url;
    cssWidth_ = cssWidth;
    layoutScale_ = scale_;
    const std::string html = ReadPage(url);
    document_ =
        html.empty() ? nullptr : litehtml::document::createFromUTF8(html.c_str(), this, &context_);
    if (document_) document_->render(cssWidth_);
}

engine::Vector2 WebPage::ToScreen(float x, float y) const {
    // With the view's top edge at 1700, scale 3 and a scroll of 60, page y 50 lands at 1700 - (150
    // - 60) = 1610.
    return {view_.x + x * scale_, view_.yMax() - (y * scale_ - scroll_)};
}

engine::Rect WebPage::ToScreen(const litehtml::position& pos) const {
    const engine::Vector2 topLeft = ToScreen(static_cast<float>(pos.x), static_cast<float>(pos.y));
    const float h = static_cast<float>(pos.height) * scale_;
    // The page gives a box by its top edge and the screen rect starts at its bottom, so the height
    // is subtracted.
    return {topLeft.x, topLeft.y - h, static_cast<float>(pos.width) * scale_, h};
}

engine::Color WebPage::ColorOf(litehtml::web_color c) {
    return {c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f};
}

// --- Fonts and text: the engine's text metrics, so the page wraps as it is drawn ---

litehtml::uint_ptr WebPage::create_font(const char*, int size, int, litehtml::font_style,
                                        unsigned int, litehtml::font_metrics* fm) {
    // litehtml hands a size past int's range over as INT_MIN; no page means less than 0.
    size = size < 0 ? kMaxFontSize : std::min(size, kMaxFontSize);
    // litehtml holds the Font's address as its handle, so each Font has its own heap block that
    // stays put when the vector grows.
    fonts_.push_back(std::make_unique<Font>(Font{size}));
    if (fm) {
        const float lineHeight = engine::TextMetrics::LineHeight(size, 1);
        fm->ascent =
            static_cast<int>(std::lround(engine::TextMetrics::kAscent * static_cast<float>(size)));
        fm->height = static_cast<int>(std::lround(lineHeight));
        // Taken as the remainder, so ascent and descent add up to the height exactly whatever the
        // rounding did.
        fm->descent = fm->height - fm->ascent;
        fm->x_height = static_cast<int>(std::lround(0.5f * static_cast<float>(size)));
        fm->draw_spaces = false;
    }
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

void WebPage::delete_font(litehtml::uint_ptr font) {
    std::erase_if(fonts_, [font](const auto& f) {
        return reinterpret_cast<litehtml::uint_ptr>(f.get()) == font;
    });
}

int WebPage::text_width(const char* text, litehtml::uint_ptr font) {
    const Font& f = *reinterpret_cast<const Font*>(font);
    // The same rounded screen size that draw_text uses, so the measured width matches what is
    // drawn.
    const int px = static_cast<int>(std::lround(static_cast<float>(f.size) * scale_));
    // Rounded up so that a word never gets less room than it needs: 100 screen pixels at scale 3
    // become 34, not 33.
    return static_cast<int>(std::ceil(engine::TextMetrics::LineWidth(text, px) / scale_));
}

void WebPage::draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr font,
                        litehtml::web_color color, const litehtml::position& pos) {
    if (!paint_) return;
    const Font& f = *reinterpret_cast<const Font*>(font);
    const float size = std::round(static_cast<float>(f.size) * scale_);
    // pos is the top of the text box; adding the ascent gives the baseline, where TextAt starts.
    const float ascent = engine::TextMetrics::kAscent * static_cast<float>(f.size);
    const engine::Vector2 origin =
        ToScreen(static_cast<float>(pos.x), static_cast<float>(pos.y) + ascent);
    paint_->TextAt(text, origin, size, ColorOf(color));
}

int WebPage::pt_to_px(int pt) const {
    // Widened before multiplying, so a huge size is clamped instead of overflowing. 12 points give
    // 12 * 96 / 72 = 16 pixels.
    return static_cast<int>(std::clamp(static_cast<long long>(pt) * 96 / 72,
                                       static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
}
int WebPage::get_default_font_size() const {
    return kDefaultFontSize;
}
const char* WebPage::get_default_font_name() const {
    return "sans-serif";
}

// A word is what LineBreakRule keeps on one line.
void WebPage::split_text(const char* text, const std::function<void(const char*)>& on_word,
                         const std::function<void(const char*)>& on_space) {
    std::string word;
    char32_t last = 0;  // the word's last character
    const auto flush = [&] {
        if (!word.empty()) on_word(word.c_str());
        word.clear();
    };
    const std::string_view all(text);
    for (std::size_t at = 0; at < all.size();) {
        // Next moves at past one whole character, so the bytes from start to at are that character
        // in UTF-8.
        const std::size_t start = at;
        const char32_t c = engine::Utf8::Next(all, at);
        const std::string ch(all.substr(start, at - start));
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // The pending word goes out before the space, which keeps the pieces in text order;
            // each white-space character is reported by itself.
            flush();
            on_space(ch.c_str());
            continue;
        }
        // The test needs a character before it in the same word, so last is not consulted right
        // after a space or a flush. By the rule, "好。" stays one word while "你好" becomes two.
        if (!word.empty() && engine::LineBreakRule::MayBreak(last, c)) flush();
        word += ch;
        last = c;
    }
    // Text that does not end in white space still holds its last word here.
    flush();
}

// --- Boxes ---

void WebPage::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    if (!paint_) return;
    const engine::Rect r = ToScreen(marker.pos);
    paint_->Disc({r.x + r.width / 2, r.y + r.height / 2}, std::min(r.width, r.height) / 2,
                 ColorOf(marker.color));
}

void WebPage::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    // A fully transparent colour is skipped, so boxes without a background add nothing to the draw
    // list.
    if (paint_ && bg.color.alpha > 0) paint_->Rect(ToScreen(bg.clip_box), ColorOf(bg.color));
}

void WebPage::draw_borders(litehtml::uint_ptr, const litehtml::borders& b,
                           const litehtml::position& pos, bool) {
    if (!paint_) return;
    const engine::Rect r = ToScreen(pos);
    const float s = scale_;
    // Every style other than none and hidden is painted as a solid strip. Left and right come last
    // and run the full height, so they own the corners.
    const auto side = [&](const litehtml::border& border, engine::Rect rect) {
        if (border.width > 0 && border.style != litehtml::border_style_none &&
            border.style != litehtml::border_style_hidden)
            paint_->Rect(rect, ColorOf(border.color));
    };
    // The screen's y runs up, so the top strip hangs down from yMax: a 1-pixel border at scale 3
    // covers the top 3 screen pixels.
    side(b.top, {r.x, r.yMax() - static_cast<float>(b.top.width) * s, r.width,
                 static_cast<float>(b.top.width) * s});
    side(b.bottom, {r.x, r.y, r.width, static_cast<float>(b.bottom.width) * s});
    side(b.left, {r.x, r.y, static_cast<float>(b.left.width) * s, r.height});
    side(b.right, {r.xMax() - static_cast<float>(b.right.width) * s, r.y,
                   static_cast<float>(b.right.width) * s, r.height});
}

// Packaged pages carry no pictures the phone would fetch; images take no room.
void WebPage::load_image(const char*, const char*, bool) {}
void WebPage::get_image_size(const char*, const char*, litehtml::size& sz) {
    sz.width = sz.height = 0;
}

void WebPage::set_caption(const char*) {}
void WebPage::set_base_url(const char*) {}
void WebPage::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}
void WebPage::on_anchor_click(const char*, const litehtml::element::ptr&) {}
void WebPage::set_cursor(const char*) {}
void WebPage::transform_text(litehtml::tstring&, litehtml::text_transform) {}
// The page's own styles come inline; nothing is fetched.
void WebPage::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) {}
// The whole page is clipped to the view already.
void WebPage::set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) {}
void WebPage::del_clip() {}

void WebPage::get_client_rect(litehtml::position& client) const {
    // Includes the scroll, in page coordinates, so it moves down the page as the view does.
    client = litehtml::position(0, static_cast<int>(scroll_ / scale_), cssWidth_, viewCssHeight_);
}

std::shared_ptr<litehtml::element> WebPage::create_element(
    const char*, const litehtml::string_map&, const std::shared_ptr<litehtml::document>&) {
    // Null tells litehtml to make its own element for the tag.
    return nullptr;
}

void WebPage::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = cssWidth_;
    media.height = media.device_height = viewCssHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // 96 * 3 = 288 dots per inch, the same on every screen size because it does not use scale_.
    media.resolution = 96 * static_cast<int>(kCssPixelsAt1080);
}

void WebPage::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "CN";
}

}  // namespace hosts
