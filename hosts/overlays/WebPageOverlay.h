#pragma once
// WebPageOverlay: the web view's page (WebPage) among the phone's overlays. It takes the
// touches inside the view's rect: a drag scrolls the page by the finger's travel, within its
// ends; so does the window's wheel.

#include "hosts/overlays/Overlay.h"

namespace hosts {

class WebPage;

class WebPageOverlay final : public Overlay {
public:
    explicit WebPageOverlay(WebPage& page) : page_(page) {}

    std::string name() const override { return "the web page"; }
    bool shown() const override;
    void Draw(engine::DrawList& list) override;
    bool Covers(engine::Vector2 at) const override;
    void Drag(engine::Vector2 delta) override;
    bool Wheel(float pixels) override;

private:
    WebPage& page_;
};

}  // namespace hosts
