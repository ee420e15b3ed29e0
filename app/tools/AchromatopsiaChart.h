#pragma once
// AchromatopsiaChart: the colour-vision tool. A test shows five colour plates, picked at
// random from `charts` and all different, asks for the number hidden in each and then
// gives a verdict from the number of right answers. Outside a test the panel shows the
// instructions or the last verdict; while a test runs, a bottom banner ad is shown if one
// is available. Main thread.

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/RandomSeed.h"
#include "engine/resources/Sprite.h"

namespace engine {
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class AchromatopsiaChart : public engine::Component {
public:
    // One plate: its picture and the number hidden in it.
    struct Chart {
        std::shared_ptr<engine::Sprite> image;
        int value = 0;
    };

    static constexpr int kPlatesPerTest = 5;
    // What an answer that is no 32-bit integer counts as.
    static constexpr int kNotANumber = -999;
    static constexpr const char* kInstructions =
        "测试时，每张图片测试时间不要\n超过10秒，最好控制在3秒内。";
    // The verdict for 0 … 5 right answers.
    static const std::array<std::string, kPlatesPerTest + 1> kVerdicts;

    engine::Ref<engine::Image> chart;       // shows the current plate
    engine::Ref<engine::Node> inputGroup;   // answer entry, shown during a test
    engine::Ref<engine::Node> resultGroup;  // instructions and verdict, outside a test
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> inputText;  // the text typed into the answer field
    engine::Ref<engine::Text> resultText;
    std::vector<Chart> charts;  // all plates, at least five (asserted)
    int count = 0;              // answers given in this test
    std::array<bool, kPlatesPerTest> results{};
    std::vector<int> indexs;  // this test's plates, as positions in charts

    // The source of the plates' order; seeded from the system unless a caller (a test)
    // seeds it.
    std::mt19937 random{engine::RandomSeed::Next()};

    // Builds the colour-vision panel node "AchromatopsiaPanel" under `parent`, carrying
    // this component with the plates "UI/Achromatopsia/Plate<N>" of the assets: the plate
    // image "Chart"; the group "InputGroup" with the answer field "InputField" (its text
    // in "InputField/Text") and the button "JudgeButton" bound to OnJudge; the group
    // "ResultGroup" with "ResultText" and the button "CheckButton" bound to OnCheck.
    // The panel is active; a caller that wants it hidden hides it within the same build.
    static engine::Node* Build(engine::Node* parent);

    // First time active: instructions group shown, number-pad keyboard, a first set of
    // plates.
    void Awake() override;
    // Each showing: the instructions, the instructions group, a new set of plates.
    void OnEnable() override;
    // Each hiding: the instructions group; the banner is hidden if available.
    void OnDisable() override;

    // Starts a test: the answer group, a new set of plates, the banner at the bottom if
    // available.
    void OnCheck();
    // Takes the typed answer for the current plate. Text that is no signed 32-bit decimal
    // integer (white space around it and a leading sign allowed) is simply wrong. The
    // fifth answer writes the verdict, shows it and hides the banner if available; before
    // it the next plate is shown and the field keeps its text. Only during a test
    // (asserted).
    void OnJudge();

    // Starts a new set: no answers, five new distinct plates, the first one shown.
    void init();
    // Five distinct positions in charts, in a random order.
    std::vector<int> MakeRandom();

private:
    void ShowPlate(int index);
    void ShowGroups(bool testing);
};

}  // namespace Halvex
