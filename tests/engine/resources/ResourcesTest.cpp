/*
 * Exercises finding and loading assets by name, against real files that the tests write into a
 * temporary folder. The fixture points the static root of Resources at an "assets" folder in there
 * and clears the log, so a test can count the warnings its own calls cause. Small helpers write
 * text and PNG files, and the tests then ask Resources for them and compare contents, warnings and
 * sprite identity. The root outlives a test, so it is reset afterwards.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using TempDir = testsupport::TempDir;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // An ofstream does not create directories, and a failed open would go unnoticed here.
    fs::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller uses it.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels whose every byte differs, so a swapped channel or row shows.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The cast wraps modulo 256: index 36 gives 253, index 37 gives 260 - 256 = 4. As 7 is
        // odd, values repeat only after 256 bytes, exactly the size of the largest picture used
        // here, 8 x 8 x 4.
        pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return pixels;
}

void WritePng(const fs::path& file, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels) {
    fs::create_directories(file.parent_path());
    // The last argument is the row stride in bytes; rows are packed without padding. ASSERT_NE
    // requires a void function and leaves only this helper when it fails, so the calling test goes
    // on.
    ASSERT_NE(
        stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels), 0);
}

// Counts by level and prefix over the entries still in the log, so call Log::Clear first to count
// just the calls that follow.
int ResourceWarnings() {
    int count = 0;
    for (const LogEntry& e : Log::Entries()) {
        if (e.level == LogLevel::Warning && e.text.starts_with("[Resources] ")) ++count;
    }
    return count;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is a subfolder, so a test can put files beside it: outside the root, yet still
        // inside the temporary directory.
        root_ = dir_.path() / "assets";
        fs::create_directories(root_);
        Resources::SetRoot(root_);
        Log::Clear();
    }
    // An empty path selects the default root again, so later tests do not inherit this test's
    // folder.
    void TearDown() override { Resources::SetRoot({}); }

    TempDir dir_;
    fs::path root_;
};

TEST_F(ResourcesTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    // These files really exist one level above the root. A name that escaped would therefore find
    // content and fail the checks, instead of passing because nothing is there.
    WriteBytes(dir_.path() / "secret.txt", "outside");
    WritePng(dir_.path() / "secret.png", 1, 1, 4, Pattern(1, 1, 4));
    WriteBytes(root_ / "UI" / "inside.txt", "inside");
    const std::string kNames[] = {
        "../secret",
        "../secret.txt",
        "UI/../../secret",
        "UI/../../secret.png",
        "./../secret",
        "..",
        (dir_.path() / "secret").string(),
        (dir_.path() / "secret.txt").string(),
        "",
    };
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count of 4 below covers just the four calls of this round.
        Log::Clear();
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_EQ(Resources::LoadSprite(name), nullptr);
        EXPECT_EQ(Resources::FullPath(name), fs::path());
        EXPECT_FALSE(Resources::Exists(name));
        EXPECT_EQ(ResourceWarnings(), 4);
    }
    // A ".." that stays inside is refused all the same: names are not paths.
    EXPECT_EQ(Resources::LoadText("UI/../UI/inside"), std::nullopt);
    // The same file by its plain name, which shows that the refusal above comes from the ".." and
    // not from a missing file.
    EXPECT_EQ(Resources::LoadText("UI/inside"), "inside");
}

TEST_F(ResourcesTest, TextAssetIsFoundWithOrWithoutItsExtension) {
    WriteBytes(root_ / "TovelMobLoader.json", R"({"_settings": {}})");
    WriteBytes(root_ / "Html" / "index_zh_cn.html", "<html>测量</html>");
    WriteBytes(root_ / "notes.txt", "notes");
    WriteBytes(root_ / "plain", "plain");
    WriteBytes(root_ / "both", "exact name");
    WriteBytes(root_ / "both.json", "json");
    WriteBytes(root_ / "multi.txt", "txt");
    WriteBytes(root_ / "multi.html", "html");
    WriteBytes(root_ / "multi.json", "json");
    WriteBytes(root_ / "v1.2.txt", "dotted");

    struct Case {
        const char* name;
        const char* text;
    };
    // An exact file name wins over an added extension: "both" gives the file without one, not
    // both.json. Among the extensions json comes before txt and html. A dot inside a name does not
    // stop the search, so "v1.2" still finds v1.2.txt.
    const Case kCases[] = {
        {"TovelMobLoader", R"({"_settings": {}})"},
        {"TovelMobLoader.json", R"({"_settings": {}})"},
        {"Html/index_zh_cn", "<html>测量</html>"},
        {"Html/index_zh_cn.html", "<html>测量</html>"},
        {"notes", "notes"},
        {"plain", "plain"},
        {"both", "exact name"},
        {"multi", "json"},
        {"v1.2", "dotted"},
    };
    // An empty optional is unequal to any text, so a failed load shows here without a separate
    // check.
    for (const Case& c : kCases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
    EXPECT_EQ(ResourceWarnings(), 0);
}

TEST_F(ResourcesTest, MissingTextAssetGivesNothingWithAWarning) {
    fs::create_directories(root_ / "Html");
    EXPECT_EQ(Resources::LoadText("Html/missing"), std::nullopt);
    // A folder of that name exists, but it is no text asset: it gives nothing and warns like a
    // missing file.
    EXPECT_EQ(Resources::LoadText("Html"), std::nullopt);
    EXPECT_EQ(ResourceWarnings(), 2);
}

TEST_F(ResourcesTest, SpriteIsLoadedWithItsSizeAndPixels) {
    const std::vector<std::uint8_t> rgba = Pattern(3, 2, 4);
    WritePng(root_ / "UI" / "Tools" / "ruler.png", 3, 2, 4, rgba);

    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("UI/Tools/ruler");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "ruler");
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_EQ(sprite->pixels(), rgba);
    // Compares pointers, not pixels: both spellings of the name must give the same sprite object.
    EXPECT_EQ(Resources::LoadSprite("UI/Tools/ruler.png"), sprite);
    EXPECT_EQ(ResourceWarnings(), 0);
}

TEST_F(ResourcesTest, GreyPictureIsExpandedToRgba) {
    // Two channels mean grey and alpha. The bytes 1, 8, 15, 22 must become 1 1 1 8 and 15 15 15
    // 22: grey is copied to red, green and blue, and alpha is kept.
    const std::vector<std::uint8_t> greyAlpha = Pattern(2, 1, 2);
    WritePng(root_ / "torch_on.png", 2, 1, 2, greyAlpha);

    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("torch_on");
    ASSERT_NE(sprite, nullptr);
    const std::vector<std::uint8_t> expected = {
        greyAlpha[0], greyAlpha[0], greyAlpha[0], greyAlpha[1],
        greyAlpha[2], greyAlpha[2], greyAlpha[2], greyAlpha[3],
    };
    EXPECT_EQ(sprite->pixels(), expected);
}

TEST_F(ResourcesTest, MissingOrBrokenSpriteGivesNullWithAWarning) {
    WritePng(dir_.path() / "good.png", 4, 4, 4, Pattern(4, 4, 4));
    const std::string good = ReadBytes(dir_.path() / "good.png");
    WriteBytes(root_ / "text.png", "not a picture");
    // Half a file still begins with the PNG signature but has lost its end. LoadSprite itself must
    // refuse it, not leave the damage to the later decoding.
    WriteBytes(root_ / "cut.png", good.substr(0, good.size() / 2));
    fs::create_directories(root_ / "folder.png");

    for (const char* name : {"missing", "text", "cut", "folder"}) {
        Log::Clear();
        EXPECT_EQ(Resources::LoadSprite(name), nullptr) << name;
        EXPECT_EQ(ResourceWarnings(), 1) << name;
    }

    // A failure is not remembered: the repaired file loads.
    WriteBytes(root_ / "text.png", good);
    std::shared_ptr<Sprite> repaired = Resources::LoadSprite("text");
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->width(), 4);
}

// A whole PNG is decoded when its pixels are first asked for; pixels that turn out broken
// then are transparent, with one warning, and the sprite keeps its size.
TEST_F(ResourcesTest, SpritePixelsBrokenPastTheHeaderAreTransparentWithAWarning) {
    WritePng(dir_.path() / "good.png", 8, 8, 4, Pattern(8, 8, 4));
    std::string bytes = ReadBytes(dir_.path() / "good.png");
    // A PNG chunk is a 4-byte length, a 4-byte type, then its data. Skipping the type by 4, the
    // loop overwrites the first eight bytes of compressed data and leaves the header with the
    // picture's size intact.
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    for (std::size_t i = data + 4; i < data + 12; ++i) bytes[i] = static_cast<char>(0xFF);
    WriteBytes(root_ / "garbled.png", bytes);

    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("garbled");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 8);
    EXPECT_EQ(sprite->height(), 8);
    // Drops whatever loading logged, so the warning counted below must come from asking for the
    // pixels.
    Log::Clear();
    EXPECT_EQ(sprite->pixels(), std::vector<std::uint8_t>(8 * 8 * 4, 0));
    // The second request must give the same size without logging again; the single warning
    // expected below covers both calls.
    EXPECT_EQ(sprite->pixels().size(), 8u * 8 * 4);
    int warnings = 0;
    for (const LogEntry& e : Log::Entries()) {
        warnings += e.level == LogLevel::Warning && e.text.find("garbled") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(ResourcesTest, NewRootDropsCachedSprites) {
    WritePng(root_ / "icon.png", 1, 1, 4, Pattern(1, 1, 4));
    // Loads the 1 x 1 picture under the name that the second root uses too. If it survived
    // SetRoot, the width below would be 1, not 5.
    ASSERT_NE(Resources::LoadSprite("icon"), nullptr);

    fs::path other = dir_.path() / "other";
    WritePng(other / "icon.png", 5, 3, 4, Pattern(5, 3, 4));
    Resources::SetRoot(other);
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("icon");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 5);
}

TEST_F(ResourcesTest, FullPathAndExistsNameFilesUnderTheRoot) {
    WriteBytes(root_ / "Html" / "index_zh_cn.html", "<html></html>");
    WritePng(root_ / "UI" / "Tools" / "level.png", 1, 1, 4, Pattern(1, 1, 4));
    WriteBytes(root_ / "TovelMobLoader.json", "{}");

    EXPECT_EQ(Resources::FullPath("Html/index_zh_cn.html"), root_ / "Html" / "index_zh_cn.html");
    EXPECT_TRUE(Resources::FullPath("Html/index_zh_cn.html").is_absolute());

    for (const char* name : {"Html/index_zh_cn.html", "Html/index_zh_cn", "UI/Tools/level",
                             "UI/Tools/level.png", "TovelMobLoader"}) {
        EXPECT_TRUE(Resources::Exists(name)) << name;
    }
    // Folders are not assets, so they give false as well. Unlike the load calls, Exists does not
    // warn about a name it cannot find.
    for (const char* name : {"UI/Tools/none", "UI/Tools", "Html"}) {
        EXPECT_FALSE(Resources::Exists(name)) << name;
    }
    EXPECT_EQ(ResourceWarnings(), 0);
}

TEST_F(ResourcesTest, RelativeRootIsMadeAbsolute) {
    // The working directory belongs to the whole process, so it is put back before the check. Root
    // still equal to root_ then shows that "assets" was resolved when SetRoot was called.
    fs::path previous = fs::current_path();
    fs::current_path(dir_.path());
    Resources::SetRoot("assets");
    fs::current_path(previous);
    EXPECT_EQ(Resources::Root(), root_);
}

TEST_F(ResourcesTest, DefaultRootFallsBackToTheEnvironment) {
    std::error_code ec;
    // On Linux this link names the running binary. The fallback to the variable can be seen only
    // when no assets folder lies beside it.
    fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
    if (fs::exists(beside)) GTEST_SKIP() << "an assets folder sits beside the test binary";

    const char* saved = std::getenv(Resources::kRootVariable);
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string previous = saved ? saved : "";
    ::setenv(Resources::kRootVariable, root_.c_str(), 1);
    Resources::SetRoot({});
    // Read while the variable still names root_. The check waits until the environment is as
    // before, including the case where the variable was unset.
    fs::path found = Resources::Root();
    if (saved) {
        ::setenv(Resources::kRootVariable, previous.c_str(), 1);
    } else {
        ::unsetenv(Resources::kRootVariable);
    }
    EXPECT_EQ(found, root_);
}

}  // namespace
}  // namespace engine
