#pragma once
// AudioClip: a sound that audio sources play, shared by every source that holds it
// (std::shared_ptr<AudioClip>). Made by code with a length, or read from a PCM WAV file
// among the assets, whose samples it keeps (mixed down to mono) for a host that plays
// sound. Immutable once made, so a host's audio thread may read it. Made on the main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip of `lengthSeconds` (negative counts as 0).
    AudioClip(std::string name, float lengthSeconds);

    // Reads a RIFF/WAVE file of PCM or float samples. Samples of 8, 16, 24 or 32-bit PCM
    // or 32-bit float are kept; other sizes give the length only. Returns null and sets
    // `why` when the bytes are not such a file.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name,
                                             std::string& why);
    // The asset "<name>" or "<name>.wav", named after the file without its extension.
    // A missing or unreadable file gives null with a warning ("[Audio] ...").
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    const std::string& name() const { return name_; }
    // Seconds the clip plays for.
    float length() const { return length_; }
    // The sound, mono, -1…1 at sampleRate(); empty for a clip made by code.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

private:
    std::string name_;
    float length_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

}  // namespace engine
