#pragma once
// AudioClip: a sound that audio sources play, shared by every source that holds it
// (std::shared_ptr<AudioClip>). Made by code with a length, or read from a PCM WAV file
// among the assets. Immutable once made. Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    // A clip of `lengthSeconds` (negative counts as 0).
    AudioClip(std::string name, float lengthSeconds);

    // Reads the RIFF/WAVE header of `bytes` (PCM or float samples). Returns null and
    // sets `why` when the bytes are not such a file.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name,
                                             std::string& why);
    // The asset "<name>" or "<name>.wav", named after the file without its extension.
    // A missing or unreadable file gives null with a warning ("[Audio] ...").
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    const std::string& name() const { return name_; }
    // Seconds the clip plays for.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

}  // namespace engine
