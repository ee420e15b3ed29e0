#pragma once
// OverlayTouch: the finger as the phone's own views take it before the app does. A full-screen
// ad takes every touch: a tap on its close button closes it as the ad network's close does
// (AdNetwork::closeOverlay), anything else on it is the ad's and reaches nothing below. The map
// screen, while open, takes every touch too: its back and clear buttons do what map-close and
// map-clear do, and a tap anywhere else adds the point under the finger, as map-point does.
// The web view takes the touches inside its rect: a drag scrolls the page by the finger's
// travel, within its ends. A finger keeps going to whoever took it when it went down. Main
// thread, between frames.

#include <string>

#include "engine/math/Vector2.h"

namespace platform::android::toutiao {
class AdNetwork;
}

namespace hosts {

class OverlayTouch {
public:
    explicit OverlayTouch(platform::android::toutiao::AdNetwork& ads) : ads_(ads) {}

    // Each returns whether the phone's views took the event; the rest is the app's.
    bool Down(engine::Vector2 at);
    bool Drag(engine::Vector2 delta);
    bool Up(engine::Vector2 at);

    // What of the phone's own would take a finger going down at `at` ("the splash ad",
    // "the map screen", "the web page"); empty where the app's UI gets it.
    std::string Covering(engine::Vector2 at) const;

private:
    enum class Owner { App, Ad, Map, Web };
    enum class MapButton { None, Back, Clear };

    bool OnCloseButton(engine::Vector2 at) const;
    static MapButton MapButtonAt(engine::Vector2 at);
    void MapTap(engine::Vector2 down, engine::Vector2 up) const;

    platform::android::toutiao::AdNetwork& ads_;
    Owner owner_ = Owner::App;
    bool downOnClose_ = false;
    engine::Vector2 downAt_;
};

}  // namespace hosts
