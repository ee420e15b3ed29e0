#include "app/tools/SelfTestLayout.h"

#include "app/shell/UiBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Node;

namespace {

// The screen's tool and torch buttons stand at both sides of the top row, 190 units in from
// each edge of the 1080-wide canvas; the stack stays between them so they cover none of it.
constexpr float kWidth = 660;

}  // namespace

SelfTestParts MakeSelfTestLayout(Node* root, const SelfTestLook& look) {
    SelfTestParts parts{};
    parts.readout = MakeText(MakeRect(root, look.readoutName, {0.5f, 1}, {0, -380}, {kWidth, 120}),
                             look.readoutText, 80);
    parts.bar =
        MakeFillBar(MakeRect(root, "BarBack", {0.5f, 1}, {0, -520}, {kWidth, 40}), look.barColor);
    parts.start = MakeButton(MakeRect(root, "StartButton", {0.5f, 1}, {0, -640}, {600, 140}),
                             look.startLabel, 44);
    parts.action = MakeButton(MakeRect(root, look.actionName, {0.5f, 1}, {0, -820}, {600, 140}),
                              look.actionLabel, 44);

    Node* result = MakeRect(root, "ResultPanel", {0.5f, 1}, {0, -260}, {kWidth, 360});
    MakeImage(result, {0, 0, 0, 0.75f});
    parts.resultText = MakeParagraph(MakeFill(result, "ResultText"), look.instructions,
                                     look.instructionsFontSize, 1.2f, engine::Color::white);
    parts.resultText->setBestFitMinSize(20);
    parts.resultText->setBestFitMaxSize(look.largestResultFontSize);
    parts.resultPanel = result;
    return parts;
}

}  // namespace Halvex
