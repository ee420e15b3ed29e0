/*
 * Builds the colour-vision panel and runs its test as a small state machine over two groups of
 * nodes, of which ShowGroups keeps one active. OnCheck starts a test, and each OnJudge scores one
 * answer and moves on until the last one brings the verdict. The position in the test is count,
 * which indexes both results and indexs; an entry of indexs is in turn a position in charts. init
 * resets all three together, so they always describe the same test.
 */
#include "app/tools/AchromatopsiaChart.h"

#include <cassert>

#include "app/shell/UiBuilder.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {

const std::array<std::string, AchromatopsiaChart::kPlatesPerTest + 1>
    AchromatopsiaChart::kVerdicts = {"。゜゜(´Ｏ`) ゜゜。\n请去医院检测，注意红绿灯！",
                                     "ε(┬┬﹏┬┬)3\n很大几率是色弱！",
                                     "๐·°(৹˃̵﹏˂̵৹)°·๐\n很大几率患色弱！",
                                     "╮(๑•́ ₃•̀๑)╭\n有可能患色弱！",
                                     "◔ ‸◔？疑似\n可能状态不好，要不再试一次？",
                                     "(ˊᵒ̴̶̷̤ ꇴ ᵒ̴̶̷̤ˋ)\n正常，妥妥的啦~"};

namespace {

using engine::Node;

// The numbers of the plates that scripts/make-vision-charts draws.
constexpr int kPlateNumbers[] = {12, 29, 74, 6, 45, 8, 3, 57};

const engine::Color kAccent{0.16f, 0.50f, 0.93f, 1};

// Both groups have the same rect and take their button from here, so the judge and check buttons
// lie on the same spot; only the one in the active group is there to press.
engine::Button* MakeAccentButton(Node* parent, const char* name, const char* label) {
    auto* button =
        MakeButton(MakeRect(parent, name, {0.5f, 0}, {0, 120}, {600, 140}), label, 44, kAccent);
    ButtonLabel(button)->setColor(engine::Color::white);
    return button;
}

}  // namespace

// --- Building ---

Node* AchromatopsiaChart::Build(Node* parent) {
    Node* root = MakeFill(parent, "AchromatopsiaPanel");
    // Wired while inactive, so that a build outside a scene build wakes a complete panel.
    root->SetActive(false);
    auto* panel = root->AddComponent<AchromatopsiaChart>();
    // One number gives both the picture and the right answer: 12 loads "Plate12" and is stored as
    // the value to type. A number without its sprite in the assets would leave a plate that cannot
    // be answered from the picture.
    for (int number : kPlateNumbers) {
        panel->charts.push_back(
            {engine::Resources::LoadSprite("UI/Achromatopsia/Plate" + engine::ToString(number)),
             number});
    }

    // Small enough to end above the instructions on a 16:10 screen, the shortest canvas.
    Node* plate = MakeRect(root, "Chart", {0.5f, 1}, {0, -260}, {640, 640});
    panel->chart = MakeImage(plate);
    panel->chart->setPreserveAspect(true);
    panel->chart->setRaycastTarget(false);

    Node* input = MakeRect(root, "InputGroup", {0.5f, 0}, {0, 200}, {1000, 600});
    Node* fieldNode = MakeRect(input, "InputField", {0.5f, 1}, {0, -60}, {600, 140});
    MakeImage(fieldNode, engine::Color{0.95f, 0.95f, 0.95f, 1});
    auto* field = fieldNode->AddComponent<engine::InputField>();
    engine::Text* typed = MakeText(MakeFill(fieldNode, "Text"), "", 56);
    engine::Text* hint =
        MakeText(MakeFill(fieldNode, "Placeholder"), "请输入图中的数字", 40, engine::Color::gray);
    field->setTextComponent(typed);
    field->setPlaceholder(hint);
    panel->inputField = field;
    panel->inputText = typed;
    // The lambda holds a plain pointer to the panel. The button sits below the node that carries
    // the panel.
    MakeAccentButton(input, "JudgeButton", "确定")->onClick.Add([panel] { panel->OnJudge(); });
    panel->inputGroup = input;

    Node* result = MakeRect(root, "ResultGroup", {0.5f, 0}, {0, 200}, {1000, 600});
    panel->resultText = MakeParagraph(
        MakeRect(result, "ResultText", {0.5f, 1}, {0, -20}, {960, 300}), kInstructions, 44);
    MakeAccentButton(result, "CheckButton", "开始测试")->onClick.Add([panel] { panel->OnCheck(); });
    panel->resultGroup = result;

    // Under an active parent this runs Awake, which asserts that the fields are wired, so new
    // wiring belongs above this line.
    root->SetActive(true);
    return root;
}

// --- Lifecycle ---

void AchromatopsiaChart::Awake() {
    assert(chart && inputGroup && resultGroup && inputField && inputText && resultText &&
           "AchromatopsiaChart is not wired");
    ShowGroups(false);
    inputField->setKeyboardType(engine::InputField::KeyboardType::NumberPad);
    init();
}

void AchromatopsiaChart::OnEnable() {
    // Replaces the verdict of an earlier showing, which would otherwise still stand here.
    resultText->setText(kInstructions);
    ShowGroups(false);
    init();
}

void AchromatopsiaChart::OnDisable() {
    ShowGroups(false);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

// --- The test ---

void AchromatopsiaChart::OnCheck() {
    ShowGroups(true);
    // Draws a fresh set in place of the one that OnEnable or the previous test left.
    init();
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void AchromatopsiaChart::OnJudge() {
    // After the last answer count stays at 5 until init runs, and 5 is past the end of both
    // results and indexs.
    assert(count < kPlatesPerTest && "an answer after the test");
    int answer = 0;
    // -999 matches none of the plates that Build adds, so unreadable text scores as wrong without
    // a branch of its own.
    if (!engine::TryParseInt(inputText->text(), answer)) answer = kNotANumber;
    // Two steps lead to the plate: with indexs starting 3, 0 and count at 0, the plate is
    // charts[3], whose number in Build's list is 6.
    results[count] = answer == charts[indexs[count]].value;
    ++count;
    // count has already moved on, so it now names the next plate, or equals 5 when the test is
    // over.
    if (count < kPlatesPerTest) {
        ShowPlate(indexs[count]);
        return;
    }
    int right = 0;
    // Each true adds 1, so right runs from 0 to 5 and fits the six verdicts: three right answers
    // pick kVerdicts[3].
    for (bool r : results) right += r;
    resultText->setText(kVerdicts[right]);
    ShowGroups(false);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void AchromatopsiaChart::init() {
    count = 0;
    results.fill(false);
    indexs = MakeRandom();
    ShowPlate(indexs[0]);
}

// Draws without putting back. From positions 0 to 7, k = 2 takes position 2 and closes the gap, so
// a second k = 2 takes position 3.
std::vector<int> AchromatopsiaChart::MakeRandom() {
    assert(charts.size() >= kPlatesPerTest && "a test needs five plates");
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(charts.size()); ++i) pool.push_back(i);
    std::vector<int> picked;
    for (int n = 0; n < kPlatesPerTest; ++n) {
        // Both bounds are inclusive, hence the size less one. The range shrinks with the pool; an
        // empty pool would give an upper bound of -1, below the lower one, which the distribution
        // does not allow.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(pool.size()) - 1);
        const int k = pick(random);
        picked.push_back(pool[k]);
        pool.erase(pool.begin() + k);
    }
    return picked;
}

// Takes a position in charts, neither the number on the plate nor the place in the test.
void AchromatopsiaChart::ShowPlate(int index) {
    chart->setSprite(charts[index].image);
}

void AchromatopsiaChart::ShowGroups(bool testing) {
    inputGroup->SetActive(testing);
    resultGroup->SetActive(!testing);
}

}  // namespace Halvex
