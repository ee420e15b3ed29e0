/*
 * Turns latitude and longitude into screen pixels and back, by way of a flat grid of metres. The
 * constructor settles the fit once: the longitude shrink, then the centre, then the scale.
 * ToScreen and ToMap both read that fit, so they stay inverses of each other only while they apply
 * the same terms.
 */
#include "hosts/overlays/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/device/CurrentDevice.h"

namespace hosts {
namespace {

constexpr double kMetresPerDegree = 6371000.0 * std::numbers::pi / 180.0;
constexpr double kPixelsPerMetreAlone = 1.0;  // one point: a street-level view

}  // namespace

// The shrink must be set before the first call of East, which multiplies by it.
MapView::MapView(const std::vector<platform::android::app::MapPoint>& points, int width, int height,
                 std::optional<platform::android::app::MapPoint> here)
    : width_(static_cast<float>(width)), height_(static_cast<float>(height)) {
    if (points.empty()) {
        // Without points or a fix the member defaults stand: centre 0, 0 and one pixel per metre.
        if (!here) return;
        cosLat_ = std::cos(here->lat * std::numbers::pi / 180.0);
        centreX_ = East(here->lng);
        centreY_ = here->lat * kMetresPerDegree;
        scale_ = kPixelsPerMetreAlone;
        return;
    }
    double latSum = 0;
    for (const auto& p : points) latSum += p.lat;
    cosLat_ = std::cos(latSum / static_cast<double>(points.size()) * std::numbers::pi / 180.0);
    double x0 = East(points[0].lng), x1 = x0;
    double y0 = points[0].lat * kMetresPerDegree, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, East(p.lng));
        x1 = std::max(x1, East(p.lng));
        y0 = std::min(y0, p.lat * kMetresPerDegree);
        y1 = std::max(y1, p.lat * kMetresPerDegree);
    }
    centreX_ = (x0 + x1) / 2;
    centreY_ = (y0 + y1) / 2;
    // The margin comes off both axes, and the tighter axis sets the scale. On 1080 x 1920 it is
    // 324, leaving 756 x 1596: points 1512 m apart east and 1596 m north give 0.5 and 1, so 0.5 is
    // used.
    const double margin = 2 * kMargin * std::min(width_, height_);
    const double sx = (x1 > x0) ? (width_ - margin) / (x1 - x0) : HUGE_VAL;
    const double sy = (y1 > y0) ? (height_ - margin) / (y1 - y0) : HUGE_VAL;
    scale_ = std::min(sx, sy);
    // Still infinite when all the points coincide, as a single one does; there is no extent to
    // fit.
    if (scale_ == HUGE_VAL) scale_ = kPixelsPerMetreAlone;
}

MapView MapView::OfMapScreen(int width, int height) {
    std::optional<platform::android::app::MapPoint> here;
    if (platform::device::CurrentDevice::IsInstalled()) {
        platform::device::Current().state().Read([&](const platform::device::DeviceValues& v) {
            if (v.locationEnabled && v.locationFix)
                here = platform::android::app::MapPoint{v.locationFix->latitude,
                                                        v.locationFix->longitude};
        });
    }
    return MapView(platform::android::app::MapScreen::Get().points(), width, height, here);
}

double MapView::East(double lng) const {
    return lng * kMetresPerDegree * cosLat_;
}

engine::Vector2 MapView::ToScreen(const platform::android::app::MapPoint& p) const {
    return {static_cast<float>(width_ / 2 + (East(p.lng) - centreX_) * scale_),
            static_cast<float>(height_ / 2 + (p.lat * kMetresPerDegree - centreY_) * scale_)};
}

platform::android::app::MapPoint MapView::ToMap(engine::Vector2 at) const {
    const double north = centreY_ + (at.y - height_ / 2) / scale_;
    const double eastMetres = centreX_ + (at.x - width_ / 2) / scale_;
    // North needs no cosine; only the longitude was shrunk.
    return {north / kMetresPerDegree, eastMetres / (kMetresPerDegree * cosLat_)};
}

}  // namespace hosts
