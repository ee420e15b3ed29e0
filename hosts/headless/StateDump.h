#pragma once
// StateDump: the app's state as the scenario language's `dump` prints it, one JSON
// object: frame, time, scene, visible texts, active panels, every node with its state,
// prefs, the phone's keys, the web view's page and scroll, recent log lines and the phone's
// records.

#include <string>
#include <vector>

namespace hosts {

class AppHost;

struct VisibleText {
    std::string path;
    std::string text;
    bool covered = false;  // an opaque, touchable picture drawn later lies over its centre
};

class StateDump {
public:
    // Every text drawn now, in drawing order, each marked when something covers it.
    static std::vector<VisibleText> Texts();
    // Paths of the active nodes whose name ends in "Panel" (the app's screens).
    static std::vector<std::string> ActivePanels();
    // One line of JSON.
    static std::string Json(const AppHost& host, std::size_t logLines = 20);
};

}  // namespace hosts
