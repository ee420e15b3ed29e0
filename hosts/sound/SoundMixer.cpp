/*
 * Mixes one sine tone and the playing clips into mono samples. PlayTone and PlayClip change the
 * state under the mutex that Mix holds for a whole block, so changes take effect between blocks.
 * Mix writes the tone first, because that overwrites the buffer, then adds the voices and drops
 * finished ones.
 */
#include "hosts/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace hosts {

SoundMixer::SoundMixer(int sampleRate) : sampleRate_(sampleRate) {}

void SoundMixer::PlayTone(double frequency) {
    std::lock_guard lock(mutex_);
    toneFrequency_ = std::max(frequency, 0.0);
}

void SoundMixer::StopTone() {
    PlayTone(0);
}

void SoundMixer::PlayClip(std::shared_ptr<const engine::AudioClip> clip, float volume) {
    // A rate of zero or less would give a step that never carries the voice to its end.
    if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) return;
    std::lock_guard lock(mutex_);
    voices_.push_back({std::move(clip), volume, 0});
}

void SoundMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const double step = toneFrequency_ / sampleRate_;
    for (int i = 0; i < frames; ++i) {
        out[i] =
            toneFrequency_ > 0
                ? kToneAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * tonePhase_))
                : 0.0f;
        // The phase carries over between blocks and frequency changes, which keeps the wave free
        // of jumps.
        tonePhase_ = std::fmod(tonePhase_ + step, 1.0);
    }
    for (Voice& voice : voices_) MixVoice(voice, out, frames);
    std::erase_if(voices_, [](const Voice& v) {
        return v.position >= static_cast<double>(v.clip->samples().size());
    });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between the clip's samples, at the clip's own rate.
void SoundMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const std::vector<float>& s = voice.clip->samples();
    // A 22050 Hz clip at 44100 Hz output steps by 0.5, so every second output sample lies midway
    // between two clip samples.
    const double step = static_cast<double>(voice.clip->sampleRate()) / sampleRate_;
    const double end = static_cast<double>(s.size());
    for (int i = 0; i < frames && voice.position < end; ++i, voice.position += step) {
        const auto at = static_cast<std::size_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(at));
        const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
        out[i] += voice.volume * (s[at] + (next - s[at]) * t);
    }
}

}  // namespace hosts
