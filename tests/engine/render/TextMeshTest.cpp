/*
 * Checks the box that a text label occupies: its size from the measured text, its line height from
 * character and font size, and its place from the anchor. Measure gives a size in em, which the
 * line height turns into units, and the anchor then shifts the box around the node's origin. The
 * measurer is static and replaceable, so a test that installs one affects later labels until it is
 * reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;
using Anchor = TextMesh::Anchor;

class TextMeshTest : public ::testing::Test {
protected:
    TextMesh* MakeText(std::string text) {
        TextMesh* mesh = Node::Create("Label")->AddComponent<TextMesh>();
        mesh->setText(std::move(text));
        return mesh;
    }
    // The measurer outlives the fixture, so it is reset here even if a test stops early; otherwise
    // later tests would get its widths in place of the estimate.
    void TearDown() override { TextMesh::SetMeasurer(nullptr); }

    Engine engine;
};

TEST_F(TextMeshTest, AnchorPutsThatPointOfTheBoxAtTheOrigin) {
    struct Case {
        Anchor anchor;
        Vector3 min, max;
    };
    // "1.23m" is 3 line heights wide; with size 0.5 × 20 a line is 1 unit high.
    const Case kCases[] = {
        {Anchor::UpperLeft, {0, -1, 0}, {3, 0, 0}},
        {Anchor::UpperCenter, {-1.5f, -1, 0}, {1.5f, 0, 0}},
        {Anchor::UpperRight, {-3, -1, 0}, {0, 0, 0}},
        {Anchor::MiddleLeft, {0, -0.5f, 0}, {3, 0.5f, 0}},
        {Anchor::MiddleCenter, {-1.5f, -0.5f, 0}, {1.5f, 0.5f, 0}},
        {Anchor::MiddleRight, {-3, -0.5f, 0}, {0, 0.5f, 0}},
        {Anchor::LowerLeft, {0, 0, 0}, {3, 1, 0}},
        {Anchor::LowerCenter, {-1.5f, 0, 0}, {1.5f, 1, 0}},
        {Anchor::LowerRight, {-3, 0, 0}, {0, 1, 0}},
    };
    TextMesh* text = MakeText("1.23m");
    text->setCharacterSize(0.5f);
    text->setFontSize(20);
    for (const auto& c : kCases) {
        text->setAnchor(c.anchor);
        EXPECT_TRUE(Near(text->bounds().min(), c.min)) << static_cast<int>(c.anchor);
        EXPECT_TRUE(Near(text->bounds().max(), c.max)) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextMeshTest, LineHeightFollowsCharacterAndFontSize) {
    struct Case {
        float characterSize;
        int fontSize;
        float lineHeight;
    };
    // Line height is character size x font size / 10, as in 0.1 x 50 / 10 = 0.5. A font size of 0
    // behaves like 16, so character size 1 gives 1.6.
    const Case kCases[] = {{1, 0, 1.6f}, {0.01f, 0, 0.016f}, {0.1f, 50, 0.5f}, {2, 10, 2}};
    // Two lines of text make the box twice the line height, so the second check below covers line
    // counting too.
    TextMesh* text = MakeText("a\nb");
    for (const auto& c : kCases) {
        text->setCharacterSize(c.characterSize);
        text->setFontSize(c.fontSize);
        EXPECT_FLOAT_EQ(text->lineHeight(), c.lineHeight) << c.characterSize << " " << c.fontSize;
        EXPECT_FLOAT_EQ(text->bounds().size().y, 2 * c.lineHeight);
    }
}

TEST_F(TextMeshTest, EstimateGivesCjkAFullEmAndLatinLess) {
    struct Case {
        const char* text;
        Vector2 em;
    };
    // Width is that of the widest line, at 1 em for a full-width character and 0.6 for others:
    // "1.50㎡" is 4 x 0.6 + 1 = 3.4. A trailing line break still opens a second line, a carriage
    // return takes no width, and empty text has no height. The last literal is split in two
    // because a hex escape would otherwise swallow the "a" as another digit.
    const Case kCases[] = {
        {"", {0, 0}},
        {"8.56cm", {3.6f, 1}},
        {"半径：2.00m", {6.0f, 1}},
        {"1.50㎡", {3.4f, 1}},
        {"长度测量", {4.0f, 1}},
        {"ab\ncdef", {2.4f, 2}},
        {"ab\n", {1.2f, 2}},
        {"a\r\nb", {0.6f, 2}},
        {"\xff\xfe", {1.2f, 1}},  // stray bytes still take room
        {"\xe9\x95", {1.2f, 1}},  // a sequence cut short
        {"\xe9\x95"
         "a",
         {1.8f, 1}},  // and the character after it survives
    };
    for (const auto& c : kCases) {
        const Vector2 em = TextMesh::Measure(c.text);
        EXPECT_NEAR(em.x, c.em.x, 1e-5f) << c.text;
        EXPECT_NEAR(em.y, c.em.y, 1e-5f) << c.text;
    }
}

TEST_F(TextMeshTest, InstalledMeasurerReplacesTheEstimate) {
    TextMesh* text = MakeText("anything");
    text->setAnchor(Anchor::MiddleCenter);
    TextMesh::SetMeasurer([](std::string_view s) { return Vector2(s.size() * 0.5f, 1); });
    // Eight characters at 0.5 em give 4 em, times the default line height of 1.6. No setter runs
    // on the label between the measurer changes, so bounds must follow the measurer in force and
    // not a size kept from before.
    EXPECT_TRUE(Near(text->bounds().size(), {4 * 1.6f, 1.6f, 0}));
    TextMesh::SetMeasurer(nullptr);
    EXPECT_TRUE(Near(text->bounds().size(), {8 * 0.6f * 1.6f, 1.6f, 0}));
}

TEST_F(TextMeshTest, CreateMakesALabelCentredOnItsNode) {
    Node* segment = Node::Create("Line");
    TextMesh* label = TextMesh::Create("0.25m", segment);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->node()->name(), "Text3D");
    EXPECT_EQ(label->node()->parent(), segment);
    EXPECT_EQ(label->text(), "0.25m");
    EXPECT_EQ(label->alignment(), TextMesh::Alignment::Center);
    EXPECT_TRUE(Near(label->bounds().center, {0, 0, 0}));
    // An empty box at the origin would also pass the centre check above, so the width is tested as
    // well.
    EXPECT_GT(label->bounds().size().x, 0.0f);
}

}  // namespace
}  // namespace engine
