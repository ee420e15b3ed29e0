// The start screen "Start": the two mode buttons, the loading and AR-not-available hints,
// and over them the consent overlay with its two description pages, which can open the
// full page in the in-app web view.

#include "app/shell/LoadScene.h"
#include "app/shell/PrivacyPanel.h"
#include "app/shell/UiBuilder.h"
#include "app/shell/WebView.h"
#include "app/shell/WebViewPanel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

using namespace Halvex;

using engine::Color;
using engine::Node;

namespace {

const Color kBackground{0.96f, 0.97f, 0.98f, 1};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};
const Color kGrey{0.45f, 0.45f, 0.45f, 1};
const Color kDim{0, 0, 0, 0.6f};

// Adjacent literals join into one string without a break, so this text runs on as a single
// paragraph.
constexpr const char* kConsentText =
    "感谢您使用 Halvex！我们依据相关法律法规制定了《隐私政策》和《用户协议》，"
    "请您在使用前仔细阅读并充分理解。点击“同意”即表示您已阅读并同意全部内容，"
    "我们将尽全力保护您的个人信息安全。";
// Here each numbered point but the last ends in a line break, so that the points stand on lines of
// their own.
constexpr const char* kPrivacySummary =
    "1. 摄像头仅用于AR测量时显示画面和识别平面，画面不会被保存或上传。\n"
    "2. 位置信息仅用于GPS面积测量和太阳位置计算，只在设备上使用。\n"
    "3. 第三方广告服务可能收集设备型号、系统版本和网络类型，用于展示广告。\n"
    "4. 您的测量结果和设置只保存在本设备上。";
constexpr const char* kUserAgreeSummary =
    "1. 本应用提供AR测量和多种实用小工具。\n"
    "2. 测量结果受设备和环境影响，仅供参考，不可作为专业测量或医疗诊断的依据。\n"
    "3. 请合法使用本应用，不得用于损害他人合法权益的活动。\n"
    "4. 因网络、设备故障或不可抗力导致的服务中断，我们将尽力恢复。";

// A description page with its title, summary, a link to the full page and a back button.
Node* MakeDescPage(Node* overlay, Node* canvas, Halvex::PrivacyPanel* privacy,
                   const std::string& name, const std::string& prefix, const std::string& title,
                   const char* summary) {
    Node* page = MakeFill(overlay, name);
    MakeImage(page, Color::white);
    MakeText(MakeRect(page, "Title", {0.5f, 1}, {0, -120}, {900, 100}), title, 56);
    MakeParagraph(MakeRect(page, "Body", {0.5f, 1}, {0, -260}, {920, 1000}), summary, 40);
    // The prefix keeps the names apart on the two pages: "Privacy" gives PrivacyFullTextButton and
    // PrivacyBackButton, "UserAgree" gives UserAgreeFullTextButton and UserAgreeBackButton.
    // Scripts that tap by name depend on this.
    auto* full =
        MakeButton(MakeRect(page, prefix + "FullTextButton", {0.5f, 0}, {0, 420}, {700, 130}),
                   "查看完整内容", 44);
    // The full page goes under the canvas, not under this page, so it is added after the whole
    // consent overlay and does not depend on the description page staying shown. Each tap asks for
    // a new instance.
    full->onClick.Add([canvas] { engine::Instantiate(WebViewPanelTemplate, canvas); });
    auto* back = MakeButton(MakeRect(page, prefix + "BackButton", {0.5f, 0}, {0, 240}, {700, 130}),
                            "返回", 44, kAccent);
    ButtonLabel(back)->setColor(Color::white);
    // The handler passes its own page, which lets both description pages share one OnBackDesc.
    back->onClick.Add([privacy, page] { privacy->OnBackDesc(page); });
    return page;
}

void BuildPrivacyOverlay(Node* canvas) {
    Node* overlay = MakeFill(canvas, "PrivacyPanel");
    MakeImage(overlay, kDim);
    // Made before the dialog and pages because their handlers capture it; the two page references
    // are filled in at the end.
    auto* privacy = overlay->AddComponent<Halvex::PrivacyPanel>();

    Node* dialog = MakeRect(overlay, "Dialog", {0.5f, 0.5f}, {0, 0}, {940, 1200});
    MakeImage(dialog, Color::white);
    MakeText(MakeRect(dialog, "Title", {0.5f, 1}, {0, -60}, {860, 100}), "用户协议与隐私政策", 54);
    MakeParagraph(MakeRect(dialog, "Message", {0.5f, 1}, {0, -200}, {840, 500}), kConsentText, 40);

    // The two links share a row: 400 wide and centred at -210 and 210, they span -410 to -10 and
    // 10 to 410, which leaves a gap of 20 and stays inside the dialog's half width of 470.
    auto* policy =
        MakeButton(MakeRect(dialog, "PrivacyPolicyButton", {0.5f, 0}, {-210, 430}, {400, 110}),
                   "《隐私政策》", 40);
    policy->onClick.Add([privacy] { privacy->OnShowPrivacyPolicyButton(); });
    auto* agreement = MakeButton(
        MakeRect(dialog, "UserAgreeButton", {0.5f, 0}, {210, 430}, {400, 110}), "《用户协议》", 40);
    agreement->onClick.Add([privacy] { privacy->OnShowUserAgreeButton(); });

    // The lower buttons are placed from the dialog's bottom edge: refusal takes 50 to 160, consent
    // 200 to 330, and the links start at 430. A taller button needs the ones above it moved up.
    auto* agree = MakeButton(MakeRect(dialog, "AgreeButton", {0.5f, 0}, {0, 200}, {760, 130}),
                             "同意", 48, kAccent);
    ButtonLabel(agree)->setColor(Color::white);
    agree->onClick.Add([privacy] { privacy->OnAgreeButton(); });
    auto* disagree = MakeButton(MakeRect(dialog, "DisagreeButton", {0.5f, 0}, {0, 50}, {760, 110}),
                                "不同意", 40);
    disagree->onClick.Add([privacy] { privacy->OnDisagreeButton(); });

    // Both pages are children of the overlay, made after the dialog so that they cover it. This
    // function leaves them active, as it does the overlay itself.
    privacy->privacyDescPanel = MakeDescPage(overlay, canvas, privacy, "PrivacyDescPanel",
                                             "Privacy", "隐私政策", kPrivacySummary);
    privacy->userAgreeDescPanel = MakeDescPage(overlay, canvas, privacy, "UserAgreeDescPanel",
                                               "UserAgree", "用户协议", kUserAgreeSummary);
}

}  // namespace

// Builds one complete page and returns its root, which makes the function usable as a template for
// Instantiate. The close handler reaches the component of this instance, so pages do not share
// state.
Node* WebViewPanelTemplate(Node* parent) {
    Node* panel = MakeFill(parent, "WebViewPanel");
    MakeImage(panel, Color::white);
    auto* component = panel->AddComponent<Halvex::WebViewPanel>();

    Node* bar = MakeRect(panel, "TitleBar", {0.5f, 1}, {0, 0}, {1080, 160});
    MakeImage(bar, kAccent);
    MakeText(MakeRect(bar, "Title", {0.5f, 0.5f}, {0, 0}, {700, 100}), "隐私政策与用户协议", 48,
             Color::white);
    auto* close = MakeButton(MakeRect(bar, "WebCloseButton", {1, 0.5f}, {-30, 0}, {180, 100}),
                             "关闭", 40, kAccent);
    ButtonLabel(close)->setColor(Color::white);
    close->onClick.Add([component] { component->OnClose(); });

    Node* view = MakeFill(panel, "WebView");
    // The view is inset by 40 on each side; at the top the 200 is the title bar's 160 plus the
    // same margin. A change of the bar's height must be carried over here.
    view->setOffsetMin({40, 40});
    view->setOffsetMax({-40, -200});
    auto* web = view->AddComponent<Halvex::WebView>();
    // The paragraph sits on the view's own node and starts empty; the component gets it as the
    // place for the page's text.
    web->page = MakeParagraph(view, "", 34);
    return panel;
}

void BuildStartScene(engine::Scene&) {
    Node* canvas = MakeCanvas("Canvas");
    Node* screen = MakeFill(canvas, "StartPanel");
    MakeImage(screen, kBackground);
    auto* start = screen->AddComponent<Halvex::LoadScene>();
    MakeText(MakeRect(screen, "Title", {0.5f, 1}, {0, -360}, {900, 200}), "Halvex", 120);
    MakeText(MakeRect(screen, "Subtitle", {0.5f, 1}, {0, -560}, {900, 80}), "AR测量 · 实用工具箱",
             48, kGrey);

    // The group is 420 high and holds two buttons of 160, one at its top edge and one at its
    // bottom, which leaves 100 between them.
    Node* buttons = MakeRect(screen, "Buttons", {0.5f, 0.5f}, {0, -200}, {800, 420});
    auto* ar = MakeButton(MakeRect(buttons, "ARButton", {0.5f, 1}, {0, 0}, {800, 160}),
                          "AR测量模式", 52, kAccent);
    ButtonLabel(ar)->setColor(Color::white);
    ar->onClick.Add([start] { start->OnARMode(); });
    auto* normal = MakeButton(MakeRect(buttons, "NormalButton", {0.5f, 0}, {0, 0}, {800, 160}),
                              "普通测量模式", 52);
    normal->onClick.Add([start] { start->OnNormalMode(); });

    // Centred on the same point as the button group, so the two overlap if both are shown. The
    // other hint is placed from the bottom edge, clear of them.
    Node* loadHint = MakeRect(screen, "LoadHint", {0.5f, 0.5f}, {0, -200}, {900, 100});
    MakeText(loadHint, "正在加载，请稍候…", 44, kGrey);
    Node* modeHint = MakeRect(screen, "ModeHint", {0.5f, 0}, {0, 360}, {960, 140});
    MakeText(modeHint, "您的设备不支持华为AR功能，请使用普通测量模式。", 40,
             Color{0.85f, 0.25f, 0.2f, 1});
    // The component needs these three references to switch between choice, loading and hint; this
    // builder leaves all three nodes active.
    start->buttons = buttons;
    start->loadHint = loadHint;
    start->modeHint = modeHint;

    // Built last, as a later child of the canvas than the start screen, so that it lies over the
    // mode buttons.
    BuildPrivacyOverlay(canvas);
}

}  // namespace scenes
