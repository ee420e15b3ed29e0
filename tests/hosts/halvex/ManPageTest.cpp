/*
 * Checks that RoffText makes plain text print literally and that ManPage carries the help of the
 * rows in CommandTable, escaped by that same function.
 */
#include "hosts/halvex/ManPage.h"

#include <gtest/gtest.h>

#include "hosts/script/CommandTable.h"

namespace {

TEST(ManPage, TextCannotBecomeARoffRequest) {
    struct Case {
        const char* text;
        const char* roff;
    };
    // A dot or quote starts a request only at the beginning of a line, so the zero-width \& goes
    // in there and a.b 'c' stays unchanged.
    const Case cases[] = {
        {"--device KEY=VALUE", "\\-\\-device KEY=VALUE"},
        {"a\\b", "a\\eb"},
        {".TH evil", "\\&.TH evil"},
        {"'br", "\\&'br"},
        {"one\n.two", "one\n\\&.two"},
        {"a.b 'c'", "a.b 'c'"},
    };
    for (const Case& c : cases) EXPECT_EQ(hosts::RoffText(c.text), c.roff) << c.text;
}

// The page splits each usage line at its first two spaces into the command and its help.
TEST(ManPage, EveryCommandHasItsHelpAfterTwoSpaces) {
    const std::string page = hosts::ManPage("9.9.9");
    for (const hosts::CommandRow& row : hosts::CommandTable::Rows()) {
        const std::string usage = row.usage;
        const std::size_t gap = usage.find("  ");
        // With no gap, the substr below would start at npos and throw.
        ASSERT_NE(gap, std::string::npos) << usage;
        EXPECT_EQ(usage.rfind(row.name, 0), 0u) << usage;
        const std::string help = usage.substr(usage.find_first_not_of(' ', gap));
        // The newlines on both sides make the help match a whole line of the page.
        std::string line = "\n";
        line += hosts::RoffText(help);
        line += '\n';
        EXPECT_NE(page.find(line), std::string::npos) << help;
    }
    EXPECT_NE(page.find("\"halvex 9.9.9\""), std::string::npos);
}

}  // namespace
