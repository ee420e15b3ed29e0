/*
 * Takes a Nodes component through whole measurements and checks the sizes it reports, the lines
 * and fills it leaves under its node, and the state it returns to. Add freezes the live segment
 * and starts the next one if there is a point; End finishes the figure. A volume needs End twice,
 * once for its base and once for its height. Results are read from public fields such as length
 * and points, from the child components, and from a NodesEvents recorder, which must exist before
 * the call whose events it counts.
 */
#include "app/measure/Nodes.h"

#include <gtest/gtest.h>

#include "app/measure/CircleDrawer.h"
#include "app/measure/Line.h"
#include "app/measure/PolygonDrawer.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Node;
using engine::Vector3;
using Method = MeasureMethod::Method;

class NodesTest : public MeasureTest {
protected:
    // The components of type T among the children of the nodes' node, destroyed ones left out.
    template <class T>
    std::vector<T*> Children() const {
        std::vector<T*> out;
        for (std::size_t i = 0; i < nodes->node()->childCount(); ++i) {
            Node* child = nodes->node()->child(i);
            // A destroyed child stays in the list, marked as pending, until it is removed. Several
            // tests count figures right after Delete or End, without running a frame, and would
            // otherwise count the old ones too.
            if (child->destroyPending()) continue;
            if (T* t = child->GetComponent<T>()) out.push_back(t);
        }
        return out;
    }
    // Sets every corner with the phone, then Ends.
    void MeasureFigure(MeasureType type, std::initializer_list<Vector3> corners) {
        nodes->SetMeasureType(type);
        for (const Vector3& c : corners) AddCorner(c);
        // Back at the first corner without adding it, so the live segment becomes the closing edge
        // and End takes its end as the last point. Four corners therefore make five points. The
        // list must hold at least one corner, since its first is read here.
        CornerAt(*corners.begin());
        nodes->End();
    }
};

TEST_F(NodesTest, LengthRunsWhileTheSegmentIsLiveAndAddsUpSegments) {
    nodes->SetMeasureType(MeasureType::Length);
    AddCorner({0, 0, 0});
    CornerAt({3, 0, 4});
    // The length follows the live end before any second point is set: the square root of 3 × 3 + 4
    // × 4 is 5.
    EXPECT_FLOAT_EQ(nodes->length, 5.0f);
    nodes->Add(Method::phoneCorner);
    CornerAt({3, 0, 10});
    // The frozen 5 plus the live 6 from z = 4 to z = 10. The live end is not a point yet, so the
    // count below is 2 although three positions were visited.
    EXPECT_FLOAT_EQ(nodes->length, 11.0f);
    EXPECT_EQ(nodes->GetPointCount(), 2);

    nodes->End();
    EXPECT_FLOAT_EQ(nodes->GetLength(), 11.0f) << "the screen keeps showing the total";
    EXPECT_EQ(nodes->GetPointCount(), 0);
    EXPECT_FALSE(nodes->curLine);
    const std::vector<Line*> lines = Children<Line>();
    ASSERT_EQ(lines.size(), 2u);
    for (Line* line : lines) EXPECT_TRUE(line->bFinished);
}

TEST_F(NodesTest, AreaIsTwoInEitherOrderAndIgnoresHeightOfLaterPoints) {
    struct Case {
        const char* what;
        std::initializer_list<Vector3> corners;
    };
    // The corners span 2 by 1 on the floor plan, so the area is 2 in each case. Going round the
    // other way flips the sign of a signed area sum, which must not show in the result. In the
    // raised case the later corners lie at 0.5 but have to take the first corner's height, 0.
    const Case kCases[] = {
        {"anticlockwise", {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}},
        {"clockwise", {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}, {2, 0, 0}}},
        {"raised", {{0, 0, 0}, {2, 0.5f, 0}, {2, 0.5f, 1}, {0, 0.5f, 1}}},
    };
    for (const Case& c : kCases) {
        nodes->Delete();
        // A new recorder for each case, so that exactly one area is expected and not a running
        // total.
        NodesEvents events(*nodes);
        MeasureFigure(MeasureType::Area, c.corners);
        ASSERT_EQ(events.areas.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(events.areas[0], 2.0f) << c.what;
        EXPECT_EQ(nodes->GetPointCount(), 0) << c.what;

        const std::vector<PolygonDrawer*> fills = Children<PolygonDrawer>();
        ASSERT_EQ(fills.size(), 1u) << c.what;
        // The fill gets the four corners without the closing copy of the first.
        ASSERT_EQ(fills[0]->pts.size(), 4u) << c.what;
        for (const Vector3& p : fills[0]->pts) EXPECT_EQ(p.y, 0.0f) << c.what;
        RunFrames(1);
    }
}

TEST_F(NodesTest, AreaWithTwoPointsIsZeroAndFillsNothing) {
    NodesEvents events(*nodes);
    MeasureFigure(MeasureType::Area, {{0, 0, 0}, {2, 0, 0}});
    // A figure without an inside still reports its area, as zero, so a listener hears that the
    // measurement ended.
    ASSERT_EQ(events.areas.size(), 1u);
    EXPECT_EQ(events.areas[0], 0.0f);
    // A mesh that the drawer builds during a frame would exist after this one, so finding none
    // below means something.
    RunFrames(1);
    const std::vector<PolygonDrawer*> fills = Children<PolygonDrawer>();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->pts, (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}}));
    const auto* filter = fills[0]->node()->GetComponent<engine::MeshFilter>();
    EXPECT_TRUE(!filter || !filter->mesh() || filter->mesh()->triangles().empty())
        << "a line has no inside to fill";
    // There and back: the edge and the closing edge.
    const std::vector<Line*> lines = Children<Line>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetStart(), (Vector3{0, 0, 0}));
    EXPECT_EQ(lines[0]->GetEnd(), (Vector3{2, 0, 0}));
    EXPECT_EQ(lines[1]->GetEnd(), (Vector3{0, 0, 0}));
    for (Line* line : lines) EXPECT_TRUE(line->bFinished);
}

TEST_F(NodesTest, HeightStartsAsAOneMetrePoleAndMovesByCentimetres) {
    nodes->SetMeasureType(MeasureType::Height);
    AddCorner({0.5f, 0.2f, 1});
    // From here on the phone no longer supplies the end of the pole; IncHeight and DecHeight move
    // it.
    nodes->method = Method::none;
    RunFrames(1);
    EXPECT_FLOAT_EQ(nodes->length, 1.0f);
    ASSERT_TRUE(nodes->curLine);
    EXPECT_TRUE(nodes->curLine->bShowPan);
    for (int i = 0; i < 3; ++i) nodes->IncHeight();
    RunFrames(1);
    // Three steps of 0.01 on top of 1 give 1.03, and the start at 0.2 puts the end at 1.23. The
    // tolerance allows for rounding in the repeated steps.
    EXPECT_NEAR(nodes->length, 1.03f, 1e-5f);
    EXPECT_NEAR(nodes->curLine->GetEnd().y, 1.23f, 1e-5f);
    EXPECT_FLOAT_EQ(nodes->curLine->GetEnd().x, 0.5f) << "the pole stays upright";

    // Lowering past the start turns the pole downwards; the length is the distance.
    for (int i = 0; i < 110; ++i) nodes->DecHeight();
    RunFrames(1);
    // 1.03 less 110 steps of 0.01 is −0.07, so the end lies at 0.13, under the start at 0.2, and
    // the length is 0.07 without a sign. The tolerance is wider because more steps add more
    // rounding.
    EXPECT_NEAR(nodes->length, 0.07f, 1e-4f);
    EXPECT_LT(nodes->curLine->GetEnd().y, 0.2f);
}

TEST_F(NodesTest, VolumeIsBaseAreaTimesThePhonesHeightAboveOrBelow) {
    for (float phoneHeight : {1.5f, -1.5f}) {
        nodes->Delete();
        NodesEvents events(*nodes);
        MeasureFigure(MeasureType::Volume, {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}});
        ASSERT_EQ(events.areas.size(), 1u);
        EXPECT_FLOAT_EQ(events.areas[0], 2.0f);
        // The first End closes only the base. This flag makes the next End take a height instead
        // of closing another base, and the base points must stay until then because the walls rise
        // from them.
        EXPECT_TRUE(nodes->bAreaCalcOK);
        EXPECT_EQ(nodes->GetPointCount(), 5) << "the base stays, with its closing copy";

        // Only the height of this point counts. Its x and z match no corner, yet the volume is 2 ×
        // 1.5 = 3, and a height of −1.5 gives the same 3.
        CornerAt({0.7f, phoneHeight, 0.3f});
        nodes->End();
        ASSERT_EQ(events.volumes.size(), 1u) << phoneHeight;
        EXPECT_FLOAT_EQ(events.volumes[0], 3.0f) << phoneHeight;
        EXPECT_FALSE(nodes->bAreaCalcOK);
        EXPECT_EQ(nodes->GetPointCount(), 0);
        // Floor and four walls; four base edges, four top edges and five uprights (the one
        // at the first corner twice).
        EXPECT_EQ(Children<PolygonDrawer>().size(), 5u);
        EXPECT_EQ(Children<Line>().size(), 13u);
        for (Line* line : Children<Line>()) EXPECT_TRUE(line->bFinished);
        RunFrames(1);
    }
}

TEST_F(NodesTest, VolumeHeightLineRunsStraightAboveTheStart) {
    nodes->SetMeasureType(MeasureType::Volume);
    // Enters the height stage directly, with a base of one point, instead of measuring a base
    // first.
    nodes->bAreaCalcOK = true;
    nodes->points = {{1, 0, 1}};
    nodes->Add(Method::phoneCorner);
    CornerAt({4, 2, 5});
    // x and z come from the start (1, 0, 1) and only y = 2 from the phone at (4, 2, 5).
    EXPECT_EQ(nodes->curLine->GetEnd(), (Vector3{1, 2, 1}));
}

TEST_F(NodesTest, CircleThroughThreePointsHasTheirRadius) {
    NodesEvents events(*nodes);
    AddCorner({-5, 0, -5});  // a leftover of an earlier measurement
    nodes->End();
    // All three points are 2 away from (1, 0, 2), so the radius is 2. The return to the first
    // point adds nothing new to the circle.
    MeasureFigure(MeasureType::Circle, {{3, 0, 2}, {1, 0, 4}, {-1, 0, 2}});
    ASSERT_EQ(events.radii.size(), 1u);
    EXPECT_NEAR(events.radii[0], 2.0f, 1e-5f);
    EXPECT_EQ(events.errorHints, 0);
    // The circle replaces its own segments and what earlier measurements left.
    ASSERT_EQ(Children<CircleDrawer>().size(), 1u);
    EXPECT_TRUE(Children<Line>().empty());
    EXPECT_EQ(nodes->GetPointCount(), 0);
}

TEST_F(NodesTest, PointsThatGiveNoCircleLeaveNoFigureAndKeepEarlierMeasurements) {
    struct Case {
        const char* what;
        std::initializer_list<Vector3> corners;
    };
    // The points in a line follow z = x + 0.14 in decimals but not exactly in floats, so a check
    // for exactly zero could miss them. In the shorter cases the closing copy must not pass for a
    // further point: two corners give three points, but only two different places.
    const Case kCases[] = {
        {"in a line", {{0.13f, 0, 0.27f}, {0.94f, 0, 1.08f}, {1.73f, 0, 1.87f}}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}},
        {"one point", {{0, 0, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        nodes->Delete();
        RunFrames(1);
        // An earlier length stays on screen.
        nodes->SetMeasureType(MeasureType::Length);
        AddCorner({-5, 0, -5});
        CornerAt({-4, 0, -5});
        nodes->End();
        ASSERT_EQ(Children<Line>().size(), 1u);

        // Created after the earlier length has ended, so it records the circle attempt alone.
        NodesEvents events(*nodes);
        MeasureFigure(MeasureType::Circle, c.corners);
        EXPECT_TRUE(events.radii.empty());
        EXPECT_EQ(events.noCircles, 1);
        EXPECT_EQ(events.errorHints, 0) << "a point was found: the hint would say otherwise";
        EXPECT_TRUE(Children<CircleDrawer>().empty());
        // A circle that succeeds also clears earlier figures, while a failed one may remove only
        // its own segments. The start at x = −5 shows which line survived.
        const std::vector<Line*> left = Children<Line>();
        ASSERT_EQ(left.size(), 1u) << "only the earlier length";
        EXPECT_EQ(left[0]->GetStart(), (Vector3{-5, 0, -5}));
        EXPECT_EQ(nodes->GetPointCount(), 0);
        EXPECT_FALSE(nodes->curLine);
    }
}

TEST_F(NodesTest, FirstTapWithoutAPointRaisesTheErrorHintAndChangesNothing) {
    NodesEvents events(*nodes);
    nodes->SetMeasureType(MeasureType::Length);
    RunFrames(1);  // no plane under the reticle
    nodes->Add(Method::aim);
    EXPECT_EQ(events.errorHints, 1);
    EXPECT_EQ(nodes->GetPointCount(), 0);
    EXPECT_FALSE(nodes->curLine);
    EXPECT_EQ(nodes->node()->childCount(), 0u);
}

TEST_F(NodesTest, LaterTapWithoutAPointFreezesTheSegmentSilently) {
    NodesEvents events(*nodes);
    AddCorner({0, 0, 0});
    CornerAt({1, 0, 0});
    // The live end at (1, 0, 0) becomes the second point. No segment follows, because the reticle
    // gives no position to start one from.
    nodes->Add(Method::aim);
    EXPECT_EQ(events.errorHints, 0);
    EXPECT_FALSE(nodes->curLine);
    EXPECT_EQ(nodes->GetPointCount(), 2);
    ASSERT_EQ(Children<Line>().size(), 1u);
    EXPECT_TRUE(Children<Line>()[0]->bFinished);
}

TEST_F(NodesTest, EndWithoutALiveSegmentClosesTheFigureFromItsPoints) {
    NodesEvents events(*nodes);
    nodes->SetMeasureType(MeasureType::Area);
    AddCorner({0, 0, 0});
    AddCorner({2, 0, 0});
    CornerAt({2, 0, 1});
    nodes->Add(Method::aim);  // no point: the segment to (2, 0, 1) is frozen, none follows
    ASSERT_FALSE(nodes->curLine);
    // There is no live segment to supply the closing edge, so End has to add it: two frozen edges
    // and one back to the start make three. The triangle's area is half of 2 × 1, which is 1.
    nodes->End();
    ASSERT_EQ(events.areas.size(), 1u);
    EXPECT_FLOAT_EQ(events.areas[0], 1.0f);
    EXPECT_EQ(Children<PolygonDrawer>().size(), 1u);
    const std::vector<Line*> lines = Children<Line>();
    ASSERT_EQ(lines.size(), 3u) << "the closing edge is drawn";
    EXPECT_EQ(lines[2]->GetStart(), (Vector3{2, 0, 1}));
    EXPECT_EQ(lines[2]->GetEnd(), (Vector3{0, 0, 0}));
}

// Without a live segment End needs three points for these types. With two it leaves the points as
// they are and reports nothing, unlike an End with a live segment, whose end counts as a further
// point.
TEST_F(NodesTest, EndWithoutALiveSegmentAndTwoPointsDoesNothing) {
    for (MeasureType type : {MeasureType::Area, MeasureType::Circle, MeasureType::Volume}) {
        nodes->Delete();
        NodesEvents events(*nodes);
        nodes->SetMeasureType(type);
        AddCorner({0, 0, 0});
        CornerAt({2, 0, 0});
        nodes->Add(Method::aim);
        nodes->End();
        EXPECT_TRUE(events.areas.empty());
        EXPECT_TRUE(events.radii.empty());
        EXPECT_EQ(events.errorHints, 0);
        EXPECT_EQ(nodes->GetPointCount(), 2);
        EXPECT_FALSE(nodes->bAreaCalcOK);

        nodes->Delete();
        nodes->Add(Method::aim);  // first tap, no point at all
        // With no points there is no first corner to return to, so End must stop before reading
        // one.
        nodes->End();
        EXPECT_TRUE(events.areas.empty());
        EXPECT_EQ(nodes->GetPointCount(), 0);
        RunFrames(1);
    }
}

TEST_F(NodesTest, DeleteClearsTheMeasurementAndTheNextAddStartsAfresh) {
    AddCorner({0, 0, 0});
    AddCorner({1, 0, 0});
    nodes->Delete();
    EXPECT_EQ(nodes->GetPointCount(), 0);
    // The phone is still at (1, 0, 0), where the last corner was set, so that becomes the first
    // point of the new measurement.
    nodes->Add(Method::phoneCorner);  // same frame: the old segment is not reused
    ASSERT_EQ(nodes->GetPointCount(), 1);
    EXPECT_EQ(nodes->points[0], (Vector3{1, 0, 0}));
    RunFrames(1);
    // The frame has removed the old segments, leaving the new one. It starts and ends at the
    // phone, hence the length of 0.
    EXPECT_EQ(nodes->node()->childCount(), 1u);
    EXPECT_FLOAT_EQ(nodes->length, 0.0f);
}

TEST_F(NodesTest, VolumeHeightAfterDeleteBuildsNothing) {
    NodesEvents events(*nodes);
    MeasureFigure(MeasureType::Volume, {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}});
    // The first End kept the base for the height stage. Delete has to drop it, or the next End
    // would raise walls on a figure that is gone.
    nodes->Delete();
    CornerAt({0, 1, 0});
    nodes->End();
    EXPECT_TRUE(events.volumes.empty());
    RunFrames(1);
    EXPECT_EQ(nodes->node()->childCount(), 0u);
}

TEST_F(NodesTest, LiveEndWaitsWhileThereIsNoPoint) {
    nodes->SetMeasureType(MeasureType::Length);
    AddCorner({0, 0, 0});
    CornerAt({1, 0, 0});
    nodes->method = Method::aim;  // the reticle finds nothing
    CornerAt({5, 0, 0});
    // The end keeps its last good position. Taking over the position that stands for no point
    // would stretch the segment and spoil the length.
    EXPECT_EQ(nodes->curLine->GetEnd(), (Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(nodes->length, 1.0f);
}

TEST_F(NodesTest, ChoosingAMeasureTypeShowsTheReticleOrResetsTheVolume) {
    struct Case {
        MeasureType type;
        bool showsReticle;
    };
    const Case kCases[] = {{MeasureType::Length, true},  {MeasureType::Height, true},
                           {MeasureType::Area, true},    {MeasureType::Circle, false},
                           {MeasureType::Volume, false}, {MeasureType::Level, false}};
    for (const Case& c : kCases) {
        // The reticle starts hidden and the flag set, the opposite of what a type may change them
        // to. A value that stays as it was shows that the type left it alone.
        aimPanel->node()->SetActive(false);
        nodes->bAreaCalcOK = true;
        nodes->SetMeasureType(c.type);
        EXPECT_EQ(nodes->measureType, c.type);
        EXPECT_EQ(aimPanel->node()->activeSelf(), c.showsReticle) << static_cast<int>(c.type);
        EXPECT_EQ(nodes->bAreaCalcOK, c.type != MeasureType::Volume) << static_cast<int>(c.type);
    }
}

TEST_F(NodesTest, CandidatePointByMethod) {
    MovePhone({0.25f, 1.5f, -0.5f});
    RunFrames(1);
    EXPECT_EQ(nodes->GetPosition(Method::phoneCorner), (Vector3{0.25f, 1.5f, -0.5f}));
    EXPECT_TRUE(Nodes::IsInvalid(nodes->GetPosition(Method::aim)));
    EXPECT_EQ(nodes->GetPosition(Method::none), Vector3::zero);
    // The marker need not match exactly: 0.09 away from −1024 still counts as no point, while 0.2
    // away is taken as a real position.
    EXPECT_TRUE(Nodes::IsInvalid({0, -1024.09f, 0}));
    EXPECT_FALSE(Nodes::IsInvalid({0, -1023.8f, 0}));
}

}  // namespace
}  // namespace Halvex::test
