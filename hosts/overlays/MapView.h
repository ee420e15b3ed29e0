#pragma once
// MapView: where the map screen puts its points. The map is centred on the points and
// zoomed so that they all fit inside the screen with a margin, north up, east right,
// metres the same on both axes (longitudes shrink with the cosine of the latitude); a map
// without points shows the streets around the phone's fix. A finger on the map goes back
// through the same fit, so a tapped point lands under the finger.

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "platform/android/app/MapScreen.h"

namespace hosts {

class MapView {
public:
    static constexpr float kMargin = 0.15f;  // of the screen's smaller side, on each edge

    // `here` centres a map without points (none: 0° 0°).
    MapView(const std::vector<platform::android::app::MapPoint>& points, int width, int height,
            std::optional<platform::android::app::MapPoint> here = std::nullopt);
    // The open map screen's points on a screen of `width` × `height`, with the simulated
    // phone's fix, when its location is on, as `here`.
    static MapView OfMapScreen(int width, int height);

    // The point's place on the screen in pixels, origin lower-left, y up.
    engine::Vector2 ToScreen(const platform::android::app::MapPoint& point) const;
    // The point on the ground under the screen pixel `at`: the inverse of ToScreen.
    platform::android::app::MapPoint ToMap(engine::Vector2 at) const;

private:
    double East(double lng) const;

    double cosLat_ = 1;
    double centreX_ = 0, centreY_ = 0;  // metres east and north
    double scale_ = 1;                  // screen pixels a metre on the ground covers
    float width_, height_;
};

}  // namespace hosts
