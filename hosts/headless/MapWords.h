#pragma once
// MapWords: what the user does on the simulated map screen, as the runner's scenario
// commands (and the random user) spell it:
//
//   map-point LAT LNG   tap a point (degrees north, degrees east) on the open map
//   map-clear           clear the map's points
//   map-close           leave the map screen; its points stay
//
// Main thread, between frames.

#include <string>
#include <string_view>
#include <vector>

namespace hosts {

class MapWords {
public:
    // True for the names above.
    static bool Handles(std::string_view name);
    // Runs one command with its arguments (the name excluded). False, with `error` set and
    // nothing changed, for a wrong argument count, a bad number, a point off the globe,
    // or a map screen that is not open.
    static bool Run(std::string_view name, const std::vector<std::string>& args,
                    std::string& error);
};

}  // namespace hosts
