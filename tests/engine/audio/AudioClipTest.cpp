/*
 * Checks how wave data becomes an AudioClip, using files built byte by byte in memory. Small
 * helpers write the numbers, chunks and RIFF header, and the tables of cases combine them into
 * valid, unusual and broken inputs for Decode. The last tests write such bytes under a temporary
 * resource root and go through Load, which adds the file lookup and the warnings in the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Writes the low byte first, as RIFF wants it: 0x12345678 becomes 78 56 34 12. The string is built
// from a list of characters, so zero bytes stay in it.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
}

std::string U16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

// An odd body is followed by one zero byte that the size field does not count. A body of 3 bytes
// has size 3 but takes 12 bytes in all: 4 for the id, 4 for the size, 3 and the padding.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id + U32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2) chunk += '\0';
    return chunk;
}

std::string FormatChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                        std::uint16_t bits) {
    // Bytes for one sample of all channels: stereo with 32 bits gives 8. The division drops
    // fractions, so mono with 12 bits gives 1.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return Chunk("fmt ",
                 U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}

std::string Riff(const std::string& chunks) {
    // The 4 counts the WAVE tag, which belongs to the RIFF body.
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Samples(std::size_t bytes) {
    return std::string(bytes, '\x01');
}

TEST(AudioClip, LengthComesFromTheWaveHeader) {
    struct Case {
        const char* what;
        std::string bytes;
        float seconds;
    };
    // The expected length is data bytes divided by bytes per second. 8000 bytes at 8000 * 2 give
    // 0.5 s; 88200 at 44100 * 8 give 0.25 s. For the streamed case the size field is useless, so
    // the 1000 bytes really there count: 1000 / 2000 is 0.5 s.
    const Case kCases[] = {
        {"mono 16-bit", Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", Samples(8000))), 0.5f},
        {"stereo float after a list chunk",
         Riff(FormatChunk(3, 2, 44100, 32) + Chunk("LIST", Samples(7)) +
              Chunk("data", Samples(44100 * 8 / 4))),
         0.25f},
        {"8-bit with an odd-sized chunk before the data",
         Riff(FormatChunk(1, 1, 22050, 8) + Chunk("junk", Samples(3)) +
              Chunk("data", Samples(22050 * 2))),
         2.0f},
        {"streamed, size left open",
         Riff(FormatChunk(1, 1, 1000, 16) + "data" + U32(0xFFFFFFFF) + Samples(1000)), 0.5f},
        {"no samples", Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", "")), 0.0f},
    };
    for (const auto& c : kCases) {
        std::string why;
        auto clip = AudioClip::Decode(c.bytes, "click", why);
        ASSERT_NE(clip, nullptr) << c.what << ": " << why;
        EXPECT_EQ(clip->name(), "click");
        EXPECT_FLOAT_EQ(clip->length(), c.seconds) << c.what;
    }
}

// Copies the bits of the float unchanged, since a cast would convert the value to a whole number.
std::string F32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    return U32(raw);
}

TEST(AudioClip, KeepsTheSamplesMixedDownToMono) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<float> samples;
        int rate;
    };
    // Whole-number samples are scaled to the range from -1 to 1. For 16 bits 0x4000 is 16384 /
    // 32768 = 0.5; for 8 bits the middle is 128, so 0xC0 gives (192 - 128) / 128 = 0.5. The stereo
    // pair 0.5 and 0 averages to 0.25. The `s` suffix keeps the zero bytes that would end a plain
    // literal.
    const Case kCases[] = {
        {"16-bit",
         Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", U16(0x4000) + U16(0xC000))),
         {0.5f, -0.5f},
         8000},
        {"8-bit is unsigned",
         Riff(FormatChunk(1, 1, 11025, 8) + Chunk("data", "\xC0\x40\x80"s)),
         {0.5f, -0.5f, 0.0f},
         11025},
        {"24-bit", Riff(FormatChunk(1, 1, 48000, 24) + Chunk("data", "\0\0\xC0"s)), {-0.5f}, 48000},
        {"stereo is averaged",
         Riff(FormatChunk(1, 2, 22050, 16) + Chunk("data", U16(0x4000) + U16(0x0000))),
         {0.25f},
         22050},
        {"float",
         Riff(FormatChunk(3, 1, 44100, 32) + Chunk("data", F32(0.75f) + F32(-1.0f))),
         {0.75f, -1.0f},
         44100},
        {"12-bit gives the length only",
         Riff(FormatChunk(1, 1, 8000, 12) + Chunk("data", Samples(4))),
         {},
         0},
    };
    for (const auto& c : kCases) {
        std::string why;
        auto clip = AudioClip::Decode(c.bytes, "x", why);
        ASSERT_NE(clip, nullptr) << c.what << ": " << why;
        EXPECT_EQ(clip->samples(), c.samples) << c.what;
        EXPECT_EQ(clip->sampleRate(), c.rate) << c.what;
    }
}

TEST(AudioClip, BytesThatAreNoWaveAreRefused) {
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The last case is cut at 30 bytes: 12 of RIFF header, 8 of chunk header and only 10 of the 16
    // format bytes, so the format chunk is incomplete.
    const Case kCases[] = {
        {"", "not a RIFF/WAVE file"},
        {"RIFF\x04\0\0\0AVI "s, "not a RIFF/WAVE file"},
        {Riff(Chunk("data", Samples(8))), "no format chunk before the samples"},
        {Riff(FormatChunk(1, 1, 8000, 16)), "no sample data"},
        {Riff(FormatChunk(2, 1, 8000, 4) + Chunk("data", Samples(8))),
         "compressed samples (format 2)"},
        {Riff(FormatChunk(1, 1, 0, 16) + Chunk("data", Samples(8))), "no sample rate"},
        {Riff(FormatChunk(1, 1, 8000, 16)).substr(0, 30), "no format chunk"},
    };
    for (const auto& c : kCases) {
        std::string why;
        EXPECT_EQ(AudioClip::Decode(c.bytes, "x", why), nullptr) << c.why;
        // Each expected text only has to occur somewhere in the reason given.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(AudioClip, MadeByCodeNeverHasANegativeLength) {
    EXPECT_FLOAT_EQ(AudioClip("beep", 0.3f).length(), 0.3f);
    EXPECT_FLOAT_EQ(AudioClip("beep", -1.0f).length(), 0.0f);
}

// Points the global resource root at a temporary directory and resets it afterwards, so later
// tests do not look there. The directory is a member, so it still exists while TearDown runs.
class AudioClipLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Resources::SetRoot(root_.path());
    }
    void TearDown() override {
        Resources::SetRoot({});
        Log::SetEcho(true);
    }
    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((root_.path() / name).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before Load opens it.
        std::ofstream(root_.path() / name, std::ios::binary) << bytes;
    }

    testsupport::TempDir root_{"audio"};
};

// Both spellings lead to the same file, and the clip is named after it without folder or
// extension. The 1600 bytes at 16000 a second last 0.1 s.
TEST_F(AudioClipLoad, FindsTheWaveWithOrWithoutItsExtension) {
    Write("Sounds/click.wav", Riff(FormatChunk(1, 1, 8000, 16) + Chunk("data", Samples(1600))));
    for (const char* name : {"Sounds/click", "Sounds/click.wav"}) {
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), "click");
        EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    }
    // Trying the name with and without the extension must not leave a warning behind.
    EXPECT_EQ(Log::Count(), 0);
}

TEST_F(AudioClipLoad, MissingOrBrokenFilesGiveNullWithAWarning) {
    Write("Sounds/broken.wav", "not a sound");
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    EXPECT_TRUE(Log::Contains("[Audio] Sound not found: \"Sounds/none\""));
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(
        Log::Contains("[Audio] Cannot read sound \"Sounds/broken.wav\": not a RIFF/WAVE file"));
    // A name that climbs out of the root is turned down by the resource lookup, so the warning
    // carries its tag and not the audio one.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    EXPECT_TRUE(Log::Contains("[Resources] Refused asset name"));
}

}  // namespace
}  // namespace engine
