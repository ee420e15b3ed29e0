/*
 * Tests how the log view folds repeated lines, without opening a window. Each case feeds a list of
 * entries and a filter to LogView::Fold and compares the rows, written out as text with a count,
 * to the expected ones.
 */
#include "hosts/desktop/LogView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using hosts::desktop::LogView;

// The rows as "text xN" strings, for readable comparisons.
std::vector<std::string> Shown(const std::vector<engine::LogEntry>& entries,
                               const std::string& hidden = "") {
    std::vector<std::string> out;
    for (const LogView::Row& r :
         LogView::Fold(entries, [&](const engine::LogEntry& e) { return e.text != hidden; })) {
        // A row holds an index into `entries`, not the text itself. A line that occurs once still
        // reads "x1".
        out.push_back(entries[r.entry].text + " x" + std::to_string(r.count));
    }
    return out;
}

}  // namespace

// The filter acts before folding: a, b, a with b hidden gives "a x2". The number in each entry
// differs within a run, so it must not keep lines apart, while the level must.
TEST(LogViewTest, IdenticalLinesInARowFoldIntoOneWithACount) {
    const LogLevel info = LogLevel::Info, warning = LogLevel::Warning;
    struct Case {
        const char* name;
        std::vector<engine::LogEntry> entries;
        std::string hidden;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a run folds",
         {{info, "Dis = 2", 1}, {info, "Dis = 2", 2}, {info, "Dis = 2", 3}},
         "",
         {"Dis = 2 x3"}},
        {"runs apart stay apart",
         {{info, "a", 1}, {info, "a", 2}, {info, "b", 3}, {info, "a", 4}},
         "",
         {"a x2", "b x1", "a x1"}},
        {"another level is another line",
         {{info, "a", 1}, {warning, "a", 2}},
         "",
         {"a x1", "a x1"}},
        {"a hidden line between joins the run",
         {{info, "a", 1}, {info, "b", 2}, {info, "a", 3}},
         "b",
         {"a x2"}},
        {"nothing", {}, "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.entries, c.hidden), c.expected) << c.name;
}
