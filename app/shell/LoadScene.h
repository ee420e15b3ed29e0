#pragma once
// LoadScene: the start screen of the scene "Start". It keeps the display awake, shows the
// bottom banner, checks whether the Huawei AR Engine can run (which decides between "Main"
// with Global::bARMode true and "Normal" with it false) and loads the chosen scene
// asynchronously behind its loading hint, holding activation until its counter has climbed
// to 100, one step a frame. Main thread only.
//
// States: choosing (buttons shown), AR-not-available hint (either button still works),
// loading (buttons hidden, loading hint shown; no way back), switched.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Halvex {

class LoadScene : public engine::Component {
public:
    // The scene a load opens: "Main" or "Normal".
    std::string sceneName;
    // Set in the scene.
    engine::Ref<engine::Node> buttons;
    engine::Ref<engine::Node> loadHint;
    engine::Ref<engine::Node> modeHint;
    // Loading counter in percent, 0 to 100, and the value it climbs to.
    int currentProgress = 0;
    int targetProgress = 0;

    // Called by the engine each time "Start" is built: the choosing state, with a fresh
    // availability check.
    void Awake() override;

    // Bound to the AR-mode button: without AR on this phone shows modeHint and loads
    // nothing; else loads sceneName.
    void OnARMode();
    // Bound to the normal-mode button: loads "Normal" without AR.
    void OnNormalMode();

private:
    engine::Routine LoadingScene();
    engine::Routine UpdateProgress();
};

}  // namespace Halvex
