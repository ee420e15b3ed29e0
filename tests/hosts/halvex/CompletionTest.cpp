/*
 * Runs a table of half-typed command lines through hosts::Complete and compares the whole result,
 * so the order of the candidates counts too. The last word of a case is the one being completed;
 * those before it decide whether it is an option or a value. Sources() supplies the names on
 * offer, while @files and @dirs come back as markers that it does not hold.
 */
#include "hosts/halvex/Completion.h"

#include <gtest/gtest.h>

namespace {

using platform::settings::KeySpec;

hosts::CompletionSources Sources() {
    hosts::CompletionSources s;
    // The flag after the kind marks a key read-only, which is why "camera." completes to nothing.
    s.deviceKeys = {
        {"network", KeySpec::Kind::Choice, false, 0, 0, {"none", "wifi"}, ""},
        {"torch.lit", KeySpec::Kind::Bool, false, 0, 0, {}, ""},
        {"screen.width", KeySpec::Kind::Int, false, 1, 16384, {}, ""},
        {"camera.x", KeySpec::Kind::Float, true, 0, 0, {}, ""},  // read-only
    };
    s.scenes = {"Main", "Start"};
    s.worlds = {"worlds/room"};
    s.paths = {"trajectories/desk"};
    return s;
}

TEST(Completion, OffersWhatTheWordUnderTheCursorCanBecome) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> want;
    };
    // A value joined by = keeps its option: --device=net gives --device=network=, while the
    // two-word form gives only the key.
    const Case cases[] = {
        {{"--sc"}, {"--script", "--screenshots", "--scene"}},
        {{"--device", ""}, {"network=", "torch.lit=", "screen.width="}},  // no read-only key
        {{"--device", "camera."}, {}},
        {{"--device", "network="}, {"network=none", "network=wifi"}},
        {{"--device", "torch.lit=f"}, {"torch.lit=false"}},
        {{"--device", "screen.width="}, {}},
        {{"--device=net"}, {"--device=network="}},
        {{"--scene=M"}, {"--scene=Main"}},
        {{"--world", ""}, {"worlds/room", "@files"}},
        {{"--play", "traj"}, {"trajectories/desk", "@files"}},
        {{"--data-dir", ""}, {"@dirs"}},
        // A value that looks like an option is still the value.
        {{"--script", "--device", "--sc"}, {"--script", "--screenshots", "--scene"}},
        {{"--scene", "--device", "net"}, {}},
        {{"--speed", ""}, {}},
        {{"--he"}, {"--headless", "--help"}},
        {{"--complete", "--dev"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hosts::Complete(c.words, Sources()), c.want)
            << "after: " << ::testing::PrintToString(c.words);
    }
}

}  // namespace
