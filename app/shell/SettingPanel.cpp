#include "app/shell/SettingPanel.h"

#include <array>
#include <string>
#include <string_view>

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

namespace Halvex {

using engine::PlayerPrefs;

namespace {

std::array<std::string_view, 7> MeasureHintKeys() {
    return {Global::lengthHintKey, Global::heigthHintKey, Global::areaHintKey,
            Global::circleHintKey, Global::volumeHintKey, Global::visualHintKey,
            Global::gpsHintKey};
}

}  // namespace

void SettingPanel::Awake() {
    bool allShown = true;
    for (std::string_view key : MeasureHintKeys()) {
        if (PlayerPrefs::GetInt(key, 1) == 0) allShown = false;
    }
    // Without notifying: merely showing the switch must not rewrite the seven hints.
    showHintToggle->SetIsOnWithoutNotify(allShown);
}

void SettingPanel::OnToggleHint() {
    const int value = showHintToggle->isOn() ? 1 : 0;
    // One change, so the seven never disagree on disk, whenever the app is killed.
    PlayerPrefs::SetInts(MeasureHintKeys(), value);
}

void SettingPanel::OnClose() {
    node()->SetActive(false);
}

}  // namespace Halvex
