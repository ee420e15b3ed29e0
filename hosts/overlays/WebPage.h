#pragma once
// WebPage: the phone's web view drawn as a browser draws it. The packaged page on the
// WebViewScreen is laid out by litehtml at the view's width (CSS pixels of a phone screen,
// three screen pixels each at 1080 wide) and drawn, scrolled, inside the view's rect with
// the engine's text and plain shapes: this class is litehtml's container. It tells the
// screen how tall the page is, so scrolling stops at its ends; every host lays the page out
// each frame, pictures or not, so the scroll range never depends on whether pictures are
// made. Main thread only.

#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace hosts {

class OverlayPainter;

class WebPage final : public litehtml::document_container {
public:
    WebPage();
    ~WebPage();

    // Lays the page that is up out on a screen of `screenWidth` x `screenHeight` pixels
    // when the page, its width or the screen's scale changed, and tells the web view how
    // tall it is. Called once a frame; costs next to nothing while nothing changed. False
    // when no page is up or it cannot be read.
    bool Layout(int screenWidth, int screenHeight);
    // Lays the page out as above for the list's screen, then draws it.
    void AddTo(engine::DrawList& list);
    // The laid-out page's height in screen pixels; 0 without a page.
    float contentHeight() const;

    // --- litehtml::document_container ---
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
    void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const char* caption) override;
    void set_base_url(const char* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
    void set_cursor(const char* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const char* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    // CJK text has no spaces: a line may break at each wide character, though never
    // before closing punctuation ("。") nor after an opening bracket.
    void split_text(const char* text, const std::function<void(const char*)>& on_word,
                    const std::function<void(const char*)>& on_space) override;

private:
    struct Font {
        int size = 0;  // CSS pixels
    };

    void Load(const std::string& url, int cssWidth);
    // A page point (CSS pixels, y down from the page's top) on the screen.
    engine::Vector2 ToScreen(float x, float y) const;
    engine::Rect ToScreen(const litehtml::position& pos) const;
    static engine::Color ColorOf(litehtml::web_color c);

    litehtml::context context_;
    litehtml::document::ptr document_;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::string url_;
    int cssWidth_ = 0;
    float scale_ = 3;        // screen pixels per CSS pixel
    float layoutScale_ = 0;  // the scale the page was laid out at
    engine::Rect view_{};    // the web view on the screen
    float scroll_ = 0;
    int viewCssHeight_ = 0;
    OverlayPainter* paint_ = nullptr;  // while drawing
};

}  // namespace hosts
