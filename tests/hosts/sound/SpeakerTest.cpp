// The phone's speaker: the tones and clips the app starts reach the audio output at their
// frequencies. The output is SDL's disk driver writing to a file, which is measured.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/log/Log.h"
#include "hosts/sound/SoundMixer.h"
#include "hosts/sound/Speaker.h"
#include "platform/Launch.h"
#include "platform/android/Records.h"
#include "platform/android/app/SinWavePlay.h"
#include "tests/support/TempDir.h"

namespace {

using hosts::SoundMixer;

// Frequency of a sound from its rising zero crossings, placed between samples.
double Frequency(const std::vector<float>& s, int rate) {
    // Minus one marks that no crossing has been found yet, as positions are never negative.
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            // The crossing lies where a straight line between the two samples meets zero. With
            // -0.1 then 0.3 that is -0.1 / -0.4 = 0.25 of a sample after i - 1. Whole sample
            // positions would be too coarse for the tolerances the tests use.
            const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // N crossings span N - 1 whole periods, so the part periods at either end do not skew the
    // result. Fewer than two crossings span no period and give 0, which also avoids dividing by
    // zero for silence.
    return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(rate) / (last - first);
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

// Pulls sound out of the mixer directly, with no device involved. The last block is cut to what is
// left: 0.1 s at 48000 Hz is 4800 samples, nine blocks of 500 and one of 300.
std::vector<float> MixSeconds(SoundMixer& mixer, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * mixer.sampleRate()));
    // In blocks, as the device asks, so the tone's phase must carry over.
    for (std::size_t at = 0; at < out.size(); at += 500) {
        mixer.Mix(out.data() + at, static_cast<int>(std::min<std::size_t>(500, out.size() - at)));
    }
    return out;
}

// Lowest byte first, as WAV headers store numbers: 24000 is 0x5DC0 and becomes C0 5D 00 00. The
// braces build the string from four chars, so zero bytes stay in it.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A 16-bit mono WAV clip of a sine.
std::shared_ptr<engine::AudioClip> SineClip(double hz, int rate, double seconds) {
    std::string data;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const auto v =
            static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * hz * i / rate));
        // Low byte first again. The peak of 16000 out of 32768 is about 0.49 of full scale, and
        // the expected peaks in the tests below are worked out from it.
        data += {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    }
    // The fields are PCM, one channel, the rate, bytes a second, 2 bytes a frame and 16 bits. The
    // literals with zero bytes need their explicit length of 4, or the string would end at the
    // first zero.
    const std::string fmt = std::string("fmt ") + U32(16) + std::string("\1\0\1\0", 4) + U32(rate) +
                            U32(rate * 2) + std::string("\2\0\x10\0", 4);
    const std::string body =
        "WAVE" + fmt + "data" + U32(static_cast<std::uint32_t>(data.size())) + data;
    std::string why;
    // The RIFF size counts what follows it: 36 bytes of headers plus the data. A 0.2 s clip at
    // 24000 Hz has 9600 bytes of data, so the size is 9636.
    return engine::AudioClip::Decode("RIFF" + U32(static_cast<std::uint32_t>(body.size())) + body,
                                     "sine", why);
}

TEST(SoundMixer, TonesSoundAtTheFrequencyAskedUntilStopped) {
    SoundMixer mixer(48000);
    for (double hz : {125.0, 1000.0, 8000.0, 15000.0}) {
        // The previous tone is not stopped first, so this also checks that a new tone replaces the
        // one sounding.
        mixer.PlayTone(hz);
        const std::vector<float> s = MixSeconds(mixer, 0.5);
        EXPECT_NEAR(Frequency(s, 48000), hz, hz * 0.002) << hz;
        // High tones are sampled off their crests.
        EXPECT_LE(Peak(s), SoundMixer::kToneAmplitude + 1e-6f) << hz;
        // 8000 Hz gets six samples a cycle, 60 degrees apart, so the nearest one to the crest can
        // be 30 degrees off and reach only cos 30 = 0.866 of the amplitude. The bound of 0.85 sits
        // just below that.
        EXPECT_GT(Peak(s), SoundMixer::kToneAmplitude * 0.85f) << hz;
    }
    mixer.StopTone();
    // Exactly zero from the first sample on, so a fade-out after StopTone would fail here.
    EXPECT_EQ(Peak(MixSeconds(mixer, 0.1)), 0.0f);
}

TEST(SoundMixer, ClipsPlayOnceAtTheirOwnRateAndVolumeOverTheTone) {
    SoundMixer mixer(48000);
    // The clip has half the mixer's rate. Played sample for sample it would sound at 1000 Hz and
    // last 0.1 s, which the checks below would catch.
    mixer.PlayClip(SineClip(500, 24000, 0.2), 0.5f);
    std::vector<float> s = MixSeconds(mixer, 0.3);
    // 0.2 s is 9600 samples at the mixer's rate. The first 9000 lie inside the clip and those from
    // 9700 on lie after it, which leaves a margin around the end.
    const std::vector<float> clip(s.begin(), s.begin() + 9000);
    EXPECT_NEAR(Frequency(clip, 48000), 500, 2);
    EXPECT_NEAR(Peak(clip), 0.5f * 16000 / 32768, 0.01);
    EXPECT_EQ(Peak({s.begin() + 9700, s.end()}), 0.0f) << "the clip ends after its 0.2 s";

    mixer.PlayTone(2000);
    mixer.PlayClip(SineClip(500, 48000, 0.1), 1.0f);
    // The clip is exactly as long as this mix, so it is used up here and cannot disturb the
    // silence check at the end of the test.
    s = MixSeconds(mixer, 0.1);
    EXPECT_GT(Peak(s), SoundMixer::kToneAmplitude + 0.3f) << "both sound at once";
    mixer.PlayClip(std::make_shared<engine::AudioClip>("made by code", 1.0f), 1.0f);
    mixer.PlayClip(nullptr, 1.0f);
    mixer.StopTone();
    EXPECT_EQ(Peak(MixSeconds(mixer, 0.2)), 0.0f) << "clips without samples are silent";
}

// Gives each test a fresh raw file that SDL's disk driver writes to. A test makes its Speaker
// after SetUp has set the environment, as SDL chooses its driver when audio starts.
class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        platform::ResetForLaunch();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a buffer: faster than real time
    }
    // The environment belongs to the whole process, so the driver is cleared to keep later tests
    // from inheriting it, including the name of the missing driver set by one test.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        engine::Log::SetEcho(true);
    }

    // The samples written once `seconds` of sound (not silence) have been, or 10 s passed.
    std::vector<float> Written(std::unique_ptr<hosts::Speaker>& speaker, double seconds) {
        // Polls the growing file, as the device writes on its own thread. The caller's pointer is
        // taken by reference so that the speaker can be ended as soon as enough has been written.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<float> s;
        while (std::chrono::steady_clock::now() < until) {
            s = Read();
            const auto sound = std::find_if(s.begin(), s.end(), [](float v) { return v != 0; });
            // Counting starts at the first nonzero sample and includes silence after it. That lets
            // a 0.05 s click be followed long enough to see that nothing comes next. 0.3 s needs
            // more than 14400 samples.
            if (s.end() - sound > seconds * 48000) {
                speaker.reset();
                return {sound, s.end()};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the device's own thread
        }
        ADD_FAILURE() << "only " << s.size() << " samples written";
        return {};
    }
    std::vector<float> Read() const {
        std::ifstream in(file_, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // The file may be read in the middle of a write, so a float cut off at the end is dropped:
        // 4098 bytes give 1024 samples. A file that does not exist yet reads as no samples.
        std::vector<float> s(bytes.size() / sizeof(float));
        if (!s.empty()) std::memcpy(s.data(), bytes.data(), s.size() * sizeof(float));
        return s;
    }

    testsupport::TempDir dir_{"speaker"};
    // Built from dir_, so it must stay declared after it, since members are initialised in the
    // order of declaration.
    std::filesystem::path file_ = dir_.path() / "out.raw";
};

TEST_F(SpeakerTest, TheHearingTestsTonesReachTheOutputAtTheirFrequencies) {
    for (int hz : {250, 4000}) {
        // One speaker for each tone, as Written has already ended the one before.
        auto speaker = std::make_unique<hosts::Speaker>();
        ASSERT_TRUE(speaker->open());
        // Play is not handed the speaker. The tone reaches it through what the app's calls leave
        // behind, which Update picks up, so Play must come before Update.
        platform::android::app::SinWavePlay().Play(hz);
        speaker->Update();
        EXPECT_NEAR(Frequency(Written(speaker, 0.3), 48000), hz, hz * 0.002);
    }
}

TEST_F(SpeakerTest, ClicksSoundUnlessMutedAndEarlierSoundsAreNotReplayed) {
    const auto click = SineClip(1000, 22050, 0.05);
    // This click and the tone after it start before the speaker exists, so its first Update must
    // pass over them.
    engine::AudioLog::Record({"before", "/x", 0, true, 1, false, click});
    platform::android::app::SinWavePlay().Play(440);
    auto speaker = std::make_unique<hosts::Speaker>();
    speaker->Update();
    // Muted and at 3000 Hz, so if it were played the first frequency measured would be wrong.
    engine::AudioLog::Record({"muted", "/x", 0, true, 1, true, SineClip(3000, 22050, 0.05)});
    speaker->Update();
    // The volume of 0.8 differs from the 1 of the earlier sounds, so the peak tells them apart:
    // 0.39 here against 0.49 for a replay.
    engine::AudioLog::Record({"click", "/x", 0, true, 0.8f, false, click});
    speaker->Update();
    // The first thing heard is the click, and nothing after it.
    const std::vector<float> s = Written(speaker, 0.2);
    // The click lasts 0.05 s, about 2400 samples at 48000 Hz. The first 2000 are inside it, and
    // from 2500 on there must be silence.
    EXPECT_NEAR(Frequency({s.begin(), s.begin() + 2000}, 48000), 1000, 5);
    EXPECT_NEAR(Peak(s), 0.8f * 16000 / 32768, 0.01);
    EXPECT_EQ(Peak({s.begin() + 2500, s.end()}), 0.0f);
}

TEST_F(SpeakerTest, WithoutAnAudioDeviceItIsSilentAndSaysSoOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    hosts::Speaker speaker;
    EXPECT_FALSE(speaker.open());
    platform::android::app::SinWavePlay().Play(1000);
    engine::AudioLog::Record({"click", "/x", 0, true, 1, false, SineClip(1000, 22050, 0.05)});
    // A tone and a click are both waiting and Update runs three times, yet the failure may be
    // logged only once.
    for (int i = 0; i < 3; ++i) speaker.Update();
    int lines = 0;
    for (const auto& e : engine::Log::Entries())
        lines += e.text.find("[Audio]") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(engine::Log::Contains("[Audio] No audio device"));
}

}  // namespace

TEST(SpeakerAlsaTest, AMachineWithoutASoundCardPrintsNoAlsaLines) {
    engine::Log::SetEcho(false);
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    // What reaches the terminal while the speaker looks for a card.
    const testsupport::TempDir dir("alsa");
    const auto file = dir.path() / "stderr";
    // Text already buffered goes to the real terminal now, or it would land in the captured file.
    std::fflush(stderr);
    // A copy of the terminal's descriptor, needed to put it back. The redirection is done on
    // descriptor 2 itself, so it also catches what a C library prints past the engine's log.
    const int saved = ::dup(2);
    const int sink = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(sink, 2);
    bool opened = false;
    {
        // The speaker lives in its own block, so whatever is printed while it closes is captured
        // too.
        hosts::Speaker speaker;
        opened = speaker.open();
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(sink);
    ::unsetenv("SDL_AUDIODRIVER");
    // Checked only after stderr and the environment are restored, because the skip leaves the test
    // at once. With a card present the case under test does not arise.
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    std::ifstream in(file);
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_TRUE(engine::Log::Contains("[Audio] No audio device"));
}
