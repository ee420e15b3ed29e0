/*
 * Checks when an AudioSource counts as playing and what it writes to the shared AudioLog. Nothing
 * is listened to: the tests start clips of known length, advance game time in fixed frames and
 * look at isPlaying and the log entries. The fixture clears both logs before each test, because
 * they are static and would otherwise carry entries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        AudioLog::Clear();
        Node* canvas = Node::Create("Canvas");
        source = Node::Create("MenuPanel", canvas)->AddComponent<AudioSource>();
        // Turned off before the first frame, so the log holds only what a test starts itself.
        source->setPlayOnAwake(false);
        engine.Frame(kFrame);
    }
    void TearDown() override { Log::SetEcho(true); }
    // Runs frames until game time has moved on by `seconds`.
    void Run(double seconds) {
        // The small tolerance in the loop keeps rounding in the summed frame times from costing an
        // extra frame. Time moves in whole frames, so Run(0.06) takes 4 of them, about 0.067 s.
        const double until = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < until - 1e-9) engine.Frame(kFrame);
    }

    Engine engine;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("click", 0.25f);
};

TEST_F(AudioSourceTest, OneShotIsLoggedAndSoundsForTheClipLength) {
    source->setVolume(0.8f);
    const double start = Time::timeAsDouble();
    // The logged volume is the source's times the call's: 0.8 * 0.5 = 0.4.
    source->PlayOneShot(click, 0.5f);

    ASSERT_EQ(AudioLog::Entries().size(), 1u);
    const AudioLogEntry& e = AudioLog::Entries()[0];
    EXPECT_EQ(e.clip, "click");
    EXPECT_EQ(e.source, "Canvas/MenuPanel");
    EXPECT_DOUBLE_EQ(e.time, start);
    EXPECT_TRUE(e.oneShot);
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_FALSE(e.muted);

    EXPECT_TRUE(source->isPlaying());
    Run(0.2);
    EXPECT_TRUE(source->isPlaying());
    // 12 frames and then 4 more make about 0.267 s, just past the clip's 0.25 s.
    Run(0.06);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLoopingGoesOnUntilStopped) {
    source->setClip(click);
    source->Play();
    Run(0.2);
    source->Play();  // restarts: 0.25 s from here
    Run(0.2);
    // 0.4 s after the first Play the clip would long be over, so it can only sound because the
    // second call began it again.
    EXPECT_TRUE(source->isPlaying());
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioLog::Entries().size(), 2u);
    EXPECT_FALSE(AudioLog::Entries()[1].oneShot);
    EXPECT_NEAR(AudioLog::Entries()[1].time - AudioLog::Entries()[0].time, 0.2, 1e-6);

    source->setLoop(true);
    source->Play();
    // Ten seconds are 40 lengths of the clip.
    Run(10);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsThemAll) {
    source->setClip(std::make_shared<AudioClip>("tone", 0.1f));
    source->Play();
    source->PlayOneShot(click);
    source->PlayOneShot(std::make_shared<AudioClip>("short", 0.05f));
    // By now the tone of 0.1 s and the short clip of 0.05 s have ended.
    Run(0.15);
    EXPECT_TRUE(source->isPlaying());  // the click alone
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLog::Entries().size(), 3u);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStops) {
    source->setClip(click);
    source->Play();
    // The source itself stays enabled here; its inactive node is enough to stop it. Further down
    // the roles are swapped, with an active node and a disabled source.
    source->node()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    AudioLog::Clear();

    source->Play();
    source->PlayOneShot(click);
    EXPECT_TRUE(AudioLog::Entries().empty());
    EXPECT_TRUE(Log::Contains("[Audio] PlayOneShot on the disabled audio source of 'MenuPanel'"));

    source->node()->SetActive(true);
    source->setEnabled(false);
    source->PlayOneShot(click);
    EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    Node* panel = Node::Create("RespiratoryRatePanel");
    // The component is added while the panel is inactive, so the clip can be set before the source
    // is first enabled. The two activations below then give one log entry each.
    panel->SetActive(false);
    auto* own = panel->AddComponent<AudioSource>();
    EXPECT_TRUE(own->playOnAwake());
    own->setClip(click);
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(AudioLog::Entries().size(), 2u);
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcePlaysSilentlyAndMissingClipsPlayNothing) {
    source->setMute(true);
    source->PlayOneShot(click);
    // Muting changes only the flag in the entry. The clip is still logged and still takes its
    // time.
    ASSERT_EQ(AudioLog::Entries().size(), 1u);
    EXPECT_TRUE(AudioLog::Entries()[0].muted);
    EXPECT_TRUE(source->isPlaying());

    AudioLog::Clear();
    source->Play();  // no clip set
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(AudioLog::Entries().empty());
    EXPECT_TRUE(Log::Contains("[Audio] PlayOneShot without a clip on 'MenuPanel'"));
}

}  // namespace
}  // namespace engine
