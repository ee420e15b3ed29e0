#include "app/shell/SplashPanel.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "mob/TovelMob.h"

namespace Halvex {

// The package outlives scenes and may call back late, so the handlers hold weak references.
void SplashPanel::Awake() {
    engine::Ref<SplashPanel> self(this);
    TovelMob::Init([self] {
        if (self) self->OnTovelMobInitialized();
    });
}

void SplashPanel::Load() {
    engine::SceneManager::LoadScene("Start");
}

void SplashPanel::OnTovelMobInitialized() {
    if (!TovelMob::IsAdsServiceEnabled()) {
        engine::Log::Warning("广告服务未开启");
        // Without ads nothing else would leave the splash screen.
        Load();
        return;
    }
    if (!TovelMob::IsSplashAdAvailable()) {
        Load();
        return;
    }
    engine::Log::Warning("-- 开屏广告 --");
    engine::Ref<SplashPanel> self(this);
    TovelMob::ShowSplashAd(
        [self] {
            if (self) self->Load();
        },
        /*autoCleanup=*/false);
}

}  // namespace Halvex
