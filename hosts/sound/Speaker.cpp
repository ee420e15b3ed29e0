/*
 * Plays the app's sounds by polling: the constructor notes where the clip log and the phone's
 * records stand, and each update takes only what was added since. New entries go to one mixer,
 * which SDL's audio callback drains through a raw pointer. A zero device id means there is no
 * output. The two read positions still advance then, but the mixer, which may not exist, is not
 * touched.
 */
#include "hosts/sound/Speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "platform/android/Records.h"

namespace hosts {
namespace {

// SDL counts bytes and the mixer counts samples: a 4096-byte request is 1024 floats.
void Pull(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

// ALSA prints its own lines to the terminal while SDL looks for a sound card; a machine
// without one gets many, and our one log line below says all that matters.
void QuietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
               const char* /*format*/, ...) {}

}  // namespace

Speaker::Speaker() {
    snd_lib_error_set_handler(QuietAlsa);
    clipsSeen_ = engine::AudioLog::Entries().size();
    // The returned records are dropped. The call is made for its second argument, the position
    // PlayNewTones later reads from.
    platform::android::Records::Get().Since(UINT64_MAX, recordsSeen_);
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        mixer_ = std::make_unique<SoundMixer>(kSampleRate);
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = Pull;
        want.userdata = mixer_.get();
        SDL_AudioSpec have{};
        // With no allowed changes, SDL converts to the hardware's format itself, so Pull can rely
        // on mono floats at kSampleRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device_ == 0) {
        engine::Log::Info(std::string("[Audio] No audio device (") + SDL_GetError() +
                          "): sounds are not played");
        return;
    }
    // SDL opens devices paused; without this call Pull would never run.
    SDL_PauseAudioDevice(device_, 0);
}

Speaker::~Speaker() {
    // Closing ends the callback before mixer_, its user data, is destroyed with the members.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Update() {
    PlayNewClips();
    PlayNewTones();
}

void Speaker::PlayNewClips() {
    const std::vector<engine::AudioLogEntry>& log = engine::AudioLog::Entries();
    if (log.size() < clipsSeen_) clipsSeen_ = 0;  // the log was cleared
    for (; clipsSeen_ < log.size(); ++clipsSeen_) {
        const engine::AudioLogEntry& e = log[clipsSeen_];
        // Muted clips are passed over and still counted, so they are not played later.
        if (device_ != 0 && !e.muted) mixer_->PlayClip(e.sound, e.volume);
    }
}

void Speaker::PlayNewTones() {
    for (const platform::android::Record& r :
         platform::android::Records::Get().Since(recordsSeen_, recordsSeen_)) {
        if (r.kind != "tone" || device_ == 0) continue;
        double hz = 0;
        // A play event whose frequency doesn't parse matches neither branch and leaves the current
        // tone as it is.
        if (r.Field("event") == "play" && engine::TryParseDouble(r.Field("frequency"), hz)) {
            mixer_->PlayTone(hz);
        } else if (r.Field("event") == "stop") {
            mixer_->StopTone();
        }
    }
}

}  // namespace hosts
