/*
 * Turns the bytes of a WAV file into a clip with a length and, where the sample size is supported,
 * mono float samples. Loading resolves an asset name to a file, reads it whole and hands the bytes
 * to the decoder, which walks the chunks until it meets the sample data. The format chunk has to
 * come before the data chunk, because frame size and rate are needed to count frames. Failures
 * come back as null plus a reason string, which loading turns into a warning.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/log/Log.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, so the result does not depend on the host's byte order or on
// alignment. The caller must have checked that four bytes exist at `at`. The inner cast to uint8_t
// stops a char above 0x7F from sign-extending over the other bytes.
std::uint32_t ReadU32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint16_t ReadU16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// One sample at `at`, -1…1; 8-bit PCM is unsigned, wider PCM signed little-endian.
float ReadSample(std::string_view b, std::size_t at, const Format& f) {
    // ReadSamples lets the float tag through only with 32 bits, so four bytes are read here.
    // memcpy reinterprets the bits without breaking aliasing rules; the value is not clamped.
    if (f.tag == kFormatFloat) {
        const std::uint32_t raw = ReadU32(b, at);
        float v;
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    // Unsigned 8-bit samples are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about
    // 0.992.
    if (f.bits == 8) return (static_cast<std::uint8_t>(b[at]) - 128) / 128.0f;
    std::uint32_t raw = 0;
    const int bytes = f.bits / 8;
    for (int i = 0; i < bytes; ++i)
        raw |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
    // Moving the sample to the top of the word puts its sign bit in bit 31, so one divisor serves
    // every width. For 16 bits, bytes 00 C0 give 0xC000, shifted by 16 to 0xC0000000, which is
    // -1073741824 and so -0.5.
    const int shift = 32 - f.bits;
    const auto value = static_cast<std::int32_t>(raw << shift);
    return static_cast<float>(value / 2147483648.0);
}

// The frames mixed down to mono; empty when the sample size is not one we read.
std::vector<float> ReadSamples(std::string_view data, const Format& f, std::size_t frames) {
    const bool pcm =
        f.tag != kFormatFloat && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floats = f.tag == kFormatFloat && f.bits == 32;
    const std::size_t sampleBytes = f.bits / 8u;
    // The frame must be large enough for all its channels, which keeps the last channel's read
    // inside its own frame. Padding at the end of a frame is allowed and skipped, since the loop
    // steps by blockAlign.
    if ((!pcm && !floats) || f.channels == 0 || f.blockAlign < f.channels * sampleBytes) return {};
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (std::size_t c = 0; c < f.channels; ++c) {
            sum += ReadSample(data, i * f.blockAlign + c * sampleBytes, f);
        }
        // Averaging rather than summing keeps the mix in range: 1.0 and 0.5 become 0.75.
        out[i] = sum / f.channels;
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name,
                                             std::string& why) {
    // The 12-byte header is two tags around a size field. The size is not checked, and the chunk
    // walk relies on the real byte count instead.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return nullptr;
    }
    std::optional<Format> format;
    // A chunk needs its 8-byte header to be present. Chunks with other ids are stepped over, and
    // leaving the loop in any way without a clip ends in the failure below it.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) break;
            format =
                Format{ReadU16(bytes, body), ReadU16(bytes, body + 2), ReadU32(bytes, body + 4),
                       ReadU16(bytes, body + 12), ReadU16(bytes, body + 14)};
        } else if (id == "data") {
            if (!format) break;
            if (format->tag != kFormatPcm && format->tag != kFormatFloat &&
                format->tag != kFormatExtensible) {
                why = "compressed samples (format " + std::to_string(format->tag) + ")";
                return nullptr;
            }
            // Both values are divisors below, so zero has to be rejected first.
            if (format->sampleRate == 0 || format->blockAlign == 0) {
                why = "no sample rate or frame size";
                return nullptr;
            }
            // Streamed files leave the size open (or too big): count what is there.
            const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
            // Whole frames only; a trailing partial frame is dropped. With 4-byte frames at 44100
            // Hz, 176402 bytes present give 44100 frames and a length of 1 second.
            const std::size_t frames = present / format->blockAlign;
            auto clip = std::make_shared<AudioClip>(
                std::move(name),
                static_cast<float>(static_cast<double>(frames) / format->sampleRate));
            clip->samples_ = ReadSamples(bytes.substr(body), *format, frames);
            // An unsupported sample size or zero frames leaves the samples empty and the rate 0,
            // yet the clip is still returned with its length.
            if (!clip->samples_.empty()) clip->sampleRate_ = static_cast<int>(format->sampleRate);
            return clip;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    why = format ? "no sample data" : "no format chunk before the samples";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    // The exact name is tried first. The first candidate that is a regular file settles the
    // result: if it cannot be decoded, the ".wav" variant is not tried.
    for (const std::string& candidate : {std::string(name), std::string(name) + ".wav"}) {
        const std::filesystem::path path = Resources::FullPath(candidate);
        if (path.empty()) return nullptr;  // refused, and reported, by Resources
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const std::optional<std::string> bytes = ReadFileBytes(path);
        // This reason stands when no bytes could be read; Decode overwrites it on each of its own
        // failures.
        std::string why = "cannot read the file";
        std::shared_ptr<AudioClip> clip =
            bytes ? Decode(*bytes, path.stem().string(), why) : nullptr;
        if (!clip) Log::Warning("[Audio] Cannot read sound \"" + candidate + "\": " + why);
        return clip;
    }
    Log::Warning("[Audio] Sound not found: \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace engine
