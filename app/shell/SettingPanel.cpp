/*
 * Mirrors seven stored hint flags in one switch. The switch shows on only if none of the flags is
 * 0, and flipping it overwrites all seven alike, so a mixed state does not survive. Awake and
 * OnToggleHint walk the same key list, which keeps reading and writing in step.
 */
#include "app/shell/SettingPanel.h"

#include <array>
#include <string>

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

namespace Halvex {

using engine::PlayerPrefs;

namespace {

std::array<const std::string*, 7> MeasureHintKeys() {
    return {&Global::lengthHintKey, &Global::heigthHintKey, &Global::areaHintKey,
            &Global::circleHintKey, &Global::volumeHintKey, &Global::visualHintKey,
            &Global::gpsHintKey};
}

}  // namespace

void SettingPanel::Awake() {
    bool allShown = true;
    for (const std::string* key : MeasureHintKeys()) {
        // A key that was never stored reads as 1, so it counts as still shown.
        if (PlayerPrefs::GetInt(*key, 1) == 0) allShown = false;
    }
    // Without notifying: merely showing the switch must not rewrite the seven hints.
    showHintToggle->SetIsOnWithoutNotify(allShown);
}

void SettingPanel::OnToggleHint() {
    const int value = showHintToggle->isOn() ? 1 : 0;
    for (const std::string* key : MeasureHintKeys()) PlayerPrefs::SetInt(*key, value);
}

void SettingPanel::OnClose() {
    node()->SetActive(false);
}

}  // namespace Halvex
