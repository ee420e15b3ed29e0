// Where the web page puts its glyphs (line breaking of CJK text, read from the draw list),
// and the page laid out in a run that makes no pictures, so scrolling it works the same.

#include "hosts/overlays/WebPage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/TextShaper.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/script/Script.h"
#include "platform/android/framework/WebViewScreen.h"
#include "shaping/TextEngine.h"

namespace {

struct Glyph {
    float x;
    std::uint32_t face, index;
};

bool Same(const Glyph& g, const engine::ShapedGlyph& s) {
    return g.face == s.face && g.index == s.index;
}

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_.Install();
        dir_ = std::filesystem::temp_directory_path() /
               ("halvex-webpage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        platform::android::WebViewScreen::Get().Reset();
    }
    void TearDown() override {
        platform::android::WebViewScreen::Get().Reset();
        std::filesystem::remove_all(dir_);
    }

    // The glyphs of a page holding one narrow paragraph of `body`, line by line from the top,
    // each line left to right.
    std::vector<std::vector<Glyph>> Lines(const std::string& body) {
        const std::filesystem::path file = dir_ / ("page" + std::to_string(pages_++) + ".html");
        std::ofstream(file) << "<html><body style=\"margin:0\"><p style=\"width:96px;margin:0;"
                               "font-size:16px\">"
                            << body << "</p></body></html>";
        platform::android::WebViewScreen::Get().Show("file://" + file.string(), 0, 0, 1080, 1920);
        engine::DrawList list;
        list.width = 1080;
        list.height = 1920;
        page_.AddTo(list);
        std::map<float, std::vector<Glyph>, std::greater<>> byBaseline;
        for (const engine::GlyphRun& run : list.glyphRuns) {
            for (const engine::ShapedGlyph& g : run.line->glyphs) {
                byBaseline[std::round(run.origin.y + g.y * run.size)].push_back(
                    {run.origin.x + g.x * run.size, g.face, g.index});
            }
        }
        std::vector<std::vector<Glyph>> lines;
        for (auto& [y, glyphs] : byBaseline) {
            std::sort(glyphs.begin(), glyphs.end(),
                      [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
            lines.push_back(glyphs);
        }
        return lines;
    }

    // The height on the screen of a page of one paragraph with `style`.
    float HeightOf(const std::string& style) {
        const std::filesystem::path file = dir_ / ("page" + std::to_string(pages_++) + ".html");
        std::ofstream(file) << "<html><body><p style=\"margin:0;" << style
                            << "\">测量 x</p></body></html>";
        platform::android::WebViewScreen::Get().Show("file://" + file.string(), 0, 0, 1080, 1920);
        engine::DrawList list;
        list.width = 1080;
        list.height = 1920;
        page_.AddTo(list);
        return page_.contentHeight();
    }

    const engine::ShapedGlyph& GlyphOf(const char* ch) {
        return engine::TextShaper::Current()->Shape(ch).glyphs.at(0);
    }

    shaping::TextEngine text_;
    hosts::WebPage page_;
    std::filesystem::path dir_;
    int pages_ = 0;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Six wide characters fill a line; with every count of them before the mark, one of the
// paragraphs would break right at it.
TEST_F(WebPageTest, ClosingPunctuationNeverStartsALineAndOpeningNeverEndsOne) {
    struct Case {
        const char* mark;
        bool closing;  // else opening
    };
    for (const Case c : {Case{"。", true}, Case{"，", true}, Case{"」", true}, Case{"「", false}}) {
        const engine::ShapedGlyph& mark = GlyphOf(c.mark);
        int marks = 0, pulledDown = 0;
        for (int k = 1; k <= 14; ++k) {
            const auto lines = Lines(Repeat("测", k) + c.mark + "量距离与面积");
            ASSERT_GE(lines.size(), 2u) << c.mark << " after " << k;
            std::size_t full = 0;
            for (const auto& line : lines) full = std::max(full, line.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto& line = lines[i];
                // The paragraph is 96 CSS pixels wide, 288 on the screen.
                EXPECT_LT(line.back().x, 288.0f) << "no line runs past the box";
                const auto at = std::find_if(line.begin(), line.end(),
                                             [&](const Glyph& g) { return Same(g, mark); });
                if (at == line.end()) continue;
                ++marks;
                if (c.closing) {
                    EXPECT_NE(at, line.begin()) << c.mark << " starts line " << i << " after " << k;
                    // The character before it came down with it, leaving the line above short.
                    if (at == line.begin() + 1 && i > 0 && lines[i - 1].size() < full) ++pulledDown;
                } else {
                    EXPECT_NE(at + 1, line.end()) << c.mark << " ends line " << i << " after " << k;
                    if (at == line.begin() && i > 0 && lines[i - 1].size() < full) ++pulledDown;
                }
            }
        }
        EXPECT_EQ(marks, 14) << c.mark << " drawn once in every paragraph";
        EXPECT_GT(pulledDown, 0) << c.mark << ": some paragraph had to move a character down";
    }
}

// Sizes past int's range (litehtml turns them into INT_MIN) lay out as the largest font a
// page may have, not as a wrapped-around or negative one.
TEST_F(WebPageTest, HugeFontSizesLayOutAsTheLargestFont) {
    const float largest = HeightOf("font-size:1000px");
    EXPECT_GT(largest, 10 * HeightOf("font-size:16px"));
    for (const char* size : {"3000000000px", "3000000000pt", "2000000000pt", "5000px"})
        EXPECT_EQ(HeightOf(std::string("font-size:") + size), largest) << size;
}

// A headless run without screenshots: nothing draws the page, yet it is laid out, so a
// script's web-scroll and a finger's drag move it within its ends, and the dump shows where.
TEST(WebPageWithoutPictures, WebScrollAndDragMoveThePageWithinItsEndsAndTheDumpShowsIt) {
    engine::Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("halvex-webpage-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    hosts::HostOptions options;
    options.dataDir = data;
    if (const char* assets = std::getenv("HALVEX_ASSETS")) options.assetsDir = assets;
    std::ostringstream out, err;
    {
        hosts::AppHost host(options);
        hosts::Runner runner(host, out, err, false);
        const auto run = [&](const std::string& source) {
            hosts::ScriptError error{};
            auto script = hosts::Script::Parse(source, error);
            ASSERT_TRUE(script) << error.message;
            ASSERT_EQ(runner.Run(*script), hosts::Runner::kOk) << err.str();
        };
        run("wait-for-scene Start 5\ntap PrivacyPolicyButton\nwait 0.5\n"
            "tap PrivacyFullTextButton\nwait 0.5\n");
        ASSERT_EQ(runner.pictures(), nullptr) << "a run that makes no pictures";
        auto& screen = platform::android::WebViewScreen::Get();
        const platform::android::WebViewState view = screen.state();
        ASSERT_TRUE(view.shown);
        ASSERT_GT(view.contentHeight, view.height * 2) << "the page laid out, longer than its view";
        const float bottom = view.contentHeight - view.height;
        const std::string mid = std::to_string(static_cast<int>(view.x + view.width / 2)) + " " +
                                std::to_string(static_cast<int>(view.y + view.height / 2));

        struct Step {
            std::string script;
            float scroll;
        };
        const Step steps[] = {
            {"web-scroll 500\n", 500},
            {"press-at " + mid + "\ndrag 0 300\nrelease-at " + mid + "\n", 800},
            {"web-scroll 1000000\n", bottom},
            {"press-at " + mid + "\ndrag 0 -1000000\nrelease-at " + mid + "\n", 0},
            {"web-scroll 700\n", 700},
        };
        for (const Step& step : steps) {
            run(step.script);
            EXPECT_FLOAT_EQ(screen.state().scroll, step.scroll) << step.script;
        }

        out.str("");
        run("dump\n");
        const auto dump = nlohmann::json::parse(out.str());
        EXPECT_EQ(dump["webview"]["shown"], true);
        EXPECT_EQ(dump["webview"]["url"], view.url);
        EXPECT_FLOAT_EQ(dump["webview"]["scroll"].get<float>(), 700);
        EXPECT_FLOAT_EQ(dump["webview"]["contentHeight"].get<float>(), view.contentHeight);
    }
    std::filesystem::remove_all(data);
}

}  // namespace

// Text cut off inside a character, or not UTF-8 at all, is split without reading past its
// end, and every byte reaches a word or a space once, in order.
TEST(WebPageWords, BrokenUtf8IsSplitWithinTheTextAndLosesNoByte) {
    const std::string cases[] = {
        "测量 长度\xE6",           // cut short after the lead byte
        "\xE6\xB5",                // a lead and one of its two followers
        "ab\xC0\x80 cd",           // an overlong form
        "\xFF\xFE x",              // bytes that start nothing
        "测量。（长度）\xF0\x9F",  // a four-byte sequence cut short
    };
    hosts::WebPage page;
    for (const std::string& text : cases) {
        // Exactly as long as the text and its terminator, so a read past it is caught.
        auto buffer = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
        std::string back;
        const auto take = [&](const char* piece) { back += piece; };
        page.split_text(buffer.get(), take, take);
        EXPECT_EQ(back, text);
    }
}
