#pragma once
// AudioLog: every sound the app started, in order, for tests, the headless runner and a
// host that plays them (it reads the entries it has not seen yet). Process-wide; kept until
// Clear(). Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct AudioLogEntry {
    std::string clip;    // the clip's name
    std::string source;  // path of the source's node
    double time = 0;     // game time when it started
    bool oneShot = false;
    float volume = 1;  // source volume times the one-shot's scale
    bool muted = false;
    std::shared_ptr<const AudioClip> sound;  // what to play
};

class AudioLog {
public:
    // Called by AudioSource when a clip starts.
    static void Record(AudioLogEntry entry);
    static const std::vector<AudioLogEntry>& Entries();
    static void Clear();
};

}  // namespace engine
