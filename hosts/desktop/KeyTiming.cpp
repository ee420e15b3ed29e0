/*
 * Finds when a change to a settable key takes effect and words the answer for the panel. The
 * lookup walks one constant table from the top and stops at the first match, so the order of the
 * rows is part of the rule. The text functions only translate the value found.
 */
#include "hosts/desktop/KeyTiming.h"

namespace hosts::desktop {
namespace {

struct Rule {
    std::string_view key;  // a whole key, or a group ending in '.'
    KeyTiming timing;
};

// Whole keys first, then groups.
constexpr Rule kRules[] = {
    {"torch.lit", KeyTiming::AtOnce},
    {"torch.present", KeyTiming::NextRequest},
    {"screen.width", KeyTiming::NextLaunch},
    {"screen.height", KeyTiming::NextLaunch},
    {"network", KeyTiming::NextRequest},
    {"market.installed", KeyTiming::NextRequest},
    {"clock", KeyTiming::AtOnce},
    {"clock.", KeyTiming::AtOnce},
    {"app.", KeyTiming::NextRequest},
    {"ar.", KeyTiming::NextRequest},
    {"permission.", KeyTiming::NextRequest},
    {"location.", KeyTiming::NextRequest},
    {"tone.", KeyTiming::NextRequest},
    {"ads.", KeyTiming::NextRequest},
    {"sensor.", KeyTiming::AtOnce},
    {"wifi.", KeyTiming::AtOnce},
    {"tracking.", KeyTiming::AtOnce},
};

}  // namespace

std::optional<KeyTiming> TimingOf(std::string_view key) {
    for (const Rule& r : kRules) {
        // A table key ending in a dot is a prefix: "wifi.x" matches "wifi.", while "network"
        // matches only itself and "network.x" gives nullopt. A whole key that differs from its
        // group must stand above it, since the first match wins.
        if (r.key == key || (r.key.ends_with('.') && key.starts_with(r.key))) return r.timing;
    }
    return std::nullopt;
}

const char* TimingTag(KeyTiming timing) {
    switch (timing) {
        case KeyTiming::AtOnce:
            return "now";
        case KeyTiming::NextRequest:
            return "next ask";
        case KeyTiming::NextLaunch:
            return "next launch";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn about one left out.
    return "";
}

const char* TimingHelp(KeyTiming timing) {
    switch (timing) {
        case KeyTiming::AtOnce:
            return "takes effect at once: the app sees it in this frame";
        case KeyTiming::NextRequest:
            return "takes effect when the app next asks for it (a permission request, starting "
                   "the location service, loading an ad, checking the AR engine); what it was "
                   "told before stays";
        case KeyTiming::NextLaunch:
            return "takes effect at the next launch: Relaunch (at the top) restarts the app "
                   "with the current settings";
    }
    return "";
}

}  // namespace hosts::desktop
