#pragma once
// MapPanel: the GPS-area tool's button form: its button opens the app's map screen, where
// the user measures, and tells the measuring screen which title to show. While the panel
// is shown a bottom banner ad runs, if one is available. Main thread.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/android/JavaObject.h"

namespace Halvex {

class MapPanel : public engine::Component {
public:
    using UpdateTitleDelegate = engine::Event<const std::string&>::Handler;

    // The map object of every MapPanel (not shared with GpsPanel's), made on first use
    // and kept for the run.
    static inline platform::android::JavaObject obj;

    // Raised by OnOpenMap with the title the measuring screen shows: "GPS面积测量".
    engine::Event<const std::string&> UpdateTitleEvent;

    // Shows the bottom banner ad, if one is available.
    void OnEnable() override;
    // Hides the banner ad, if one is available.
    void OnDisable() override;

    // The panel's button: hides the banner (if available), opens the map screen and raises
    // UpdateTitleEvent. A failing bridge call reaches the caller as a JavaException.
    void OnOpenMap();
};

}  // namespace Halvex
