#pragma once
// MapOverlay: the map screen while it is open: its points, the polygon through them, its
// back and clear buttons at the top (MapView fits the points to the screen, north up). It
// takes every touch: its buttons do what map-close and map-clear do, and a tap anywhere
// else adds the point under the finger, as map-point does. The back key closes it.

#include "engine/math/Vector2.h"
#include "hosts/overlays/Overlay.h"

namespace hosts {

class MapOverlay final : public Overlay {
public:
    std::string name() const override { return "the map screen"; }
    bool shown() const override;
    void Draw(engine::DrawList& list) override;
    void Down(engine::Vector2 at) override { downAt_ = at; }
    void Up(engine::Vector2 at) override;
    bool Back() override;

    // The buttons on a screen of `width` x `height` pixels: back (leaves the map, top left)
    // and clear (removes its points, top right).
    static engine::Rect BackButton(int width, int height);
    static engine::Rect ClearButton(int width, int height);

private:
    engine::Vector2 downAt_;
};

}  // namespace hosts
