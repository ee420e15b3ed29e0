/*
 * Awake displays a stored message, and OnOK moves on without AR.
 */
#include "app/shell/QuitPanel.h"

#include "app/shell/Global.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace Halvex {

void QuitPanel::Awake() {
    infoLabel->setText(engine::PlayerPrefs::GetString(kSystemMessageKey, kNoMessage));
}

void QuitPanel::OnOK() {
    // Cleared before the load starts, so the flag already matches the scene being opened.
    Global::bARMode = false;
    engine::SceneManager::LoadSceneAsync("Normal");
}

}  // namespace Halvex
