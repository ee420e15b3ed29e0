// The scenario script's parser: bad lines with their line and file, includes, repeats and
// the limits of regular expressions and of a script's length; no app is needed.

#include "hosts/script/Script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// Gives script text to Script::Parse and checks either the commands it returns or the ScriptError
// it fills in; nothing is run. Most cases sit in tables of source, expected line and expected
// message, parsed one by one with a fresh error. Line numbers start at 1 and count within the file
// named by the error, which matters once includes are involved. Include tests first write their
// files to a temporary directory and pass it to Parse as the base for relative paths. Messages are
// compared whole in the first table and as substrings in the next two, so rewording one in the
// parser means changing it here.
TEST(Script, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", 2, "unknown command 'jump'"},
        {"# c\n\nframes x\n", 3, "frames needs one whole number from 0 to 2147483647"},
        {"wait -1\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"frames 1\nwait 1e400\n", 2, "wait needs one number of seconds from 0 to 10000000"},
        {"wait 2e7\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"wait NaN\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"wait 0x10\n", 1, "wait needs one number of seconds from 0 to 10000000"},
        {"frames 99999999999\n", 1, "frames needs one whole number from 0 to 2147483647"},
        {"pose 0 1e39 0\n", 1, "pose '1e39' is not a number"},
        {"aim 0 0 1e400\n", 1, "aim '1e400' is not a number"},
        {"pose 1 2\n", 1, "pose needs X Y Z or X Y Z PITCH YAW ROLL"},
        {"pose 1e30 1 1\n", 1, "pose '1e30' is more than 1000000 m from the origin"},
        {"frames 1\npose 0 0 -1000000.5 0 0 0\n", 2,
         "pose '-1000000.5' is more than 1000000 m from the origin"},
        {"aim 0 2e6 0\n", 1, "aim '2e6' is more than 1000000 m from the origin"},
        {"pose nan 0 0\n", 1, "pose 'nan' is not a number"},
        {"pose 0 0 0 inf 0 0\n", 1, "pose 'inf' is not a number"},
        {"device nokey\n", 1, "device needs KEY=VALUE"},
        {"expect-text \"open\n", 1, "unterminated quote"},
        {"dump now\n", 1, "dump takes no arguments"},
        {"expect-color Background 1 2\n", 1, "expect-color needs NODE R G B [TOLERANCE]"},
        {"expect-color Background 0 256 0\n", 1,
         "expect-color needs whole numbers from 0 to 255 after the node, not '256'"},
        {"expect-color Background 0 0 0 1.5\n", 1,
         "expect-color needs whole numbers from 0 to 255 after the node, not '1.5'"},
    };
    for (const Case& c : cases) {
        hosts::ScriptError error{};
        EXPECT_FALSE(hosts::Script::Parse(c.source, error)) << c.source;
        EXPECT_EQ(error.line, c.line) << c.source;
        EXPECT_EQ(error.message, c.message) << c.source;
    }
    // At the bound, and with angles of many turns, a pose still reads.
    hosts::ScriptError error{};
    // The bound itself is allowed, with either sign; only values beyond it are refused.
    EXPECT_TRUE(hosts::Script::Parse("pose 1e6 -1e6 0 7200 -900 1e5\naim 0 0 -1e6\n", error))
        << error.message;
}

TEST(Script, RegularExpressionsKeepWithinTheirLimits) {
    struct Case {
        std::string regex;
        const char* message;  // empty: accepted
    };
    // Counts multiply along a nesting path, and the product may reach 1000 but not pass it: 10 x
    // 10 x 10 is accepted, 10 x 10 x 11 is not. Groups side by side do not multiply, so two of
    // 1000 pass. Of alternatives the larger counts: 50 x 20 = 1000 passes, 51 x 20 = 1020 fails. A
    // range counts by its upper end, so {0,100} twice makes 10000.
    const Case cases[] = {
        {"((a{10}){10}){10}", ""},
        {"(a{1000})(b{1000})", ""},
        {"(?:a{50}|b{50}){20}", ""},
        {"\\(a{100}\\){100}", ""},  // escaped parentheses open no group
        {"[0-9]{2,}(x){1000}", ""},
        {std::string(1000, 'a'), ""},
        {"(a{1000}){1000}", "nested counts multiply to more than 1000"},
        {"(?:(a{10}){10}){11}", "nested counts multiply to more than 1000"},
        {"(?:a{50}|b{51}){20}", "nested counts multiply to more than 1000"},
        {"(a{0,100}){0,100}", "nested counts multiply to more than 1000"},
        {"((((a{2}){2}){2}){2}){99999999999}", "a count above 1000"},
        {std::string(1001, 'a'),
         "expect-text-match needs a regular expression of at most 1000 characters (this one "
         "has 1001)"},
    };
    for (const Case& c : cases) {
        std::string quoted = "\"";
        // Inside quotes the script reads a backslash as an escape, so each one is doubled to reach
        // the regular expression as one. Otherwise \( would arrive as a plain parenthesis and open
        // a group.
        for (char ch : c.regex) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        hosts::ScriptError error{};
        const auto script =
            hosts::Script::Parse("frames 1\nexpect-text-match " + quoted + "\"\n", error);
        // An empty message marks a pattern that must parse; there is no error to look at, so the
        // checks below are skipped.
        if (*c.message == '\0') {
            EXPECT_TRUE(script) << c.regex << ": " << error.message;
            continue;
        }
        EXPECT_FALSE(script) << c.regex;
        EXPECT_EQ(error.line, 2) << c.regex;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.regex << ": " << error.message;
    }
}

// The first line ends in \r\n, and the carriage return must not end up in the text. Words without
// quotes are joined by a single space, so the two spaces between a and b become one.
TEST(Script, QuotedWordsKeepTheirSpaces) {
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse("expect-text \"Taps: 0\"\r\nexpect-text a  b\n", error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands()[0].text, "Taps: 0");
    EXPECT_EQ(script->commands()[1].text, "a b");
}

TEST(Script, IncludeReadsBesideTheScriptAndRepeatsPairWithEnds) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("halvex-include-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "openings");
    // The nested include names more.scn without its folder: a path is resolved beside the file
    // that holds the include, not beside the outermost script.
    std::ofstream(dir / "openings" / "tap.scn") << "# shared\ntap TapButton\ninclude more.scn\n";
    std::ofstream(dir / "openings" / "more.scn") << "frames 2\nbogus\n";
    // A file that includes itself would never end; the depth limit of 8 files is what stops it.
    std::ofstream(dir / "openings" / "self.scn") << "include self.scn\n";
    struct Case {
        const char* source;
        int line;
        const char* message;
        const char* file;
    };
    const Case cases[] = {
        {"frames 1\ninclude openings/tap.scn\n", 2, "unknown command 'bogus'", "openings/more.scn"},
        {"include missing.scn\n", 1, "include: cannot read 'missing.scn'", ""},
        {"include openings/self.scn\n", 1, "include: more than 8 files deep", "openings/self.scn"},
        {"repeat 2\nframes 1\n", 1, "repeat has no end", ""},
        {"frames 1\nend\n", 2, "end without repeat", ""},
        {"repeat x\nend\n", 1, "repeat needs one whole number from 0 to 2147483647", ""},
        {"expect-text-match \"(\"\n", 1, "expect-text-match '(' is not a regular expression", ""},
        {"expect-text-match a{8888888888888888888}\n", 1, "a count above 1000", ""},
        {"expect-text-match \"a{2,1001}\"\n", 1, "a count above 1000", ""},
        {"expect-text-match (a)\\99999\n", 1, "a count above 1000", ""},
        {"expect-number Counter 1 -1\n", 1, "expect-number needs a TOLERANCE >= 0", ""},
        {"tap-at 1\n", 1, "tap-at needs X Y", ""},
        {"wait-for-text Ready -2\n", 1,
         "wait-for-text needs a MAX of seconds above 0 and at most 10000000 after the text", ""},
    };
    for (const Case& c : cases) {
        hosts::ScriptError error{};
        EXPECT_FALSE(hosts::Script::Parse(c.source, error, dir)) << c.source;
        EXPECT_EQ(error.line, c.line) << c.source;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.source << ": " << error.message;
        // Empty when the fault lies in the source passed in, as with a missing include, which is
        // blamed on the line that asks for it. Otherwise it is the file's path relative to `dir`.
        EXPECT_EQ(error.file, c.file) << c.source;
    }
    // Replaces the file without its bad line, so the same include chain now parses.
    std::ofstream(dir / "openings" / "more.scn") << "frames 2\n";
    hosts::ScriptError error{};
    auto script = hosts::Script::Parse(
        "#! --scene Sandbox\ninclude openings/tap.scn\nrepeat 2\nend\n", error, dir, "runs/a.scn");
    ASSERT_TRUE(script) << error.message;
    // tap, frames, repeat and end. The option line, the comment and the include lines add no
    // commands of their own.
    ASSERT_EQ(script->commands().size(), 4u);
    // Every line names its file, an included one beside the script as the user would open it.
    EXPECT_EQ(script->commands()[1].Where(), "runs/openings/more.scn: line 1");
    EXPECT_EQ(script->commands()[2].Where(), "runs/a.scn: line 3");
    // Jumps are indexes into commands(): repeat at 2 points to its end at 3, and end points back
    // to 2.
    EXPECT_EQ(script->commands()[2].jump, 3u);
    EXPECT_EQ(script->commands()[3].jump, 2u);
    // The words after "#!" on the first line are kept apart from the commands, as options.
    EXPECT_EQ(script->optionWords(), (std::vector<std::string>{"--scene", "Sandbox"}));
    std::filesystem::remove_all(dir);
}

// Eight files each including the next ten times would make 10^8 lines; reading stops at
// the cap with the line and file where it was passed.
TEST(Script, IncludesExpandToNoMoreThanTheCap) {
    const testsupport::TempDir folder("include-cap");
    const std::filesystem::path& dir = folder.path();
    // f0 to f6 each include the next file ten times and f7 holds ten commands. Eight files is as
    // deep as includes may go, so it is the length cap and not the depth limit that stops the
    // reading.
    for (int i = 0; i < 8; ++i) {
        std::string name = "f";  // not "f" + …: g++ 12 warns falsely there (-Wrestrict)
        name += std::to_string(i) + ".scn";
        std::ofstream file(dir / name);
        for (int n = 0; n < 10; ++n) {
            if (i < 7) {
                file << "include f" << i + 1 << ".scn\n";
            } else {
                file << "frames 1\n";
            }
        }
    }
    hosts::ScriptError error{};
    EXPECT_FALSE(hosts::Script::Parse("frames 1\ninclude f0.scn\n", error, dir));
    EXPECT_EQ(error.message, "the script is more than 1000000 lines long with its includes");
    EXPECT_EQ(error.file, "f7.scn");
    // One line more than the cap: the million and first command, the last of a file.
    EXPECT_EQ(error.line, 10);
}
