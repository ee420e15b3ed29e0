#pragma once
// KeyTiming: when a change of one of the phone's keys reaches the app, as the side panel
// tells the user beside each control: at once (whatever reads the key sees it this
// frame), when the app next asks (the next permission request, location start, ad load,
// AR check), or only at the next launch (what the app reads while it starts).

#include <optional>
#include <string_view>

namespace hosts::desktop {

enum class KeyTiming { AtOnce, NextRequest, NextLaunch };

// The timing of a settable key; nullopt for a key this table does not know.
std::optional<KeyTiming> TimingOf(std::string_view key);
// The panel's short tag ("now", "next ask", "next launch") and its longer explanation.
const char* TimingTag(KeyTiming timing);
const char* TimingHelp(KeyTiming timing);

}  // namespace hosts::desktop
