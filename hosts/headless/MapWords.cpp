/*
 * Turns map commands into calls on the one MapScreen. Run picks the command and checks its
 * arguments first, then that the screen is open, and touches the screen last, so a refused command
 * leaves the map as it was.
 */
#include "hosts/headless/MapWords.h"

#include "engine/text/Parse.h"
#include "platform/android/app/MapScreen.h"

namespace hosts {
namespace {

using platform::android::app::MapScreen;

bool Point(const std::vector<std::string>& args, std::string& error) {
    double lat = 0, lng = 0;
    // The count is tested first, and the short circuit keeps args[0] and args[1] from being read
    // out of a shorter list.
    if (args.size() != 2 || !engine::TryParseDouble(args[0], lat) ||
        !engine::TryParseDouble(args[1], lng)) {
        error = "map-point needs two numbers: LAT LNG (degrees)";
        return false;
    }
    MapScreen& screen = MapScreen::Get();
    if (!screen.isOpen()) {
        error = "map-point: the map screen is not open";
        return false;
    }
    // The range is judged by AddPoint, whose refusal is reported here as a coordinate out of
    // range.
    if (!screen.AddPoint(lat, lng)) {
        error = "map-point: LAT must lie in -90..90 and LNG in -180..180";
        return false;
    }
    return true;
}

bool NoArguments(std::string_view name, const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = std::string(name) + " takes no arguments";
    return false;
}

}  // namespace

bool MapWords::Handles(std::string_view name) {
    // A name added here needs its branch in Run too, or it ends in the unknown command error.
    return name == "map-point" || name == "map-clear" || name == "map-close";
}

bool MapWords::Run(std::string_view name, const std::vector<std::string>& args,
                   std::string& error) {
    if (name == "map-point") return Point(args, error);
    if (name == "map-clear" || name == "map-close") {
        if (!NoArguments(name, args, error)) return false;
        if (!MapScreen::Get().isOpen()) {
            error = std::string(name) + ": the map screen is not open";
            return false;
        }
        if (name == "map-clear") {
            MapScreen::Get().Clear();
        } else {
            MapScreen::Get().Close();
        }
        return true;
    }
    error = "unknown map command '" + std::string(name) + "'";
    return false;
}

}  // namespace hosts
