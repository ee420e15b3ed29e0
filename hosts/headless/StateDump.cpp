#include "hosts/headless/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "hosts/common/AppHost.h"
#include "platform/android/Records.h"

namespace hosts {

std::vector<VisibleText> StateDump::Texts() {
    std::vector<VisibleText> out;
    for (const auto& t : engine::EventSystem::VisibleTexts()) out.push_back({t.path, t.text});
    return out;
}

std::vector<std::string> StateDump::ActivePanels() {
    std::vector<std::string> out;
    auto visit = [&out](engine::Scene& scene) {
        std::vector<engine::Node*> stack;
        for (std::size_t i = scene.rootCount(); i > 0; --i) stack.push_back(scene.root(i - 1));
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            if (!n->activeInHierarchy()) continue;
            const std::string& name = n->name();
            if (name.size() >= 5 && name.compare(name.size() - 5, 5, "Panel") == 0) {
                out.push_back(n->Path());
            }
            for (std::size_t c = n->childCount(); c > 0; --c) stack.push_back(n->child(c - 1));
        }
    };
    engine::Engine& e = engine::Engine::Get();
    visit(e.keptScene());
    visit(e.activeScene());
    return out;
}

std::string StateDump::Json(const AppHost& host, std::size_t logLines) {
    nlohmann::json j;
    j["frame"] = engine::Time::frameCount();
    j["time"] = engine::Time::timeAsDouble();
    j["scene"] = engine::SceneManager::ActiveSceneName();
    j["paused"] = host.paused();
    j["texts"] = nlohmann::json::array();
    for (const auto& t : Texts()) j["texts"].push_back({{"node", t.path}, {"text", t.text}});
    j["panels"] = ActivePanels();
    j["prefs"] = nlohmann::json::parse(engine::PlayerPrefs::Snapshot());
    j["log"] = nlohmann::json::array();
    for (const auto& e : engine::Log::Recent(logLines)) {
        j["log"].push_back({{"level", engine::LogLevelName(e.level)}, {"text", e.text}});
    }
    j["records"] = platform::android::Records::Get().lines();
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hosts
