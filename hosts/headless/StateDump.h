#pragma once
// StateDump: the app's state as the scenario language's `dump` prints it, one JSON
// object: frame, time, scene, visible texts, active panels, prefs, recent log lines and
// the phone's records.

#include <string>
#include <vector>

namespace hosts {

class AppHost;

struct VisibleText {
    std::string path;
    std::string text;
};

class StateDump {
public:
    // Every text the user can see now, in drawing order.
    static std::vector<VisibleText> Texts();
    // Paths of the active nodes whose name ends in "Panel" (the app's screens).
    static std::vector<std::string> ActivePanels();
    // One line of JSON.
    static std::string Json(const AppHost& host, std::size_t logLines = 20);
};

}  // namespace hosts
