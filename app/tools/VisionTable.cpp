/*
 * Builds the chart from flat meshes and runs the acuity test on it. Initialized must come first,
 * since `dirs` is empty until then; after that each OnCheck records an answer and lets
 * ChangeCheckTable show the next direction, move to a smaller line or end the test. The angle last
 * set is also the expected answer, so turning the letter and judging the reply share `_angle`.
 */
#include "app/tools/VisionTable.h"

#include <cassert>
#include <memory>

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Halvex {
namespace {

using engine::Vector3;

// The E is five strokes high and wide; at scale 1 it stands 3 mm tall.
constexpr float kLetterHeight = 0.003f;
// 0.6 mm at scale 1.
constexpr float kStroke = kLetterHeight / 5;
constexpr float kBoardSize = 0.3f;
// The letter sits this far in front of the board, towards the viewer (-z).
constexpr float kLetterLift = 0.001f;

// Lower left and upper right corners, in metres before the node's scale.
struct Box {
    float x0, y0, x1, y1;
};

// Flat boxes in the node's x-y plane, facing -z (the viewer of a chart turned like the
// camera).
std::shared_ptr<engine::Mesh> MakeBoxes(const char* name, std::initializer_list<Box> boxes) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Box& b : boxes) {
        // Taken before the insert, so the indices point at this box's own corners: the second box
        // starts at 4 and gets 4, 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {{b.x0, b.y0, 0}, {b.x0, b.y1, 0}, {b.x1, b.y1, 0}, {b.x1, b.y0, 0}});
        // Clockwise as seen from the front.
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

engine::Node* MakeShape(engine::Node* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                        engine::Color color) {
    engine::Node* node = engine::Node::Create(name, parent);
    node->AddComponent<engine::MeshFilter>()->setMesh(std::move(mesh));
    node->AddComponent<engine::MeshRenderer>()->setMaterial(
        std::make_shared<engine::Material>(name, color));
    return node;
}

}  // namespace

// --- Building ---

engine::Node* VisionTable::Build(engine::Node* parent) {
    engine::Node* root = engine::Node::Create("VisionTable", parent);
    constexpr float h = kBoardSize / 2;
    MakeShape(root, "Board", MakeBoxes("Board", {{-h, -h, h, h}}), engine::Color::white);

    // A spine on the left and three bars to the right: the opening faces +x.
    constexpr float s = kStroke;
    // Centred on the node's origin, so a turn or a change of scale leaves the letter in place.
    // Bars and gaps are one stroke each.
    engine::Node* e = MakeShape(root, "E",
                                MakeBoxes("E", {{-2.5f * s, -2.5f * s, -1.5f * s, 2.5f * s},
                                                {-1.5f * s, 1.5f * s, 2.5f * s, 2.5f * s},
                                                {-1.5f * s, -0.5f * s, 2.5f * s, 0.5f * s},
                                                {-1.5f * s, -2.5f * s, 2.5f * s, -1.5f * s}}),
                                engine::Color::black);
    // The lift is a position under the root, so the E's own scale doesn't alter it.
    e->setLocalPosition({0, 0, -kLetterLift});
    root->AddComponent<VisionTable>()->E = e;
    return root;
}

// --- The test ---

void VisionTable::Initialized() {
    dirs = MakeRandom();
    checkCount = 0;
    checkResult.fill(false);
    // With no line passed, GetResult gives 0 until one is.
    _index = -1;
    tempIndex = 0;
    SetIndex(0);
    SetAngle(dirs[0] * 90);
}

bool VisionTable::OnCheck(int dir) {
    // Quarter turns match the Direction values: 270 / 90 is 3, down.
    checkResult[checkCount] = dir == _angle / 90;
    // When the test ends, the showing state is cleared but `_index` and `tempIndex` stay, so both
    // results can still be read.
    if (!ChangeCheckTable()) return false;
    checkCount = 0;
    _angle = 0;
    checkResult.fill(false);
    return true;
}

bool VisionTable::ChangeCheckTable() {
    // Showings 0 and 1 just lead to the next; the line is judged after showing 2. The three use
    // the first three entries of `dirs`, so no direction repeats within a line.
    if (checkCount < kChecksPerLine - 1) {
        ++checkCount;
        SetAngle(dirs[checkCount] * 90);
        return false;
    }
    int rightAnswers = 0;
    for (bool r : checkResult) rightAnswers += r;
    if (rightAnswers == kChecksPerLine) {
        checkCount = 0;
        checkResult.fill(false);
        _index = tempIndex;
        // The smallest line has no successor, so passing it ends the test with 5.3.
        if (tempIndex >= kLineCount - 1) return true;
        ++tempIndex;
        SetIndex(tempIndex);
        dirs = MakeRandom();
        SetAngle(dirs[0] * 90);
        return false;
    }
    if (rightAnswers >= 2) _index = tempIndex;
    return true;
}

float VisionTable::GetResult() const {
    return _index < 0 ? 0.0f : a[_index];
}

float VisionTable::GetCurrentResult() const {
    return a[tempIndex];
}

// --- The letter ---

void VisionTable::SetIndex(int index) {
    assert(E && "VisionTable needs its E");
    const float scale = tables[index] / 10;
    E->setLocalScale({scale, scale, scale});
}

void VisionTable::SetAngle(int angle) {
    assert(E && "VisionTable needs its E");
    _angle = angle;
    E->setLocalEulerAngles({0, 0, static_cast<float>(angle)});
}

// Draws without replacement, so each direction occurs exactly once and the loop ends after four
// draws.
std::vector<int> VisionTable::MakeRandom() {
    std::vector<int> pool{right, up, left, down};
    std::vector<int> order;
    while (!pool.empty()) {
        // Both bounds are inclusive, hence size minus one.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(pool.size()) - 1);
        const int k = pick(random);
        order.push_back(pool[k]);
        pool.erase(pool.begin() + k);
    }
    return order;
}

}  // namespace Halvex
