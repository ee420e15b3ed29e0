/*
 * Collects the state of the running app from the engine, the host and the simulated phone. Texts
 * and ActivePanels give the parts that concern the screen, and Json puts them together with the
 * nodes, preferences, web view, log and records. The node walks go through the kept scene first
 * and the active scene after it, both by way of EachNode.
 */
#include "hosts/headless/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hosts/common/AppHost.h"
#include "platform/android/Records.h"
#include "platform/android/framework/WebViewScreen.h"

namespace hosts {
namespace {

// Below this alpha a picture lets the text under it show through.
constexpr float kOpaqueAlpha = 0.5f;

// Walks depth first, a parent before its children. Roots and children are pushed last to first so
// that they come off the stack in their own order. When `visit` returns false the node's children
// are skipped. The stack holds bare pointers, so `visit` must not destroy nodes.
template <typename Visit>
void EachNode(engine::Scene& scene, Visit visit) {
    std::vector<engine::Node*> stack;
    for (std::size_t i = scene.rootCount(); i > 0; --i) stack.push_back(scene.root(i - 1));
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (!visit(n)) continue;
        for (std::size_t c = n->childCount(); c > 0; --c) stack.push_back(n->child(c - 1));
    }
}

nlohmann::ordered_json NodeState(engine::Node* n) {
    nlohmann::ordered_json j;
    j["node"] = n->Path();
    j["active"] = n->activeInHierarchy();
    // A node without a rect has no "rect" key, and only a node with a Toggle has "on".
    if (n->hasRect()) {
        const engine::Rect r = n->WorldRect();
        j["rect"] = {r.x, r.y, r.width, r.height};
    }
    const engine::Vector3 s = n->localScale();
    j["scale"] = {s.x, s.y, s.z};
    if (auto* toggle = n->GetComponent<engine::Toggle>()) j["on"] = toggle->isOn();
    return j;
}

// The phone's web view: whether a page is up, which, how far it is scrolled and how tall it
// is laid out, so a replay that scrolled differently does not compare equal.
nlohmann::ordered_json WebViewState() {
    const platform::android::WebViewState view = platform::android::WebViewScreen::Get().state();
    nlohmann::ordered_json j;
    j["shown"] = view.shown;
    j["url"] = view.url;
    j["scroll"] = view.scroll;
    j["contentHeight"] = view.contentHeight;
    return j;
}

}  // namespace

// Puts the graphics of all canvases in one list, so that a higher index means drawn later, across
// canvases too. With five graphics, a text at index 2 is tested against 3 and 4.
std::vector<VisibleText> StateDump::Texts() {
    std::vector<engine::Graphic*> drawn;
    for (engine::Canvas* c : engine::Canvas::DrawOrder()) {
        for (engine::Graphic* g : c->Graphics()) drawn.push_back(g);
    }
    std::vector<VisibleText> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        auto* text = dynamic_cast<engine::Text*>(drawn[i]);
        if (!text) continue;
        const engine::Vector2 centre = text->node()->WorldRect().center();
        bool covered = false;
        for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j) {
            auto* image = dynamic_cast<engine::Image*>(drawn[j]);
            // Only the text's centre is tested: a picture over one edge does not count. Alpha 0.5
            // covers, 0.49 does not.
            covered = image && image->drawColor().a >= kOpaqueAlpha && image->Raycast(centre);
        }
        out.push_back({text->node()->Path(), text->text(), covered});
    }
    return out;
}

std::vector<std::string> StateDump::ActivePanels() {
    std::vector<std::string> out;
    auto visit = [&out](engine::Node* n) {
        // Whatever hangs below an inactive node is inactive in the hierarchy too, so the whole
        // branch can be skipped.
        if (!n->activeInHierarchy()) return false;
        const std::string& name = n->name();
        // The size test comes first because size() - 5 would wrap around for a shorter name and
        // make compare throw.
        if (name.size() >= 5 && name.compare(name.size() - 5, 5, "Panel") == 0)
            out.push_back(n->Path());
        return true;
    };
    engine::Engine& e = engine::Engine::Get();
    EachNode(e.keptScene(), visit);
    EachNode(e.activeScene(), visit);
    return out;
}

std::string StateDump::Json(const AppHost& host, std::size_t logLines) {
    // The ordered type keeps keys as they are inserted, so the order of the statements below is
    // the order in the output.
    nlohmann::ordered_json j;
    j["frame"] = engine::Time::frameCount();
    j["time"] = engine::Time::timeAsDouble();
    j["scene"] = engine::SceneManager::ActiveSceneName();
    j["paused"] = host.paused();
    // Set to an array up front, so that a screen without texts prints [] and not null.
    j["texts"] = nlohmann::ordered_json::array();
    for (const auto& t : Texts()) {
        nlohmann::ordered_json text = {{"node", t.path}, {"text", t.text}};
        if (t.covered) text["covered"] = true;
        j["texts"].push_back(std::move(text));
    }
    j["panels"] = ActivePanels();
    j["nodes"] = nlohmann::ordered_json::array();
    auto visit = [&j](engine::Node* n) {
        j["nodes"].push_back(NodeState(n));
        return true;
    };
    engine::Engine& e = engine::Engine::Get();
    EachNode(e.keptScene(), visit);
    EachNode(e.activeScene(), visit);
    // The snapshot and the device state arrive as JSON text; parsing them nests them as values
    // instead of one quoted string.
    j["prefs"] = nlohmann::ordered_json::parse(engine::PlayerPrefs::Snapshot());
    j["device"] = nlohmann::ordered_json::parse(host.DeviceJson());
    j["webview"] = WebViewState();
    j["log"] = nlohmann::ordered_json::array();
    for (const auto& e : engine::Log::Recent(logLines)) {
        j["log"].push_back({{"level", engine::LogLevelName(e.level)}, {"text", e.text}});
    }
    j["records"] = platform::android::Records::Get().lines();
    // An indent of -1 keeps everything on one line. Invalid UTF-8 in a text or log line becomes
    // the replacement character, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hosts
