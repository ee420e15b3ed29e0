#pragma once
// SinWavePlay: the stand-in of the app's Java class com.quirna.sinwaveplay.SinWavePlay, the
// sine-tone player of the hearing test, made with its no-argument constructor. Main
// thread, synchronous, as the app calls it:
//
// - GetMinFrequency(), GetMaxFrequency() (int, Hz): the range the phone plays, from the
//   device keys tone.min-frequency and tone.max-frequency at the time of the call.
// - Play(int): sounds a sine tone of that many Hz until the next Play or Stop; recorded
//   as `tone event="play" frequency="1000"`.
// - Stop(): silences the tone; recorded as `tone event="stop"` only when a tone of this
//   object was sounding, since stopping silence changes nothing a user could hear.
//
// Frequencies are played as asked, also outside the range: the range is what the
// player reports, not a limit it enforces.

#include "platform/android/JavaClassDef.h"

namespace platform::android::app {

class SinWavePlay {
public:
    static constexpr const char* kClassName = "com.quirna.sinwaveplay.SinWavePlay";

    // Registers the class with the Java bridge. The host calls it on the main thread
    // after making the AndroidRuntime and installing the current device, before the
    // first frame.
    static void Register();
    static JavaClassDef javaClass();

    int GetMinFrequency() const;
    int GetMaxFrequency() const;
    void Play(int frequency);
    void Stop();

private:
    bool sounding_ = false;
};

}  // namespace platform::android::app
