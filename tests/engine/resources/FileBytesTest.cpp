/*
 * Checks WriteFileBytes against real files: one test reads the bytes back with ReadFileBytes, the
 * other forces three failures and compares the reported reason and what is left on disk.
 */
#include "engine/resources/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileBytes, WritesTheWholeFileAndReplacesWhatWasThere) {
    testsupport::TempDir dir("write-bytes");
    const fs::path file = dir.path() / "a.bin";
    std::string why;
    ASSERT_TRUE(WriteFileBytes(file, "an older and longer content", why)) << why;
    // The explicit length 9 keeps the embedded zero byte: three letters, the zero, five letters.
    // Without it the string would end at "new".
    const std::string bytes("new\0bytes", 9);
    ASSERT_TRUE(WriteFileBytes(file, bytes, why)) << why;
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

// A write that fails says the system's reason and leaves no partial file; a device it
// cannot fill is never removed.
TEST(WriteFileBytes, AFailedWriteSaysWhyAndLeavesNoPartialFile) {
    testsupport::TempDir dir("write-bytes");
    const std::string big(64 * 1024, 'x');
    struct Case {
        fs::path file;
        const char* why;
        bool stays;
    };
    const Case kCases[] = {
        {"/dev/full", "No space left on device", true},
        {dir.path() / "missing" / "a.bin", "No such file or directory", false},
        {dir.path() / "limited.bin", "File too large", false},
    };
    for (const Case& c : kCases) {
        std::string why;
        {
            // The 65536 bytes in big exceed this 4096, which makes the limited.bin case fail. The
            // inner block ends the limit's scope before the checks.
            testsupport::FileSizeLimit limit(4096);
            EXPECT_FALSE(WriteFileBytes(c.file, big, why)) << c.file;
        }
        EXPECT_EQ(why, c.why) << c.file;
        EXPECT_EQ(fs::exists(c.file), c.stays) << c.file;
    }
}

}  // namespace
}  // namespace engine
