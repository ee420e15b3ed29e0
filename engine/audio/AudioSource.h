#pragma once
// AudioSource: plays clips from its node. Each start is written to the AudioLog, which a
// host that has speakers plays from, and isPlaying() follows the clip's length on the
// game clock. Main thread only.
//
// Playing needs the component enabled on an active node; on a disabled source Play and
// PlayOneShot log a warning and do nothing. Disabling stops everything. With
// playOnAwake (true by default, as in the engine) the clip starts each time the source
// is enabled.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // A muted source still plays (and is logged as muted), silently.
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts clip() from its beginning, replacing what Play started before; one-shots go
    // on. Without a clip nothing happens.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Plays `clip` once at volume × volumeScale, over whatever is playing. A null clip
    // logs an error.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // True while the clip started by Play has not reached its end (always, when looping)
    // or a one-shot is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    void Record(const std::shared_ptr<AudioClip>& clip, bool oneShot, float volume) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;    // Play ran and Stop did not
    double playEnd_ = 0;      // game time when the clip started by Play ends
    double oneShotsEnd_ = 0;  // game time when the last one-shot ends
};

}  // namespace engine
