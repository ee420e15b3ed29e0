/*
 * Awake picks a scene and records the matching mode, and a button may then override that choice
 * before starting LoadingScene. That routine turns the loader's progress into a target, and
 * UpdateProgress walks the visible counter toward it. The two share the progress fields, and the
 * new scene is let in only at the end.
 */
#include "app/shell/LoadScene.h"

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "mob/TovelMob.h"
#include "platform/ar/ArAvailability.h"

namespace Halvex {

void LoadScene::Awake() {
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true, {}, {});
    buttons->SetActive(true);
    loadHint->SetActive(false);
    modeHint->SetActive(false);

    const int engines = platform::ar::ArAvailability::checkAllAvailableEngines();
    // The result is a bit mask; only this engine's bit counts here, whatever others are set.
    if (engines & platform::ar::kHuaweiArEngine) {
        sceneName = "Main";
        Global::bARMode = true;
    } else {
        sceneName = "Normal";
        Global::bARMode = false;
    }
    currentProgress = targetProgress = 0;
}

void LoadScene::OnARMode() {
    if (!Global::bARMode) {
        modeHint->SetActive(true);
        return;
    }
    modeHint->SetActive(false);
    // Awake set sceneName together with the flag tested above, so this opens "Main".
    StartCoroutine(LoadingScene());
}

void LoadScene::OnNormalMode() {
    // Replaces the choice from Awake before the routine reads sceneName.
    sceneName = "Normal";
    Global::bARMode = false;
    modeHint->SetActive(false);
    StartCoroutine(LoadingScene());
}

engine::Routine LoadScene::LoadingScene() {
    buttons->SetActive(false);
    loadHint->SetActive(true);
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) co_return;
    op->allowSceneActivation = false;
    // The loader holds at 0.9 until activation is allowed; the counter still climbs to
    // 100 first, so the hint shows for at least a frame per percent.
    while (op->progress() < 0.9f) {
        // Progress 0.45 becomes a target of 45.
        targetProgress = static_cast<int>(op->progress() * 100);
        co_await UpdateProgress();
    }
    // Loading stops below 0.9, so the last stretch is set by hand.
    targetProgress = 100;
    co_await UpdateProgress();
    op->allowSceneActivation = true;
}

engine::Routine LoadScene::UpdateProgress() {
    while (currentProgress < targetProgress) {
        ++currentProgress;
        co_await engine::EndOfFrame();
    }
}

}  // namespace Halvex
