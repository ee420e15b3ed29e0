#pragma once
// Nodes: the measurement model of the AR measuring scene. It holds the points of the
// measurement in progress and the one live segment whose end follows the user's aim; it
// turns points into a running length, a height pole, the area of a horizontal polygon,
// the radius of a fitted circle and the volume of an upright prism, builds the segments and
// overlays that show them (all children of its own node, so that Delete clears them), and
// reports results through its events. The measuring screen drives it on the main thread:
// SetMeasureType when a tool is chosen, Add / End / Delete / IncHeight / DecHeight from its
// buttons, writes `method`, and reads `length` every frame. The scene sets `aimPanel` and
// the three templates.
//
// Positions are world positions in metres (y up); a position whose y lies within 0.1 of
// Global::INVALID_VALUE is no point.

#include <functional>
#include <vector>

#include "app/measure/AimPanel.h"
#include "app/measure/Line.h"
#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureType.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Halvex {

class Nodes : public engine::Component {
public:
    using Method = MeasureMethod::Method;
    using ErrorHintDelegate = std::function<void()>;
    using AreaDelegate = std::function<void(float area)>;
    using RadiusDelegate = std::function<void(float r)>;
    using VolumeDelegate = std::function<void(float v)>;

    // Set in the scene.
    engine::Ref<AimPanel> aimPanel;
    engine::Template lineTemplate;    // a segment, with a Line
    engine::Template planeTemplate;   // a filled polygon, with a PolygonDrawer
    engine::Template circleTemplate;  // a circle overlay, with a CircleDrawer

    // The live segment, or none.
    engine::Ref<Line> curLine;
    // Running length of the current measurement, and the part of it already finished.
    float length = 0.0f;
    float tempLength = 0.0f;
    MeasureType measureType = MeasureType::Length;
    Method method = Method::aim;
    // Volume only: the base is closed and its area known; the next End sets the height.
    bool bAreaCalcOK = false;
    // The last area of CalcArea, m².
    float area = 0.0f;
    // The first point, then the end of each segment as it was when it was finished; End of
    // an area, circle or volume appends a copy of the first point.
    std::vector<engine::Vector3> points;

    // A tap that should have started a measurement found no valid point.
    engine::Event<> ErrorHintEvent;
    // A circle's End whose points give no circle (in a line, or fewer than three).
    engine::Event<> NoCircleEvent;
    engine::Event<float> AreaEvent;    // m²
    engine::Event<float> RadiusEvent;  // m
    engine::Event<float> VolumeEvent;  // m³

    // The candidate point: the reticle's for aim, the phone's (the AR camera of the
    // current frame) for phoneCorner, (0, 0, 0) otherwise. No reticle or no AR session
    // gives the invalid point.
    engine::Vector3 GetPosition(Method m) const;
    static bool IsInvalid(const engine::Vector3& p);

    // Sets a point: finishes the live segment (its end becomes a point) and starts the
    // next one at the last point; a Height segment is a 1 m pole straight up. Without a
    // valid point no new segment starts; for the first point of a measurement the tap then
    // only raises ErrorHintEvent.
    void Add(Method m);
    // Finishes the measurement of the active type: Length and Height stop; Area closes and
    // fills the polygon and raises AreaEvent; Circle fits and draws the circle and raises
    // RadiusEvent, or, when the points give none, removes the figure's segments (earlier
    // drawings stay) and raises NoCircleEvent; Volume closes the base on the
    // first End (AreaEvent) and builds the prism up to the phone's height on the second
    // (VolumeEvent). Without a live segment a figure is closed from the points it has, and
    // with fewer than three of them End does nothing.
    void End();
    // Destroys every node under this node (at the end of the frame) and forgets the
    // points and the live segment.
    void Delete();
    // Moves the live segment's end 1 cm up or down.
    void IncHeight();
    void DecHeight();
    // Stores the type and forgets the measurement in progress (points, live segment,
    // running length; finished drawings stay); Length, Height and Area also activate the
    // reticle's node, Volume returns to the base phase.
    void SetMeasureType(MeasureType type);
    void SetMethod(Method m) { method = m; }
    float GetLength() const { return length; }
    int GetPointCount() const { return static_cast<int>(points.size()); }
    // Area of the closed polygon in `points` projected on the horizontal plane (shoelace);
    // 0 with fewer than three points besides the closing copy.
    float CalcArea() const;

    // Called by the engine every frame: moves the live segment's end to the candidate
    // point (held at the start's height for Area, Circle and a Volume base, straight above
    // the start for a Volume height, left alone for Height) and updates `length`. Waits
    // while there is no valid point.
    void Update() override;

private:
    // A new segment under this node, at unit scale, counted with the current figure.
    Line* NewLine();
    // A finished segment from `a` to `b`.
    void FinishedLine(const engine::Vector3& a, const engine::Vector3& b);
    // Ends the live segment at the first point and appends a copy of it. False, changing
    // nothing, without a live segment and fewer than three points.
    bool CloseFigure();
    // A filled polygon over `corners`.
    void DrawPolygon(std::vector<engine::Vector3> corners);
    // Fills the closed base, then computes and reports its area.
    void CloseArea();
    void EndCircle();
    void EndVolumeHeight();
    // Forgets the live segment and the finished length.
    void ResetSegments();

    // The segments of the measurement in progress, from its first point on.
    std::vector<engine::Ref<engine::Node>> figure_;
};

}  // namespace Halvex
