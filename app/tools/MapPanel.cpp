/*
 * Opens the map screen on a press, and shows or hides the banner ad along with the panel.
 */
#include "app/tools/MapPanel.h"

#include "mob/TovelMob.h"

namespace Halvex {
namespace {

constexpr const char* kMapClass = "com.quirna.maputils.Map2D";
constexpr const char* kTitle = "GPS面积测量";

}  // namespace

void MapPanel::OnEnable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void MapPanel::OnDisable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void MapPanel::OnOpenMap() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    if (!obj) obj = platform::android::JavaObject::Create(kMapClass);
    obj.Call("OpenMapActivity");
    // The title goes out last, so a bridge call that throws leaves the event unraised.
    if (UpdateTitleEvent.HasHandlers()) UpdateTitleEvent.Raise(kTitle);
}

}  // namespace Halvex
