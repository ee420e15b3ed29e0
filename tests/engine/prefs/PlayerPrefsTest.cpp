/*
 * Exercises the preference store through its static interface, against a temporary folder and with
 * the engine log as witness for errors and warnings. The store and the log belong to the whole
 * process, so the fixture closes the one and clears the other before a test starts. The usual path
 * is to open a folder, set values, open it again so that they come from the file, and compare. The
 * tests for broken files and failed writes first spoil the disk, then count the log lines tagged
 * [Prefs]. The last test forks a child that writes without pause, kills it at a random moment and
 * checks in the parent what the file still holds.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using TempDir = testsupport::TempDir;
using testsupport::FileSizeLimit;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// must tell the two apart checks for existence first.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed before the
// function returns and the next line can rely on the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Matches on the level and on a piece of the text, over the entries logged since the last
// Log::Clear().
int CountLines(LogLevel level, std::string_view needle) {
    int count = 0;
    for (const LogEntry& e : Log::Entries()) {
        if (e.level == level && e.text.find(needle) != std::string::npos) ++count;
    }
    return count;
}

// The count grows over a whole test. Expecting 1 again after a second Open() therefore shows that
// the second one reported nothing new.
int PrefsErrors() {
    return CountLines(LogLevel::Error, "[Prefs] ");
}
int PrefsWarnings() {
    return CountLines(LogLevel::Warning, "[Prefs] ");
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Closing comes before clearing, so that a line logged while closing is not counted against
    // the test about to run.
    void SetUp() override {
        PlayerPrefs::Close();
        Log::Clear();
    }
    // Runs while dir_ still exists, because members are destroyed after TearDown(). The store has
    // let go of the folder by then.
    void TearDown() override { PlayerPrefs::Close(); }

    fs::path file() const { return dir_.path() / PlayerPrefs::kFileName; }

    TempDir dir_;
};

// --- Values ---

TEST_F(PlayerPrefsTest, EveryTypeSurvivesReopen) {
    struct IntCase {
        const char* key;
        int value;
    };
    // The zero is told apart from a lost value by the default of 12345 used when reading back. The
    // last key is not ASCII, so keys have to survive as UTF-8 too.
    const IntCase kInts[] = {{"TovelMob_AppLaunchCount", 1},
                             {"ZERO", 0},
                             {"MIN", std::numeric_limits<int>::min()},
                             {"MAX", std::numeric_limits<int>::max()},
                             {"键", -7}};
    struct FloatCase {
        const char* key;
        float value;
    };
    // The values sit at the edges of the format: a whole number that could be written like an int,
    // a negative zero, the largest float and the smallest one above zero.
    const FloatCase kFloats[] = {{"F_TENTH", 0.1f},
                                 {"F_WHOLE", 2.0f},
                                 {"F_NEG_ZERO", -0.0f},
                                 {"F_BIG", 1e30f},
                                 {"F_MAX", std::numeric_limits<float>::max()},
                                 {"F_TINY", std::numeric_limits<float>::denorm_min()},
                                 // its shortest decimal reads back as a neighbour via double
                                 {"F_ODD", 7.038531e-26f}};
    struct StringCase {
        const char* key;
        std::string value;
    };
    // The empty string is read back with the default "?", so a stored empty value cannot be
    // mistaken for a missing key.
    const StringCase kStrings[] = {{"TovelMob_AdsCheckedVersion", "1.0.3"},
                                   {"EMPTY", ""},
                                   {"CHINESE", "面积 12.50㎡ 😀"},
                                   {"ESCAPES", "quote \" backslash \\ newline \n tab \t"},
                                   {"LONG", std::string(100000, 'x')}};

    PlayerPrefs::Open(dir_.path());
    for (const auto& c : kInts) PlayerPrefs::SetInt(c.key, c.value);
    for (const auto& c : kFloats) PlayerPrefs::SetFloat(c.key, c.value);
    for (const auto& c : kStrings) PlayerPrefs::SetString(c.key, c.value);

    // Closing and opening again makes the reads below come from the file, not from the values
    // still in memory.
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_.path());

    for (const auto& c : kInts) EXPECT_EQ(PlayerPrefs::GetInt(c.key, 12345), c.value) << c.key;
    for (const auto& c : kFloats) {
        float read = PlayerPrefs::GetFloat(c.key, 12345.f);
        EXPECT_EQ(read, c.value) << c.key;
        // Negative and positive zero compare equal, so the check above would let a lost sign
        // through.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.key;
        // The type has to be stored along with the value. F_WHOLE is the telling case: written as
        // a plain 2 it would read back as an int.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 12345), 12345) << c.key << " came back as an int";
    }
    for (const auto& c : kStrings) EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), c.value) << c.key;
    EXPECT_EQ(PrefsErrors(), 0);
}

// Values are not converted between types: the text "7" does not read as the int 7, nor the int 3
// as a float. The test needs no folder, since values set without Open() stay in memory.
TEST_F(PlayerPrefsTest, GetOfAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("I", 3);
    PlayerPrefs::SetFloat("F", 1.5f);
    PlayerPrefs::SetString("S", "7");

    EXPECT_EQ(PlayerPrefs::GetInt("F", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("S", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("I", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("S", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("F", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("MISSING"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSING", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("MISSING"), "");

    // A Set of another type replaces the type.
    PlayerPrefs::SetString("I", "now text");
    // The key holds one value of one type, so the old int 3 must not be found beside the new text.
    EXPECT_EQ(PlayerPrefs::GetInt("I", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("I"), "now text");
}

// Reopens after the deletions, because a key dropped from memory alone would come back from the
// file.
TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreStored) {
    PlayerPrefs::Open(dir_.path());
    PlayerPrefs::SetInt("LENGTH_HINT_KEY", 0);
    PlayerPrefs::SetInt("AREA_HINT_KEY", 0);
    PlayerPrefs::SetString("SHOW_PRIVACY", "1");
    EXPECT_TRUE(PlayerPrefs::HasKey("LENGTH_HINT_KEY"));
    EXPECT_FALSE(PlayerPrefs::HasKey("HEIGHT_HINT_KEY"));

    PlayerPrefs::DeleteKey("LENGTH_HINT_KEY");
    // Deleting a key that was never set is allowed; the error count at the end covers it.
    PlayerPrefs::DeleteKey("NEVER_SET");
    EXPECT_FALSE(PlayerPrefs::HasKey("LENGTH_HINT_KEY"));
    // The stored value was 0, so getting the default 1 shows that the key is gone and not just
    // zero.
    EXPECT_EQ(PlayerPrefs::GetInt("LENGTH_HINT_KEY", 1), 1);

    PlayerPrefs::Open(dir_.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("LENGTH_HINT_KEY"));
    EXPECT_TRUE(PlayerPrefs::HasKey("AREA_HINT_KEY"));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Open(dir_.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("AREA_HINT_KEY"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOW_PRIVACY"));
    EXPECT_EQ(PrefsErrors(), 0);
}

TEST_F(PlayerPrefsTest, WithoutOpenValuesLiveInMemoryOnly) {
    PlayerPrefs::SetInt("K", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 4);
    // With no folder open there is nothing to store, and that counts as success.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file()));

    PlayerPrefs::Open(dir_.path());
    // Opening a folder starts from what its file holds. K was set before that, and is neither kept
    // nor written into the new folder.
    EXPECT_FALSE(PlayerPrefs::HasKey("K"));
    // Counts the whole log, so a warning or an info line would fail the test as well as an error.
    EXPECT_EQ(Log::Count(), 0);
}

TEST_F(PlayerPrefsTest, MissingFileIsEmptyAndQuiet) {
    // Neither folder of this path exists yet. Both have to be there once Save() has returned true.
    fs::path nested = dir_.path() / "a" / "b";
    PlayerPrefs::Open(nested);
    EXPECT_FALSE(PlayerPrefs::HasKey("K"));
    EXPECT_EQ(Log::Count(), 0);

    PlayerPrefs::SetInt("K", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(nested / PlayerPrefs::kFileName));
}

// JSON has no NaN or infinity and its text must be valid UTF-8, so such input could not be stored.
// The earlier value of the key stays, and a refused new key is not created.
TEST_F(PlayerPrefsTest, UnstorableInputIsRefusedAndChangesNothing) {
    PlayerPrefs::Open(dir_.path());
    PlayerPrefs::SetFloat("F", 1.f);
    PlayerPrefs::SetString("S", "kept");

    PlayerPrefs::SetFloat("F", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("F", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("NEW", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("S", "bad \xff\xfe bytes");
    // The byte C3 opens a two-byte UTF-8 sequence and nothing follows it, so here the key itself
    // is the invalid part.
    PlayerPrefs::SetInt("bad key \xc3", 1);
    // One warning for each refused call: NaN, plus infinity, minus infinity, the bad value and the
    // bad key.
    EXPECT_EQ(PrefsWarnings(), 5);

    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PrefsErrors(), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("F"), 1.f);
    EXPECT_FALSE(PlayerPrefs::HasKey("NEW"));
    EXPECT_EQ(PlayerPrefs::GetString("S"), "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("bad key \xc3"));
}

TEST_F(PlayerPrefsTest, SnapshotListsEveryValueWithItsType) {
    PlayerPrefs::SetInt("A", 3);
    PlayerPrefs::SetFloat("B", 2.0f);
    PlayerPrefs::SetString("C", "中");

    nlohmann::json expected = nlohmann::json::parse(R"({
        "A": {"type": "int", "value": 3},
        "B": {"type": "float", "value": 2.0},
        "C": {"type": "string", "value": "中"}})");
    nlohmann::json snapshot = nlohmann::json::parse(PlayerPrefs::Snapshot());
    EXPECT_EQ(snapshot, expected);
    // The JSON library holds 2 and 2.0 to be equal, so the comparison above would not notice a
    // float listed as an integer.
    EXPECT_TRUE(snapshot["B"]["value"].is_number_float());
}

// --- Broken files ---

TEST_F(PlayerPrefsTest, UnreadableFileIsReportedOnceAndKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first text starts with a zero byte, so its length of 11 is given explicitly; a plain
    // literal would end at once. Several cases are valid JSON but not a flat object of storable
    // values: 4294967296 is 2^32 and does not fit an int, and 1e300 is beyond the largest float,
    // about 3.4e38.
    const Case kCases[] = {
        {"garbage bytes", std::string("\x00\xff\x13garbage\x80", 11)},
        {"empty file", ""},
        {"array", "[1, 2, 3]"},
        {"bare string", "\"A\""},
        {"truncated", "{\n  \"A\": 1,\n  \"B\": \"tru"},
        {"boolean value", "{\"A\": true}"},
        {"nested value", "{\"A\": {\"x\": 1}}"},
        {"int out of range", "{\"A\": 4294967296}"},
        {"float out of range", "{\"A\": 1e300}"},
        {"bad UTF-8", "{\"A\": \"\xff\"}"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the file moved aside gets the number 1 each time.
        TempDir dir;
        fs::path prefs = dir.path() / PlayerPrefs::kFileName;
        fs::path aside = dir.path() / "prefs.json.corrupt-1";
        WriteBytes(prefs, c.bytes);
        Log::Clear();

        PlayerPrefs::Open(dir.path());
        EXPECT_EQ(PrefsErrors(), 1);
        // In the truncated case A stands complete before the break, yet it must not be picked up:
        // a broken file is refused as a whole.
        EXPECT_FALSE(PlayerPrefs::HasKey("A"));
        // Has to stop the case here, because reading a missing file gives an empty string, which
        // would pass the comparison below for the empty file.
        ASSERT_TRUE(fs::is_regular_file(aside));
        EXPECT_EQ(ReadBytes(aside), c.bytes);

        PlayerPrefs::SetInt("A", 5);
        // The second Open() finds the good file written after the first. It loads that, reports
        // nothing more and leaves the file set aside as it was.
        PlayerPrefs::Open(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("A"), 5);
        EXPECT_EQ(PrefsErrors(), 1);
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        PlayerPrefs::Close();
    }
}

// The number in the name moves on to the first free one: corrupt-1 is taken, so the new broken
// file becomes corrupt-2.
TEST_F(PlayerPrefsTest, EarlierAsideFileIsNeverOverwritten) {
    fs::path first = dir_.path() / "prefs.json.corrupt-1";
    WriteBytes(first, "first");
    WriteBytes(file(), "second");

    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(ReadBytes(first), "first");
    EXPECT_EQ(ReadBytes(dir_.path() / "prefs.json.corrupt-2"), "second");
}

// A folder at the file's path can be neither read nor replaced by a file. Once it is renamed the
// path is free, and K can be stored there.
TEST_F(PlayerPrefsTest, FolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(file());
    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PrefsErrors(), 1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "prefs.json.corrupt-1"));

    PlayerPrefs::SetInt("K", 2);
    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 2);
    EXPECT_EQ(PrefsErrors(), 1);
}

// --- Failed writes ---

TEST_F(PlayerPrefsTest, UnwritableFolderKeepsValuesInMemoryAndSaysSoOnce) {
    // A regular file stands where a parent folder is needed, so blocker / "data" cannot be
    // created. This fails whatever rights the test runs with.
    fs::path blocker = dir_.path() / "file";
    WriteBytes(blocker, "not a folder");

    PlayerPrefs::Open(blocker / "data");
    EXPECT_EQ(PrefsErrors(), 1);

    PlayerPrefs::SetInt("K", 1);
    PlayerPrefs::SetString("S", "x");
    EXPECT_EQ(PrefsErrors(), 1) << "one cause, one report";
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("S"), "x");
    EXPECT_FALSE(PlayerPrefs::Save());

    // The folder can be made once the file in its way is gone: nothing was lost.
    fs::remove(blocker);
    // Setting one more value and opening again is enough for K and S to reach the disk too, though
    // their own writes failed earlier.
    PlayerPrefs::SetInt("L", 2);
    PlayerPrefs::Open(blocker / "data");
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("S"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("L"), 2);
}

TEST_F(PlayerPrefsTest, FullDiskIsReportedOnceEvenWhenQuietAndLosesNothing) {
    // Longer than the limit of 1024 bytes set below, so a file that holds this value cannot be
    // written in full.
    const std::string kLong(4000, 'm');
    // With the echo off, ordinary lines stay off standard error. The write error has to show there
    // all the same.
    Log::SetEcho(false);
    PlayerPrefs::Open(dir_.path());
    PlayerPrefs::SetInt("SHOW_PRIVACY", 1);
    std::string stderrText;
    {
        // Room for the error line on the captured standard error, not for the file.
        FileSizeLimit limit(1024);
        ::testing::internal::CaptureStderr();
        PlayerPrefs::SetInt("SHOW_PRIVACY", 0);  // the user's consent
        PlayerPrefs::SetString("SYSTEM_MESSAGE", kLong);
        PlayerPrefs::DeleteKey("SHOW_PRIVACY_OLD");
        // The result tells that the write has been tried by now, so its error line is already in
        // the captured text when that is collected.
        EXPECT_FALSE(PlayerPrefs::Save());
        stderrText = ::testing::internal::GetCapturedStderr();
    }
    Log::SetEcho(true);
    EXPECT_EQ(PrefsErrors(), 1);
    // One line break means one line, though several changes were made while the disk was full.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_NE(
        stderrText.find("[error] [Prefs] Cannot write " + file().string() + ": File too large"),
        std::string::npos)
        << stderrText;
    EXPECT_EQ(PlayerPrefs::GetInt("SHOW_PRIVACY"), 0);
    // The failed write must not touch the real file, not even with the part that fitted. The new
    // values live in memory until a later write succeeds.
    EXPECT_EQ(ReadBytes(file()).find("SYSTEM_MESSAGE"), std::string::npos) << "the old file stays";

    // Space is back: the next write stores every value, and says so.
    PlayerPrefs::SetInt("LENGTH_HINT_KEY", 0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(CountLines(LogLevel::Info, "[Prefs] Saved "), 1);
    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("SHOW_PRIVACY", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("SYSTEM_MESSAGE"), kLong);
    EXPECT_TRUE(PlayerPrefs::HasKey("LENGTH_HINT_KEY"));
    // The extension is what follows the last dot, so a leftover such as prefs.json.tmp or a file
    // set aside would fail here.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
    }
}

TEST_F(PlayerPrefsTest, TemporaryFilesOfKilledRunsGoAtOpenOthersStay) {
    WriteBytes(file(), R"({"K": 1})");
    // Names the store gives its own temporary files: with nothing or with a number before .tmp.
    const char* stale[] = {"prefs.json.tmp", "prefs.json.4242.tmp"};
    // Names that come close but must stay: a file set aside, one with a letter where the number
    // belongs, and one that does not begin with the store's file name.
    const char* kept[] = {"prefs.json.corrupt-1", "prefs.json.x.tmp", "notes.tmp"};
    for (const char* name : stale) WriteBytes(dir_.path() / name, "{");
    for (const char* name : kept) WriteBytes(dir_.path() / name, "{");
    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 1);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(dir_.path() / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_.path() / name)) << name;
    EXPECT_EQ(PrefsErrors(), 0);
}

TEST_F(PlayerPrefsTest, SaveStoresWhatAFailedWriteLeftInMemory) {
    PlayerPrefs::Open(dir_.path());
    PlayerPrefs::SetInt("KEPT", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    fs::remove_all(dir_.path());
    // Puts a plain file where the folder was, so the store cannot simply create the folder again
    // and the next write has to fail.
    WriteBytes(dir_.path(), "the folder is gone");

    PlayerPrefs::SetInt("LATE", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PrefsErrors(), 1);

    fs::remove(dir_.path());
    fs::create_directory(dir_.path());
    // No value was set since the failure, so Save() itself must know that something is still
    // unwritten. The old file went with the folder, so KEPT has to be written again along with
    // LATE.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("KEPT"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LATE"), 2);
    EXPECT_EQ(PrefsErrors(), 1);
}

// The writer works on its own thread; the moments when the app may be killed wait for it.
TEST_F(PlayerPrefsTest, PauseQuitAndCloseReturnWithEverythingOnDisk) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> moment;
    };
    // The text in what is also stored as LAST. It differs from case to case, so a file left by the
    // case before cannot pass for this one's.
    const Case cases[] = {
        {"pause", [](Engine& e) { e.SetPaused(true); }},
        {"quit", [](Engine& e) { e.Quit(); }},
        {"close", [](Engine&) { PlayerPrefs::Close(); }},
    };
    for (const Case& c : cases) {
        Engine e;
        PlayerPrefs::Open(dir_.path());
        for (int i = 0; i < 200; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "K%d", i);
            PlayerPrefs::SetInt(key, i);
        }
        PlayerPrefs::SetString("LAST", c.what);
        c.moment(e);
        // Reads the file directly while the store may still be open. Opening it again first could
        // finish the pending write and hide that the moment itself had not waited.
        const nlohmann::json stored = nlohmann::json::parse(ReadBytes(file()));
        EXPECT_EQ(stored.value("LAST", ""), c.what) << c.what;
        EXPECT_EQ(stored.value("K199", -1), 199) << c.what;
        PlayerPrefs::Close();
    }
}

// --- Crash safety ---

// Streamed: g++ 12 warns falsely (-Wrestrict) about "v" + std::to_string(i) once inlined.
std::string Grown(int i) {
    // Ties the text to its number and lets the length vary, so the file grows and shrinks between
    // writes: 3 gives v3xxx, and 700 gives v700 with no x after it.
    std::ostringstream s;
    s << 'v' << i << std::string(i % 700, 'x');
    return s.str();
}

// Writes K = i, then S = Grown(i), for ever, continuing from what the file holds; a
// pair the previous writer left half done is completed first, so the file always holds
// S = Grown(K) or Grown(K - 1). Says on `report` when it starts writing, then after
// every few pairs saves and reports the K that Save() acknowledged.
[[noreturn]] void RunWriter(const fs::path& dir, int report) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetEcho(false);
    PlayerPrefs::Open(dir);
    // The value in the file, not a count from zero, so K keeps rising from one round to the next.
    int i = PlayerPrefs::GetInt("K");
    (void)::write(report, "!", 1);
    PlayerPrefs::SetString("S", Grown(i));
    for (++i;; ++i) {
        PlayerPrefs::SetInt("K", i);
        PlayerPrefs::SetString("S", Grown(i));
        // The number goes out after Save() has returned true, so a number in the pipe stands for a
        // value that must survive the kill. It is written as the raw bytes of an int, which the
        // parent reads back in the same size.
        if (i % 8 == 0 && PlayerPrefs::Save()) (void)::write(report, &i, sizeof i);
    }
}

// The last K the writer reported as saved before it died, or -1.
int LastAcknowledged(int report) {
    // Reading ends when no write end of the pipe is open any more. The parent must therefore have
    // closed its own copy and the child must be dead, or the loop would wait for ever.
    int last = -1;
    int value = 0;
    while (::read(report, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    return last;
}

// Starts from a complete pair, K = 0 with S = Grown(0), and closes the store before forking. Only
// the calling thread lives on in a forked child, so the child opens the store for itself.
TEST_F(PlayerPrefsTest, KilledWriterAlwaysLeavesALoadableFile) {
    constexpr int kRounds = 150;
    PlayerPrefs::Open(dir_.path());
    PlayerPrefs::SetInt("K", 0);
    PlayerPrefs::SetString("S", Grown(0));
    PlayerPrefs::Close();

    // The delays differ from run to run; the trace prints the seed with a failure, so the same
    // delays can be tried again.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);

    int last = 0;
    int advanced = 0;
    int acknowledgedRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // RunWriter() does not return, so the child never reaches the parent's code below.
        if (child == 0) RunWriter(dir_.path(), ready[1]);
        ::close(ready[1]);
        // The delay counts from the first write, so start-up cost does not eat it. Every
        // tenth round also waits for a save to be acknowledged, so a loaded machine still
        // kills some writers after a save.
        char byte;
        (void)::read(ready[0], &byte, 1);
        // Stays -1 when the round does not wait. A number read here is gone from the pipe, so it
        // is combined below with what LastAcknowledged() still finds.
        int waitedFor = -1;
        if (round % 10 == 0) (void)::read(ready[0], &waitedFor, sizeof waitedFor);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone: its end of the pipe is closed, and nobody writes to
        // the folder while the parent opens it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int acknowledged = std::max(waitedFor, LastAcknowledged(ready[0]));
        ::close(ready[0]);

        PlayerPrefs::Open(dir_.path());
        // The log is not cleared between rounds, so this covers the rounds before as well.
        ASSERT_EQ(PrefsErrors(), 0) << "round " << round;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            ASSERT_NE(entry.path().extension(), ".tmp") << "round " << round;
        }
        int k = PlayerPrefs::GetInt("K", -1);
        std::string s = PlayerPrefs::GetString("S", "missing");
        ASSERT_GE(k, last) << "round " << round;
        ASSERT_GE(k, acknowledged) << "round " << round << ": a saved value was lost";
        if (acknowledged >= 0) ++acknowledgedRounds;
        // K and S are set one after the other, so a kill can fall between them. K = 5 with the
        // text for 4 is fine; 5 with the text for 3 would mean that writes were lost or stored out
        // of order.
        ASSERT_TRUE(s == Grown(k) || s == Grown(k - 1)) << "round " << round << " K=" << k;
        if (k > last) ++advanced;
        last = k;
        PlayerPrefs::Close();
    }
    // Without these two checks the test would also pass if the child had never written or saved
    // anything.
    EXPECT_GT(advanced, 0) << "the writer never got to write";
    EXPECT_GT(acknowledgedRounds, 0) << "no Save() returned before a kill";
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
