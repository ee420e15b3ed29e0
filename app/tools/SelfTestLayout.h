#pragma once
// SelfTestLayout: the screen the timed self-tests share (the hearing sweep and the
// breathing timer): a large readout, a progress bar "BarBack/Bar", the start button
// "StartButton", the test's own button, and over the readout the result area
// "ResultPanel" with its "ResultText", which shows the instructions and then the outcome
// alone. Each panel's Build lays itself out with it and binds the buttons. Main thread.

#include "engine/core/Node.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Halvex {

struct SelfTestLook {
    const char* readoutName;  // the readout's node
    const char* readoutText;  // what it reads before the test
    engine::Color barColor;
    const char* startLabel;
    const char* actionName;  // the test's own button's node
    const char* actionLabel;
    const char* instructions;
    int instructionsFontSize;
    int largestResultFontSize;  // the result text fits itself between 20 and this
};

struct SelfTestParts {
    engine::Text* readout;
    engine::Image* bar;
    engine::Button* start;
    engine::Button* action;
    engine::Node* resultPanel;
    engine::Text* resultText;
};

// Lays the screen out under `root`, in this order, so that the result area lies on top.
SelfTestParts MakeSelfTestLayout(engine::Node* root, const SelfTestLook& look);

}  // namespace Halvex
