#pragma once
// SoundMixer: what the phone's speaker sounds, as samples: the sine tone the app asks for
// (one at a time, until stopped) and the clips it starts, mixed to mono float at the
// output's rate. The main thread tells it what to play; the audio device's thread pulls
// samples with Mix(). Thread-safe.

#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class AudioClip;
}

namespace hosts {

class SoundMixer {
public:
    // The tone's loudness, well clear of clipping when a click plays over it.
    static constexpr float kToneAmplitude = 0.3f;

    explicit SoundMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }
    // Sounds a sine of `frequency` Hz (0 or less: silence) until the next call or StopTone.
    void PlayTone(double frequency);
    void StopTone();
    // Plays `clip` once at `volume`, over whatever sounds; a clip without samples is silent.
    void PlayClip(std::shared_ptr<const engine::AudioClip> clip, float volume);
    // Writes the next `frames` samples, -1…1.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        float volume = 1;
        double position = 0;  // in the clip's samples
    };

    void MixVoice(Voice& voice, float* out, int frames) const;

    const int sampleRate_;
    std::mutex mutex_;
    double toneFrequency_ = 0;
    double tonePhase_ = 0;  // in turns, 0…1
    std::vector<Voice> voices_;
};

}  // namespace hosts
