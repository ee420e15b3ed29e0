// What the phone draws over the app and what its speaker mixes. Targets: the privacy page
// (laid out once) added to a frame's draw list in well under a millisecond, its first
// layout in a few milliseconds, the page looked at again unchanged (every frame of every
// host) in well under a microsecond, and a 1024-sample audio block (21 ms of sound) mixed in
// far less than the block lasts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/BenchApp.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/render/DrawListBuilder.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/overlays/PhoneOverlays.h"
#include "hosts/overlays/WebPage.h"
#include "hosts/script/Script.h"
#include "hosts/sound/SoundMixer.h"
#include "platform/android/framework/WebViewScreen.h"

namespace {

// The app with its privacy page open, scrolled a little.
class PrivacyPage : public bench::BenchApp {
public:
    PrivacyPage() : BenchApp("", /*prefs=*/nullptr) {
        Run("wait-for-scene Start 5\nwait 1\ntap PrivacyPolicyButton\nwait 0.5\ntap "
            "PrivacyFullTextButton\nwait 0.5\n");
    }
};

PrivacyPage& Page() {
    static PrivacyPage page;
    return page;
}

void BM_WebPageOverlay(benchmark::State& state) {
    hosts::AppHost& host = Page().host();
    hosts::PhoneOverlays overlays(host.ads(), host.webPage());
    engine::DrawListBuilder builder;
    engine::DrawList list;
    builder.Build(list);
    overlays.AddTo(list);  // the first layout
    platform::android::WebViewScreen::Get().Scroll(900);
    for (auto _ : state) {
        builder.Build(list);
        overlays.AddTo(list);
        benchmark::DoNotOptimize(list.glyphRuns.data());
    }
    state.counters["glyph runs"] = static_cast<double>(list.glyphRuns.size());
}
BENCHMARK(BM_WebPageOverlay)->Unit(benchmark::kMicrosecond);

void BM_WebPageFirstLayout(benchmark::State& state) {
    PrivacyPage& page = Page();
    engine::DrawList list;
    for (auto _ : state) {
        hosts::WebPage web;
        hosts::PhoneOverlays overlays(page.host().ads(), web);
        list.Clear();
        list.width = 1080;
        list.height = 2340;
        overlays.AddTo(list);
        benchmark::DoNotOptimize(list.glyphRuns.data());
    }
}
BENCHMARK(BM_WebPageFirstLayout)->Unit(benchmark::kMillisecond);

// What every frame of every host pays for the page once it is laid out, pictures or not.
void BM_WebPageLayoutUnchanged(benchmark::State& state) {
    hosts::WebPage& web = Page().host().webPage();
    for (auto _ : state) benchmark::DoNotOptimize(web.Layout(1080, 2340));
}
BENCHMARK(BM_WebPageLayoutUnchanged)->Unit(benchmark::kNanosecond);

void BM_MixToneAndClick(benchmark::State& state) {
    hosts::SoundMixer mixer(48000);
    PrivacyPage& page = Page();  // the assets are found through the app
    (void)page;
    auto clip = engine::AudioClip::Load("Sounds/Click");
    std::vector<float> block(1024);
    mixer.PlayTone(1000);
    for (auto _ : state) {
        if (clip) mixer.PlayClip(clip, 1.0f);  // a click every block: the worst case
        mixer.Mix(block.data(), static_cast<int>(block.size()));
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixToneAndClick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
