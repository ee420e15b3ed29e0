#pragma once
// Speaker: the phone's speaker on the computer's sound output, through SDL audio. Each
// Update() plays what the app started since the last one: the clips in the engine's
// AudioLog (muted ones stay silent) and the tones of the phone's record (`tone
// event="play" frequency=…` until `tone event="stop"`). Without an audio device it stays
// silent and says so in one log line. Main thread only (the mixing runs on SDL's thread).

#include <cstddef>
#include <memory>

#include "hosts/sound/SoundMixer.h"

namespace hosts {

class Speaker {
public:
    // Opens the default output; the app's sounds from before are not replayed.
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // False when no audio device could be opened.
    bool open() const { return device_ != 0; }
    void Update();

private:
    void PlayNewClips();
    void PlayNewTones();

    static constexpr int kSampleRate = 48000;

    std::unique_ptr<SoundMixer> mixer_;
    unsigned device_ = 0;
    bool subsystem_ = false;
    std::size_t clipsSeen_ = 0;
    std::size_t recordsSeen_ = 0;
};

}  // namespace hosts
