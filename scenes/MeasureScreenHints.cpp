// The hint overlay: the first-use cards of the measuring tools, the vision test and GPS
// area, the error card, the pointer at the tool menu and the five button hints of the
// tutorial. The cards grow in from nothing; the pointer and the button hints let taps
// through to the buttons they point at.

#include <string>

#include "app/measure/HintPanel.h"
#include "app/shell/UiBuilder.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/MeasureScreen.h"

namespace scenes {

using namespace Halvex;

using engine::Color;
using engine::Node;
using engine::Vector2;
using engine::Vector3;
using Halvex::HintPanel;

namespace {

const Color kMask{0, 0, 0, 0.6f};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};
const Color kBubble{0.10f, 0.10f, 0.10f, 0.85f};

struct Card {
    const char* name;  // node name; its OK button is "<name>OkButton"
    const char* title;
    const char* body;
};

constexpr Card kLength{"LengthHint", "如何测量长度",
                       "将准心或者手机测量角对准起点，点击添加按钮开始测量；移到终点再次点击，"
                       "可以连续测量多段长度，点击完成按钮结束测量。"};
constexpr Card kHeight{"HeightHint", "如何测量高度",
                       "将准心对准物体底部，点击添加按钮，然后点击或者长按升高、降低按钮，"
                       "让测量点到达物体顶部，点击完成按钮结束测量。"};
constexpr Card kArea{"AreaHint", "如何测量面积",
                     "按顺时针或者逆时针顺序依次对准物体的各个顶点并点击添加按钮，"
                     "添加三个以上的点后点击完成按钮，得到面积。"};
constexpr Card kCircle{"CircleHint", "如何测量圆",
                       "沿着圆形物体的边缘依次添加三个以上的测量点，点击完成按钮，得到圆的半径。"};
constexpr Card kVolume{"VolumeHint", "如何测量体积",
                       "先用手机测量角依次点出物体底面的各个顶点，点击完成按钮得到底面积；"
                       "再把手机测量角移到物体顶部（底部），点击完成按钮得到体积。"};
constexpr Card kVisual{"VisualHint", "如何进行视力检测",
                       "请在光线充足的环境下，将手机放在眼前约一臂远处，遮住一只眼睛，"
                       "按照视标开口的方向作答。"};
constexpr Card kGps{"GpsHint", "如何测量GPS面积",
                    "打开地图后，沿着要测量的区域边界依次在地图上点击添加位置点，"
                    "即可得到路径长度和围成的面积。"};
constexpr Card kError{
    "ErrorHint", "未找到测量点",
    "准心没有对准已识别的平面。请缓慢移动手机，将准心对准已识别的平面后再点击添加按钮。"};
constexpr Card kCornerError{
    "CornerErrorHint", "未找到测量点",
    "没有AR跟踪，无法确定手机测量角的位置。请返回开始界面，进入AR模式后再用手机测量角测量。"};

// A card in the middle of the screen with its title, text and OK button.
template <class Handler>
Node* MakeCard(Node* panel, const Card& card, Handler onOk) {
    Node* node = MakeRect(panel, card.name, {0.5f, 0.5f}, {0, 0}, {900, 760});
    MakeImage(node, Color::white);
    MakeText(MakeRect(node, "Title", {0.5f, 1}, {0, -50}, {800, 90}), card.title, 52);
    MakeParagraph(MakeRect(node, "Body", {0.5f, 1}, {0, -180}, {780, 360}), card.body, 40);
    auto* ok = MakeButton(
        MakeRect(node, std::string(card.name) + "OkButton", {0.5f, 0}, {0, 50}, {600, 120}),
        "知道了", 44, kAccent);
    ButtonLabel(ok)->setColor(Color::white);
    ok->onClick.Add(std::move(onOk));
    return node;
}

// A tool card, grown in by Show.
Node* MakeToolCard(Node* panel, const Card& card, HintPanel* hints) {
    Node* node = MakeCard(panel, card, [hints] { hints->OnOK(); });
    node->setLocalScale(Vector3::zero);
    return node;
}

// A dark bubble with a text that lets taps through, its pivot at `pivot`.
Node* MakeBubble(Node* panel, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position,
                 Vector2 size, const char* text) {
    Node* node = MakeRect(panel, name, anchor, position, size);
    node->rectData().pivot = pivot;
    MakeImage(node, kBubble)->setRaycastTarget(false);
    Node* label = MakeFill(node, "Text");
    label->setOffsetMin({20, 10});
    label->setOffsetMax({-20, -10});
    MakeParagraph(label, text, 34, 1.2f, Color::white)
        ->setAlignment(engine::TextAnchor::MiddleLeft);
    return node;
}

// Beside the method selector, the add, end, raise and lower buttons (MeasureScreen.cpp
// places those); the add and end texts come from the hint panel.
void MakeButtonHints(Node* panel, HintPanel* hints) {
    hints->measureBtnHint = MakeBubble(panel, "MeasureBtnHint", {1, 0}, {1, 0}, {-40, 600},
                                       {640, 110}, "点击这里切换准心或者手机测量角");
    hints->addBtnHint =
        MakeBubble(panel, "AddBtnHint", {1, 0}, {1, 0.5f}, {-392, 466}, {640, 200}, "");
    hints->okBtnHint =
        MakeBubble(panel, "OkBtnHint", {1, 0}, {1, 0.5f}, {-392, 175}, {640, 200}, "");
    hints->incBtnHint = MakeBubble(panel, "IncBtnHint", {0, 0}, {0, 0.5f}, {230, 466}, {600, 130},
                                   "点击或者长按，升高测量点");
    hints->decBtnHint = MakeBubble(panel, "DecBtnHint", {0, 0}, {0, 0.5f}, {230, 175}, {600, 130},
                                   "点击或者长按，降低测量点");
}

}  // namespace

HintPanel* BuildHintPanel(Node* parent) {
    Node* panel = MakeFill(parent, "HintPanel");
    // The mask: the panel's own image, which takes every tap while a hint is up.
    MakeImage(panel, kMask);
    auto* hints = panel->AddComponent<HintPanel>();

    hints->lengthHint = MakeToolCard(panel, kLength, hints);
    hints->heightHint = MakeToolCard(panel, kHeight, hints);
    hints->areaHint = MakeToolCard(panel, kArea, hints);
    hints->circleHint = MakeToolCard(panel, kCircle, hints);
    hints->volumeHint = MakeToolCard(panel, kVolume, hints);
    hints->visualHint = MakeToolCard(panel, kVisual, hints);
    hints->gpsHint = MakeToolCard(panel, kGps, hints);
    hints->errorHint = MakeCard(panel, kError, [hints] { hints->ErrorHintOk(); });
    hints->cornerErrorHint = MakeCard(panel, kCornerError, [hints] { hints->ErrorHintOk(); });
    // Beside the tool-menu button, below the back button.
    hints->toolsHint = MakeBubble(panel, "ToolsHint", {0, 1}, {0, 0.5f}, {210, -350}, {560, 110},
                                  "点击这里切换更多测量工具");
    MakeButtonHints(panel, hints);
    return hints;
}

}  // namespace scenes
