/*
 * Models playback as end times on the game clock instead of producing sound. Starting a clip or
 * one-shot stores when it will end and appends a log entry, and the playing state is worked out
 * from those times when asked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioLog.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::setVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("[Audio] ") + what + " on the disabled audio source of '" +
                 node()->name() + "'; nothing plays");
    return false;
}

void AudioSource::Record(const std::shared_ptr<AudioClip>& clip, bool oneShot, float volume) const {
    // Volume and mute are captured at the start, so later changes to the source do not alter this
    // entry.
    AudioLog::Record(
        {clip->name(), node()->Path(), Time::timeAsDouble(), oneShot, volume, mute_, clip});
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) return;
    // The flag stays set after the clip runs out; isPlaying compares the time. The end is fixed
    // here, so a later setClip does not move it.
    playing_ = true;
    playEnd_ = Time::timeAsDouble() + clip_->length();
    Record(clip_, /*oneShot=*/false, volume_);
}

void AudioSource::Stop() {
    playing_ = false;
    oneShotsEnd_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Error("[Audio] PlayOneShot without a clip on '" + node()->name() + "'");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Only the latest end is kept. A 3-second shot at time 10 ends at 13, and a 1-second shot at
    // 11 leaves that unchanged.
    oneShotsEnd_ = std::max(oneShotsEnd_, Time::timeAsDouble() + clip->length());
    Record(clip, /*oneShot=*/true, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
    const double now = Time::timeAsDouble();
    // loop_ is read at query time, so switching looping on after the end makes the clip count as
    // playing again until Stop.
    const bool clipPlaying = playing_ && (loop_ || now < playEnd_);
    return clipPlaying || now < oneShotsEnd_;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
