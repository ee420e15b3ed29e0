/*
 * Checks the meshes, UI vertices, glyph runs and 3D texts that a draw list holds after it is built
 * from a scene. A typical test creates nodes, then calls Build(), which runs one engine frame and
 * fills the shared list_. Vertices and glyph runs lie in common arrays, and the draw entries point
 * into them by a first index and a count. A fake shaper stands in for fonts, both for shaping and
 * for measuring, so expected positions follow from plain arithmetic. Because list_ is filled anew
 * by the next Build(), values from an earlier one must be read before that.
 */
#include "engine/render/DrawListBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Half an em per byte, glyph index = the byte: enough to place runs without fonts.
class FakeShaper : public TextShaper {
public:
    // Works in em units: "abcd" puts its glyphs at 0, 0.5, 1 and 1.5 and is 2 em wide. The line
    // lives in the map, whose elements do not move when others are added, so a reference stays
    // valid while more texts are shaped. Shaping the same text again refills the same entry.
    const ShapedLine& Shape(std::string_view text) override {
        ShapedLine& line = lines_[std::string(text)];
        line.glyphs.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            line.glyphs.push_back(
                {0, static_cast<unsigned char>(text[i]), 0.5f * static_cast<float>(i), 0});
        }
        line.width = 0.5f * static_cast<float>(text.size());
        return line;
    }

private:
    std::unordered_map<std::string, ShapedLine> lines_;
};

class DrawListTest : public uitest::UiTest {
protected:
    // The measurer scales the same shaped width by the font size, so measuring and placing agree:
    // "abcd" at size 40 is 2 × 40 = 80 pixels.
    DrawListTest() {
        TextShaper::Install(&shaper_);
        TextMetrics::SetMeasurer([this](std::string_view line, int size) {
            return shaper_.Shape(line).width * static_cast<float>(size);
        });
    }
    // The shaper and the measurer are installed globally and refer to this fixture, so both must
    // be taken out before its members go.
    ~DrawListTest() override {
        TextShaper::Install(nullptr);
        TextMetrics::SetMeasurer(nullptr);
    }

    // The frame comes first, so the list shows the scene after an update. The result is list_
    // itself, not a copy.
    const DrawList& Build() {
        e.Frame(uitest::kFrame);
        builder_.Build(list_);
        return list_;
    }

    Camera* MakeCamera() {
        Node* n = Node::Create("Camera");
        auto* camera = n->AddComponent<Camera>();
        camera->setIsMain(true);
        return camera;
    }

    // A quad mesh at `z` in front of the camera, drawn with a material of `queue`.
    MeshRenderer* MakeQuad(const std::string& name, float z, int queue) {
        Node* n = Node::Create(name);
        n->setPosition({0, 0, z});
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        // Two triangles that share the diagonal from corner 0 to corner 2 and cover a square of
        // side 2 around the node.
        mesh->setTriangles({0, 1, 2, 0, 2, 3});
        n->AddComponent<MeshFilter>()->setMesh(mesh);
        auto* renderer = n->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>(name);
        material->setRenderQueue(queue);
        renderer->setMaterial(material);
        return renderer;
    }

    FakeShaper shaper_;
    DrawListBuilder builder_;
    DrawList list_;
};

}  // namespace

// The quads are created out of order, so the result must come from sorting. Opaque ones go by
// queue, with kGeometryQueue before kGeometryQueue + 1; transparent ones go by depth, with 9
// before 2 so that the nearer blends over the farther. The inactive node and the disabled renderer
// are left out.
TEST_F(DrawListTest, MeshesDrawOpaqueFirstThenTransparentBackToFront) {
    MakeCamera();
    MakeQuad("glassNear", 2, Material::kTransparentQueue);
    MakeQuad("opaqueLate", 5, Material::kGeometryQueue + 1);
    MakeQuad("glassFar", 9, Material::kTransparentQueue);
    MakeQuad("opaque", 3, Material::kGeometryQueue);
    MakeQuad("hidden", 4, Material::kGeometryQueue)->node()->SetActive(false);
    MakeQuad("disabled", 4, Material::kGeometryQueue)->setEnabled(false);
    const DrawList& list = Build();
    std::vector<std::string> order;
    for (const MeshDraw& d : list.meshes) order.push_back(d.mesh->name());
    EXPECT_EQ(order, (std::vector<std::string>{"opaque", "opaqueLate", "glassFar", "glassNear"}));
    EXPECT_TRUE(list.meshes.back().transparent);
    EXPECT_NEAR(list.meshes.front().depth, 3, 1e-4f);
}

// A mesh and a 3D text need a camera to be seen from, so without a main one both lists stay empty
// even though the objects are active.
TEST_F(DrawListTest, WithoutMainCameraNoMeshOrTextIsListed) {
    MakeQuad("quad", 3, Material::kGeometryQueue);
    TextMesh::Create("1.20m");
    const DrawList& list = Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_TRUE(list.texts3d.empty());
}

TEST_F(DrawListTest, MeshVersionMovesWithEveryEdit) {
    Mesh mesh("m");
    const std::uint64_t made = mesh.version();
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const std::uint64_t withVertices = mesh.version();
    EXPECT_NE(withVertices, made);
    mesh.setTriangles({0, 1, 2});
    EXPECT_NE(mesh.version(), withVertices);
    const std::uint64_t before = mesh.version();
    // The mesh has three vertices, so index 7 points at none.
    mesh.setTriangles({0, 1, 7});  // refused: nothing changed
    EXPECT_EQ(mesh.version(), before);
    // A mesh just made has a different number from one already edited, so the two cannot be
    // confused by their versions.
    EXPECT_NE(Mesh("other").version(), before);
}

TEST_F(DrawListTest, ImageQuadCarriesColourTintAndGroupAlpha) {
    Node* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Button", canvas, {100, 200}, {300, 100});
    // Green is the channel to watch: the image gives 0.5, and the button and the group multiply
    // onto it.
    image->setColor({1, 0.5f, 0.5f, 1});
    auto* button = image->node()->AddComponent<Button>();
    canvas->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Build();
    ASSERT_EQ(list_.ui.size(), 1u);
    // Two triangles of three vertices each; corners are repeated, not shared through indices.
    ASSERT_EQ(list_.ui[0].count, 6u);
    EXPECT_FALSE(list_.ui[0].clipped);
    const UiVertex& first = list_.uiVertices[0];
    EXPECT_NEAR(first.color.g, 0.5f, 1e-5f);
    // Alpha is the image's 1 times the group's 0.5. The group sits on the canvas, so its alpha
    // reaches the image below it.
    EXPECT_NEAR(first.color.a, 0.5f, 1e-5f);
    // The canvas scales 1080 x 1920 up to 1080 x 2340 by width: one unit is one pixel.
    EXPECT_NEAR(first.position.x, 100, 1e-3f);
    EXPECT_NEAR(first.position.y, 200, 1e-3f);

    button->setInteractable(false);
    Build();
    const Color disabled = button->colors().disabledColor;
    // The disabled tint multiplies the image's own colour and does not replace it. In alpha it
    // comes on top of the group's 0.5.
    EXPECT_NEAR(list_.uiVertices[0].color.g, 0.5f * disabled.g, 1e-5f);
    EXPECT_NEAR(list_.uiVertices[0].color.a, 0.5f * disabled.a, 1e-5f);
}

TEST_F(DrawListTest, FillsCutTheirQuad) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;  // share of the rect covered (a radial fill sweeps angles, not area)
    };
    // In a square, a 45° wedge from the centre reaches from the middle of a side to a corner. Here
    // that is a triangle of 100 × 100 / 2 = 5000, one eighth of 40000, so 0.125 and 0.875 can be
    // compared as areas.
    const Case kCases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f},
        {Image::FillMethod::Vertical, 1, 0.6f, 0.6f},
        {Image::FillMethod::Radial360, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 2, 0.125f, 0.125f},
        {Image::FillMethod::Radial360, 3, 0.875f, 0.875f},  // whole 45° wedges are exact shares
    };
    Node* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Fill", canvas, {0, 0}, {200, 200});
    image->setType(Image::Type::Filled);
    for (const Case& c : kCases) {
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillAmount(c.amount);
        Build();
        float area = 0;
        // Three vertices in a row form a triangle. Half the absolute cross product of two sides is
        // its area, so the winding does not matter.
        for (std::size_t i = 0; i + 2 < list_.uiVertices.size(); i += 3) {
            const Vector2 a = list_.uiVertices[i].position, b = list_.uiVertices[i + 1].position,
                          d = list_.uiVertices[i + 2].position;
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        EXPECT_NEAR(area / (200 * 200), c.area, 1e-3f)
            << static_cast<int>(c.method) << " " << c.amount;
    }
}

// A child's position counts from its parent. Outer covers x 100 to 500, and Inner starts at 100 +
// 200 = 300 and would reach 700, so the overlap is 300 to 500, a width of 200. In height Inner
// lies within Outer and keeps its 300. The clip comes from the masks, not from the row, which is
// 1000 wide.
TEST_F(DrawListTest, MaskedGraphicsCarryTheMasksOverlap) {
    Node* canvas = MakeCanvas("Canvas");
    Node* outer = MakeRect("Outer", canvas, {100, 100}, {400, 400});
    outer->AddComponent<RectMask2D>();
    Node* inner = MakeRect("Inner", outer, {200, 0}, {400, 300});
    inner->AddComponent<RectMask2D>();
    MakeImage("Row", inner, {0, 0}, {1000, 50});
    MakeImage("Free", canvas, {0, 0}, {10, 10});
    Build();
    // Both images could share a step but for the clip; a change of clip starts a new one.
    ASSERT_EQ(list_.ui.size(), 2u);
    ASSERT_TRUE(list_.ui[0].clipped);
    EXPECT_NEAR(list_.ui[0].clip.x, 300, 1e-3f);
    EXPECT_NEAR(list_.ui[0].clip.width, 200, 1e-3f);
    EXPECT_NEAR(list_.ui[0].clip.height, 300, 1e-3f);
    EXPECT_FALSE(list_.ui[1].clipped);
}

// The canvas with order 5 is made first, so creation order would give the wrong result. White has
// green 1 and red has green 0, which tells whose vertices come first.
TEST_F(DrawListTest, CanvasesDrawBySortingOrder) {
    Node* top = MakeCanvas("Top", 0, 5);
    MakeImage("TopImage", top, {0, 0}, {10, 10})->setColor(Color::red);
    Node* bottom = MakeCanvas("Bottom", 0, -1);
    MakeImage("BottomImage", bottom, {0, 0}, {10, 10})->setColor(Color::white);
    Build();
    ASSERT_EQ(list_.ui.size(), 1u);  // one sprite, one clip: one step
    EXPECT_NEAR(list_.uiVertices.front().color.g, 1, 1e-5f);
    EXPECT_NEAR(list_.uiVertices.back().color.g, 0, 1e-5f);
}

TEST_F(DrawListTest, TextRunsSitInsideTheirRectByAlignment) {
    struct Case {
        TextAnchor anchor;
        float x;  // expected start of the line
    };
    // "abcd" at size 40: 4 × 0.5 em = 80 px wide in a 400 px wide rect at x = 100.
    const Case kCases[] = {{TextAnchor::UpperLeft, 100},
                           {TextAnchor::MiddleCenter, 260},
                           {TextAnchor::LowerRight, 420}};
    Node* canvas = MakeCanvas("Canvas");
    Node* rect = MakeRect("Label", canvas, {100, 500}, {400, 200});
    auto* text = rect->AddComponent<Text>();
    text->setText("abcd");
    text->setFontSize(40);
    for (const Case& c : kCases) {
        text->setAlignment(c.anchor);
        Build();
        ASSERT_EQ(list_.ui.size(), 1u);
        ASSERT_EQ(list_.ui[0].kind, UiDraw::Kind::Glyphs);
        // In a step of kind Glyphs, first and count refer to glyphRuns, not to vertices.
        const GlyphRun& run = list_.glyphRuns[list_.ui[0].first];
        EXPECT_NEAR(run.origin.x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(run.size, 40, 1e-4f);
        // The whole line, ascent and descent, stays inside the rect.
        EXPECT_GE(run.origin.y - 0.12f * 40, 500 - 1e-3f);
        // The origin is on the baseline, with y growing upwards. At size 40 the line takes 4.8
        // below it and 35.2 above, so the origin must lie between 504.8 and 664.8.
        EXPECT_LE(run.origin.y + 0.88f * 40, 700 + 1e-3f);
        EXPECT_EQ(run.line->glyphs.size(), 4u);
    }
}

// Two words with their space are 9 × 20 = 180 pixels, too wide for the 100 of the rect, so each
// word gets a line of its own. One text still makes one step, with three runs.
TEST_F(DrawListTest, WrappedLabelGivesOneRunPerLine) {
    Node* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {0, 0}, {100, 300})->AddComponent<Text>();
    text->setText("aaaa bbbb cccc");  // 80 px a word at size 40
    text->setFontSize(40);
    Build();
    ASSERT_EQ(list_.ui.size(), 1u);
    ASSERT_EQ(list_.ui[0].count, 3u);
    const float lineHeight = TextMetrics::LineHeight(40, 1);
    for (std::uint32_t i = 1; i < 3; ++i) {
        // Lines go downwards while y grows upwards, so the earlier run has the larger y.
        EXPECT_NEAR(list_.glyphRuns[i - 1].origin.y - list_.glyphRuns[i].origin.y, lineHeight,
                    1e-3f);
    }
}

TEST_F(DrawListTest, TextMeshRunsFollowItsLinesAndColour) {
    MakeCamera();
    TextMesh* label = TextMesh::Create("12\n345");
    label->node()->setPosition({0, 0, 2});
    label->setColor(Color::red);
    const DrawList& list = Build();
    ASSERT_EQ(list.texts3d.size(), 1u);
    const Text3DDraw& d = list.texts3d[0];
    ASSERT_EQ(d.runCount, 2u);
    // The runs of 3D texts are in the same array as those of UI texts, so they are reached through
    // firstRun and do not have to start at 0.
    const GlyphRun& first = list.glyphRuns[d.firstRun];
    const GlyphRun& second = list.glyphRuns[d.firstRun + 1];
    EXPECT_EQ(first.line->glyphs.size(), 2u);
    EXPECT_NEAR(first.origin.y - second.origin.y, label->lineHeight(), 1e-5f);
    // Centred lines: the shorter one starts further right.
    EXPECT_GT(first.origin.x, second.origin.x);
    EXPECT_NEAR(first.color.g, 0, 1e-6f);
    EXPECT_NEAR(d.depth, 2, 1e-4f);
}

// The list is kept from frame to frame, so a scene that has not changed should need no new memory.
// An array that had been allocated again would normally show another address.
TEST_F(DrawListTest, WarmRebuildKeepsTheListsCapacity) {
    MakeCamera();
    for (int i = 0; i < 20; ++i)
        MakeQuad(std::to_string(i), 2.0f + static_cast<float>(i), Material::kTransparentQueue);
    Node* canvas = MakeCanvas("Canvas");
    MakeRect("Label", canvas, {0, 0}, {500, 100})->AddComponent<Text>()->setText("1.20m");
    Build();
    const void* meshes = list_.meshes.data();
    const void* vertices = list_.uiVertices.data();
    const void* runs = list_.glyphRuns.data();
    Build();
    EXPECT_EQ(list_.meshes.data(), meshes);
    EXPECT_EQ(list_.uiVertices.data(), vertices);
    EXPECT_EQ(list_.glyphRuns.data(), runs);
}

// A mesh with coarser stand-ins is drawn with the first whose limit its bounds' size on
// the screen fits within; a mesh behind the camera or larger than every limit is drawn as
// it is.
TEST_F(DrawListTest, SmallOnScreenMeshesDrawWithTheirCoarserStandIns) {
    MakeCamera();
    const auto named = [](const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
        mesh->setTriangles({0, 1, 2});
        return mesh;
    };
    // Ordered from the coarsest with the smallest limit to finer ones, since the first that fits
    // is taken: at 50 pixels both limits hold and "tiny" wins. The quads of the cases share this
    // one list.
    auto coarser = std::make_shared<const std::vector<MeshFilter::Coarser>>(
        std::vector<MeshFilter::Coarser>{{named("tiny"), 100}, {named("small"), 300}});
    // The quad's 2 units seen at `z` span 2 / z / tan(30°) of half the screen's height.
    const float height = static_cast<float>(Screen::height());
    // Solves that span for z: the size in pixels is 2 / z / tan(30°) × height / 2, which is √3 ×
    // height / z. With a height of 2340, a size of 50 pixels needs a distance of about 81.
    const auto distanceFor = [&](float pixels) { return std::sqrt(3.0f) * height / pixels; };
    struct Case {
        const char* name;
        float z, scale;
        const char* drawn;
    };
    // The 99 keeps clear of rounding at the limit of 100. Scaling counts towards the size, so 600
    // pixels at a tenth is 60 and falls under the first limit. The last quad has the distance of
    // the first with the sign turned, so it is its place behind the camera that keeps the full
    // mesh.
    const Case cases[] = {
        {"50 pixels", distanceFor(50), 1, "tiny"},
        {"just inside the first limit", distanceFor(99), 1, "tiny"},
        {"200 pixels", distanceFor(200), 1, "small"},
        {"600 pixels", distanceFor(600), 1, "quad"},
        {"600 pixels scaled to a tenth", distanceFor(600), 0.1f, "tiny"},
        {"behind the camera", -distanceFor(50), 1, "quad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* quad = MakeQuad("quad", c.z, Material::kGeometryQueue);
        quad->node()->setLocalScale({c.scale, c.scale, c.scale});
        quad->node()->GetComponent<MeshFilter>()->setCoarser(coarser);
        const DrawList& list = Build();
        // Also makes sure that the quad destroyed at the end of the case before is no longer
        // listed; otherwise index 0 might be the wrong one.
        ASSERT_EQ(list.meshes.size(), 1u);
        EXPECT_EQ(list.meshes[0].mesh->name(), c.drawn);
        quad->node()->Destroy();
    }
}
