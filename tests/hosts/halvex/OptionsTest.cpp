/*
 * Checks how words become Options, and that a refusal yields an empty optional plus a reason in
 * error. CommandLine() feeds ParseCommandLine the way main would, and WithScriptOptions then
 * merges a script's own option words beneath an already parsed command line. ParseOptions is
 * called directly where single switches are tried without the rest of a command line.
 */
#include "hosts/halvex/Options.h"

#include <gtest/gtest.h>

namespace {

std::optional<hosts::Options> CommandLine(std::vector<std::string> words, std::string& error) {
    // The program name fills argv[0]. It goes in before the pointers are taken, because the insert
    // can move the strings.
    words.insert(words.begin(), "halvex");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return hosts::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // 1001 lies just past the limit of 1000. A switch takes no value, so --quiet=yes is reported
    // whole as an unknown option.
    const Case cases[] = {
        {{"--script", "a.scn", "--speed", "0"}, "--speed needs a number above 0"},
        {{"--speed=fast"}, "--speed needs a number above 0"},
        {{"--speed", "1001"}, "--speed needs a number above 0, at most 1000"},
        {{"--headless"}, "--headless needs --script"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--quiet=yes"}, "unknown option '--quiet=yes'"},
        {{"--random-seed", "-1"}, "--random-seed needs a whole number >= 0"},
        {{"--random-seed=plates"}, "--random-seed needs a whole number >= 0"},
        {{"--export-world", "worlds/room"}, "--export-world needs a world and a file to write"},
        {{"--export-world=worlds/room"}, "--export-world needs a world and a file to write"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine(c.words, error)) << c.error;
        // A substring is enough, so the rows for 0 and "fast" need not spell out the upper limit.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Options, EqualsFormAndSpaceFormMeanTheSame) {
    std::string error;
    auto o = CommandLine({"--headless", "--script=a.scn", "--scene=Main", "--device",
                          "network=none", "--device=clock=2020-10-20 18:00:00", "--world=w.json",
                          "--random-seed", "7", "--record", "s.scn", "--show-planes"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host.randomSeed, 7u);
    EXPECT_EQ(o->script, "a.scn");
    EXPECT_EQ(o->record, "s.scn");
    EXPECT_TRUE(o->host.showPlanes);
    EXPECT_EQ(o->host.firstScene, "Main");
    EXPECT_EQ(o->host.world, "w.json");
    // Only the first = separates option from value: --device=clock=2020-10-20 18:00:00 keeps
    // clock=2020-10-20 18:00:00 intact. Repeated --device words add up in the order given.
    EXPECT_EQ(o->host.deviceSettings,
              (std::vector<std::string>{"network=none", "clock=2020-10-20 18:00:00"}));
}

TEST(Options, TheCommandLineWinsOverTheScriptsLines) {
    std::string error;
    auto line = CommandLine(
        {"--headless", "--script", "a.scn", "--scene", "Quit", "--device", "network=wifi"}, error);
    ASSERT_TRUE(line) << error;
    // Single values from the script only fill gaps: Quit stays over Main, while the world and the
    // seed, not given on the command line, come from the script.
    auto o = hosts::WithScriptOptions(
        *line,
        {"--scene", "Main", "--world", "w.json", "--device", "network=none", "--random-seed", "3"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host.firstScene, "Quit");
    EXPECT_EQ(o->host.world, "w.json");
    EXPECT_EQ(o->host.randomSeed, 3u);
    // Applied in order, so the command line's setting is the one that stays.
    EXPECT_EQ(o->host.deviceSettings, (std::vector<std::string>{"network=none", "network=wifi"}));
    EXPECT_FALSE(hosts::WithScriptOptions(*line, {"--script", "b.scn"}, error));
    EXPECT_NE(error.find("#! lines may not choose what runs"), std::string::npos) << error;
}

TEST(Options, EverySwitchOfTheTableSetsSomething) {
    for (const hosts::OptionRow& row : hosts::OptionRows()) {
        // A row with an argument would fail here for want of its value.
        if (row.argument) continue;
        std::string error;
        // CommandLine() would not do here, since it refuses --headless without --script.
        EXPECT_TRUE(hosts::ParseOptions({row.name}, error)) << row.name << ": " << error;
        if (row.alias) {
            EXPECT_TRUE(hosts::ParseOptions({row.alias}, error)) << row.alias;
        }
    }
}

TEST(Options, ExportWorldTakesAWorldAndAFileToWrite) {
    // The option takes two values and = can carry only the first, so the file is the next word in
    // both forms. The trailing --quiet shows that parsing resumes after the file.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--export-world", "worlds/room", "room.glb", "--quiet"},
          std::vector<std::string>{"--export-world=worlds/room", "room.glb", "--quiet"}}) {
        std::string error;
        auto o = CommandLine(words, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->exportWorld, "worlds/room");
        EXPECT_EQ(o->exportTo, "room.glb");
        EXPECT_TRUE(o->quiet);
        EXPECT_FALSE(hosts::WithScriptOptions(*o, {"--export-world", "a", "b.glb"}, error));
        EXPECT_NE(error.find("#! lines may not choose what runs"), std::string::npos) << error;
    }
}

TEST(Options, CompleteTakesTheRestOfTheLineAsItsWords) {
    std::string error;
    // Words after --complete are kept unparsed, so --frobnicate, refused elsewhere, is no error
    // here.
    auto o = CommandLine({"--complete", "--device", "scr", "--frobnicate"}, error);
    ASSERT_TRUE(o) << error;
    // complete is itself optional, so it must be checked before it is dereferenced.
    ASSERT_TRUE(o->complete);
    EXPECT_EQ(*o->complete, (std::vector<std::string>{"--device", "scr", "--frobnicate"}));
    auto line = CommandLine({"--quiet"}, error);
    ASSERT_TRUE(line) << error;
    for (const char* word : {"--manpage", "--complete"}) {
        EXPECT_FALSE(hosts::WithScriptOptions(*line, {word}, error)) << word;
        EXPECT_NE(error.find("#! lines may not choose what runs"), std::string::npos) << error;
    }
}
