#pragma once
// VisionTable: the tumbling-E acuity test on the chart, on the five-grade logarithmic scale
// (4.0 to 5.3). Lines go from the largest letter to the smallest; each line shows the E
// three times, each time in another of the four directions, and the user answers with a
// direction. A line with three right answers is passed and the next one follows; a line
// with fewer ends the test, passed when two were right. Main thread.

#include <array>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/RandomSeed.h"

namespace engine {
class Node;
}

namespace Halvex {

class VisionTable : public engine::Component {
public:
    // Where the E opens: a direction d is the E turned by d × 90° about the screen normal,
    // opening to the right at 0°.
    enum Direction { right = 0, up = 1, left = 2, down = 3 };

    static constexpr int kLineCount = 14;
    static constexpr int kChecksPerLine = 3;

    engine::Ref<engine::Node> E;  // the letter; scaled and turned by the test

    int _index = -1;     // the last line passed; -1 when none
    int _angle = 0;      // current turn of the E in degrees: 0, 90, 180 or 270
    int tempIndex = 0;   // the line being tested
    int checkCount = 0;  // which of the line's three showings is current
    std::array<bool, kChecksPerLine> checkResult{};
    std::vector<int> dirs;  // a random order of the four directions
    // Letter height per line, in millimetres at 5 m; the E's local scale is a tenth of it.
    std::array<float, kLineCount> tables{72.72f, 57.76f, 45.88f, 36.45f, 28.95f, 23.0f, 18.27f,
                                         14.51f, 11.53f, 9.16f,  7.27f,  5.78f,  4.59f, 3.64f};
    // Acuity per line.
    std::array<float, kLineCount> a{4.0f, 4.1f, 4.2f, 4.3f, 4.4f, 4.5f, 4.6f,
                                    4.7f, 4.8f, 4.9f, 5.0f, 5.1f, 5.2f, 5.3f};

    // The source of the directions' orders; seeded from the system unless a caller (a
    // test) seeds it.
    std::mt19937 random{engine::RandomSeed::Next()};

    // Builds a chart under `parent`: the node "VisionTable" carrying this component, a
    // white board "Board" 0.3 m square and, just in front of it, the black letter "E",
    // 3 mm high at scale 1 (a 5 m chart's letter seen from 1.5 m at a tenth of its height
    // in millimetres), opening to +x. Usable as a template.
    static engine::Node* Build(engine::Node* parent);

    // Starts a new test: new order, first showing of line 0, nothing passed.
    void Initialized();
    // Records the answer `dir` for the current showing; true when that answer ended the
    // test, which then waits for Initialized(). The E must be set (asserted).
    bool OnCheck(int dir);
    // The acuity of the last line passed; 0 when none was.
    float GetResult() const;
    // The acuity of the line being tested (after an ended test, the line it ended on).
    float GetCurrentResult() const;

    // Scales the E for line `index`.
    void SetIndex(int index);
    // Turns the E to `angle` degrees about the screen normal and keeps it in _angle.
    void SetAngle(int angle);
    // The four directions in a random order.
    std::vector<int> MakeRandom();
    // Moves the test on after an answer; true when the test has ended.
    bool ChangeCheckTable();
};

}  // namespace Halvex
