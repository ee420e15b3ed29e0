/*
 * Lays out one fixed picture and sets twelve numbers in a circle around its centre. Once built,
 * nothing here changes the panel.
 */
#include "app/tools/AstigmatismPanel.h"

#include <cmath>
#include <string>

#include "app/shell/UiBuilder.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"

namespace Halvex {

namespace {

constexpr float kChartSize = 900;
// Just beyond the spokes' ends, which reach 236/256 of the picture's half width.
constexpr float kHourRadius = 460;

}  // namespace

engine::Node* AstigmatismPanel::Build(engine::Node* parent) {
    engine::Node* root = MakeFill(parent, "AstigmatismPanel");
    engine::Node* chart = MakeRect(root, "Chart", {0.5f, 0.5f}, {0, 0}, {kChartSize, kChartSize});
    engine::Image* image = MakeImage(chart);
    image->setSprite(engine::Resources::LoadSprite("UI/Astigmatism/Chart"));
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    for (int hour = 1; hour <= 12; ++hour) {
        // Twelve at the top, going clockwise.
        const double angle = (90.0 - 30.0 * hour) * 3.14159265358979323846 / 180.0;
        // Hour 3 gives 0 degrees and lands at (460, 0) on the right; hour 12 gives -270 degrees
        // and lands at (0, 460), the top, since y grows upward.
        const engine::Vector2 at{static_cast<float>(kHourRadius * std::cos(angle)),
                                 static_cast<float>(kHourRadius * std::sin(angle))};
        // Offsets count from the chart's centre, and each number's box is centred on its point,
        // just outside the picture's half width of 450.
        MakeText(MakeRect(chart, "Hour" + engine::ToString(hour), {0.5f, 0.5f}, at, {90, 70}),
                 engine::ToString(hour), 44);
    }
    return root;
}

}  // namespace Halvex
