/*
 * Exercises a measured segment: two end markers, a text label and a tube drawn between them. Each
 * test clones the line template under the rig's nodes and sets its ends, then either runs frames,
 * which refresh a live segment, or calls Finished(), which lays out bar and label at once and
 * stops later updates. The results are read back from the label's text and the tube's mesh.
 */
#include "app/measure/Line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "tests/app/measure/MeasureTestSupport.h"

namespace Halvex::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class LineTest : public MeasureTest {
protected:
    Line* MakeLine(const Vector3& a, const Vector3& b) {
        // The clone hangs under the rig's own node, so RunFrames() drives it with the rest of the
        // scene. Callers run a frame or call Finished() before they read the bar or the label.
        Line* line = engine::Instantiate(nodes->lineTemplate, nodes->node())->GetComponent<Line>();
        line->SetStart(a.x, a.y, a.z);
        line->SetEnd(b.x, b.y, b.z);
        return line;
    }
    static std::string Label(const Line& line) {
        return line.text3D->GetComponent<engine::TextMesh>()->text();
    }
    // Returns a reference to the mesh itself, so a test can compare addresses to tell a kept bar
    // from a rebuilt one.
    static const engine::Mesh& Bar(const Line& line) {
        return *line.cylinder->GetComponent<engine::MeshFilter>()->mesh();
    }
};

TEST_F(LineTest, LabelShowsMetresAboveATenthOfAMetreElseCentimetres) {
    struct Case {
        float length;
        const char* text;
    };
    // The float 0.1f is slightly more than a tenth, so it already reads in metres. 0.0856 lies
    // below the limit, becomes 8.56 and reads 8.56cm. A segment of no length is valid and reads
    // 0.00cm.
    const Case kCases[] = {{0.25f, "0.25m"},    {0.1f, "0.10m"},   {0.05f, "5.00cm"},
                           {0.0856f, "8.56cm"}, {1.234f, "1.23m"}, {0.0f, "0.00cm"}};
    for (const Case& c : kCases) {
        // Along x from x = 0, so that the distance is the length to the last bit.
        Line* line = MakeLine({0, 0.75f, 0.2f}, {c.length, 0.75f, 0.2f});
        RunFrames(2);
        EXPECT_EQ(Label(*line), c.text) << c.length;
        EXPECT_EQ(line->text3D->position(), line->GetEnd()) << "a live label sits at the end";
    }
}

TEST_F(LineTest, LevelSegmentsGetAFlatLabelAndUprightOnesAStandingOne) {
    struct Case {
        Vector3 direction;
        bool flat;
    };
    // The directions are unit vectors, slanted one included (0.36 + 0.64 = 1), because they are
    // compared directly with a rotated unit axis below.
    const Case kCases[] = {{{1, 0, 0}, true},  {{-1, 0, 0}, true},      {{0, 0, 1}, true},
                           {{0, 0, -1}, true}, {{0.6f, 0, 0.8f}, true}, {{0, 1, 0}, false},
                           {{0, -1, 0}, false}};
    for (const Case& c : kCases) {
        const Vector3 a{0.2f, 0.5f, 0.4f};
        Line* line = MakeLine(a, a + c.direction * 0.5f);
        line->Finished();
        const Quaternion r = line->text3D->rotation();
        // The text runs along the segment (its -x axis along the direction) and is read
        // from its -z side.
        EXPECT_EQ(r * Vector3::left, c.direction)
            << c.direction.x << c.direction.y << c.direction.z;
        const Vector3 face = r * Vector3::back;
        if (c.flat) {
            EXPECT_EQ(face, Vector3::up) << c.direction.x << " " << c.direction.z;
        } else {
            // An upright label has to face sideways, but which way it turns about the vertical is
            // left open, so only the height of its facing is checked.
            EXPECT_NEAR(face.y, 0.0f, 1e-5f) << c.direction.y;
        }
    }
}

TEST_F(LineTest, BarIsATwelveSidedOpenTubeFromStartToEnd) {
    // The segment runs along +z, so the tube's local axes match the world's and its vertices can
    // be checked without a rotation.
    Line* line = MakeLine({1, 0.5f, 1}, {1, 0.5f, 1.8f});
    RunFrames(2);
    const engine::Mesh& bar = Bar(*line);
    EXPECT_EQ(bar.name(), "Cylinder");
    EXPECT_FALSE(bar.isReadable());
    // Twelve sides with one vertex at each end make 24. A mismatch stops the test here, because
    // the loop below reads up to index 23.
    ASSERT_EQ(bar.vertexCount(), 24);
    for (int i = 0; i < 12; ++i) {
        // Side i stands at i * 30 degrees on a circle of 0.002 m radius. Side 3 is at 90 degrees,
        // so its ring point is (0, 0.002), held by vertex 6 at the start and vertex 7 at the end.
        const double theta = i * 2 * M_PI / 12;
        const Vector3 ring{static_cast<float>(0.002 * std::cos(theta)),
                           static_cast<float>(0.002 * std::sin(theta)), 0};
        const Vector3 top = ring + Vector3{0, 0, 0.8f};
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bar.vertices()[2 * i][axis], ring[axis], 1e-8f) << i;
            // The far ring needs the wider tolerance: in float, 1.8f - 1 is already about 6e-8
            // away from 0.8f, more than the near ring's 1e-8 allows.
            EXPECT_NEAR(bar.vertices()[2 * i + 1][axis], top[axis], 1e-6f) << i;
        }
    }
    // Two triangles per side, beginning with the side between vertex pairs 2-3 and 4-5: (2, 4, 3)
    // and (4, 5, 3). The indices wrap after 23, so the eleventh side ends on 0 and 1 and the
    // twelfth, from 0-1 to 2-3, closes the ring. No triangle covers the ends.
    const std::vector<int> kTriangles = {2,  4,  3,  4,  5,  3,  4,  6,  5,  6,  7,  5,  6,  8,  7,
                                         8,  9,  7,  8,  10, 9,  10, 11, 9,  10, 12, 11, 12, 13, 11,
                                         12, 14, 13, 14, 15, 13, 14, 16, 15, 16, 17, 15, 16, 18, 17,
                                         18, 19, 17, 18, 20, 19, 20, 21, 19, 20, 22, 21, 22, 23, 21,
                                         22, 0,  23, 0,  1,  23, 0,  2,  1,  2,  3,  1};
    EXPECT_EQ(bar.triangles(), kTriangles);
    EXPECT_EQ(bar.normals().size(), 24u);

    // The tube's +z runs from start to end.
    EXPECT_EQ(line->cylinder->position(), (Vector3{1, 0.5f, 1}));
    EXPECT_EQ(line->cylinder->forward(), Vector3::forward);
    // The length is in the vertices, so the node must not be scaled as well.
    EXPECT_EQ(line->cylinder->localScale(), Vector3::one);
}

TEST_F(LineTest, BarFollowsEveryDirectionIncludingAHalfTurn) {
    // The first direction is the exact opposite of the tube's +z, where the rotation axis is not
    // determined by the two directions. All four have unit length, for instance 0.2304 + 0.36 +
    // 0.4096 = 1 for the last, so forward() can be compared with them as they stand.
    for (const Vector3& d : {Vector3{0, 0, -1}, Vector3{0, 1, 0}, Vector3{-0.6f, 0, -0.8f},
                             Vector3{0.48f, 0.6f, -0.64f}}) {
        const Vector3 a{0.1f, 0.2f, 0.3f};
        Line* line = MakeLine(a, a + d * 2);
        line->Finished();
        EXPECT_EQ(line->cylinder->position(), a);
        EXPECT_EQ(line->cylinder->forward(), d) << d.x << " " << d.y << " " << d.z;
        const std::vector<Vector3>& v = Bar(*line).vertices();
        // Vertices 0 and 1 have the same offset from the tube's axis. It cancels in the difference
        // and leaves the vector from start to end.
        const Vector3 side =
            line->cylinder->TransformPoint(v[1]) - line->cylinder->TransformPoint(v[0]);
        EXPECT_EQ(side, d * 2) << "a side of the tube spans the segment";
    }
}

TEST_F(LineTest, FinishedSegmentFreezesWithItsLabelInTheMiddle) {
    Line* line = MakeLine({0, 0, 0}, {0.4f, 0, 0});
    RunFrames(1);
    // The end moves after the last frame, so the 1.00m and the middle at 0.5 below hold only if
    // Finished() reads the markers again instead of keeping the 0.4 m layout.
    line->SetEnd(1, 0, 0);
    line->Finished();
    // The addresses are kept because equal contents alone would not tell the same mesh and label
    // from rebuilt ones.
    const engine::Mesh* bar = &Bar(*line);
    const engine::Node* label = line->text3D.get();
    EXPECT_EQ(label->position(), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(Label(*line), "1.00m");

    line->SetStart(0, 2, 0);
    line->SetEnd(3, 2, 0);
    RunFrames(3);
    EXPECT_EQ(&Bar(*line), bar);
    EXPECT_EQ(line->text3D.get(), label);
    EXPECT_EQ(Label(*line), "1.00m");
    EXPECT_FLOAT_EQ(line->Length(), 3.0f) << "the markers themselves did move";
}

TEST_F(LineTest, LiveSegmentKeepsOneLabel) {
    Line* line = MakeLine({0, 0, 0}, {0.3f, 0, 0});
    RunFrames(5);
    int labels = 0;
    // A label added in each of the five frames without removing the one before would raise this
    // count above one.
    for (std::size_t i = 0; i < line->node()->childCount(); ++i) {
        if (line->node()->child(i)->GetComponent<engine::TextMesh>()) ++labels;
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(LineTest, SetStartShowsThePanMarkersOnlyWhenAsked) {
    for (bool show : {true, false}) {
        Line* line = engine::Instantiate(nodes->lineTemplate, nodes->node())->GetComponent<Line>();
        // With no pan markers the loop at the end would pass without checking anything.
        ASSERT_FALSE(line->pans.empty());
        line->bShowPan = show;
        // Clearing the log makes sure that the message found below was written by this SetStart().
        engine::Log::Clear();
        line->SetStart(1, 2, 3);
        EXPECT_TRUE(engine::Log::Contains(show ? "[Line] SetStart::bShowPan = True"
                                               : "[Line] SetStart::bShowPan = False"));
        EXPECT_EQ(line->GetStart(), (Vector3{1, 2, 3}));
        for (const auto& pan : line->pans) EXPECT_EQ(pan->activeSelf(), show);
    }
}

}  // namespace
}  // namespace Halvex::test
