/*
 * Plays the colour plate test the way a user does: press the start button, type a number for each
 * plate, submit it, and read the verdict after the fifth. The fixture finds the right answer by
 * matching the sprite on screen against the panel's own set of plates. Seeding the panel's random
 * generator before a start makes the choice of plates repeatable. The tests cover scoring, parsing
 * of answers, and the reset and banner changes when the panel is hidden.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/tools/AchromatopsiaChart.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

// The verdicts for 0 … 5 right answers and the instructions, word for word.
const char* const kVerdicts[] = {
    "。゜゜(´Ｏ`) ゜゜。\n请去医院检测，注意红绿灯！",
    "ε(┬┬﹏┬┬)3\n很大几率是色弱！",
    "๐·°(৹˃̵﹏˂̵৹)°·๐\n很大几率患色弱！",
    "╮(๑•́ ₃•̀๑)╭\n有可能患色弱！",
    "◔ ‸◔？疑似\n可能状态不好，要不再试一次？",
    "(ˊᵒ̴̶̷̤ ꇴ ᵒ̴̶̷̤ˋ)\n正常，妥妥的啦~",
};
constexpr const char* kInstructions = "测试时，每张图片测试时间不要\n超过10秒，最好控制在3秒内。";

class AchromatopsiaChartTest : public paneltest::PanelTest {
protected:
    // `root` is declared before `panel`, so it is already built when the component is looked up on
    // it.
    AchromatopsiaChartTest()
        : root(AchromatopsiaChart::Build(canvas)),
          panel(root->GetComponent<AchromatopsiaChart>()) {}

    void tap(const char* path) {
        root->Find(path)->GetComponent<engine::Button>()->onClick.Raise();
    }
    void start(unsigned seed) {
        // Seeded before the tap, because the tap starts the test and the plates shown from then on
        // depend on the generator.
        panel->random.seed(seed);
        tap("ResultGroup/CheckButton");
    }
    // The number hidden in the plate on screen, as the scene's set of plates says.
    int shownValue() const {
        const auto& shown = root->Find("Chart")->GetComponent<engine::Image>()->sprite();
        for (const AchromatopsiaChart::Chart& c : panel->charts) {
            // Matches the sprite itself, which works because no two plates share a picture; the
            // first test checks that.
            if (c.image == shown) return c.value;
        }
        // Records the failure but lets the test go on, with 0 as the answer.
        ADD_FAILURE() << "the plate on screen is none of the set";
        return 0;
    }
    // Types `text` into the answer field and submits it.
    void answer(const std::string& text) {
        auto* field = root->Find("InputGroup/InputField")->GetComponent<engine::InputField>();
        // A failed ASSERT leaves this helper alone, not the calling test; the button is then not
        // pressed.
        ASSERT_TRUE(field->SetTextFromUser(text)) << "the answer field takes no typing";
        tap("InputGroup/JudgeButton");
    }
    bool inputShown() const { return root->Find("InputGroup")->activeSelf(); }
    bool resultShown() const { return root->Find("ResultGroup")->activeSelf(); }
    std::string resultText() const { return textOf(root, "ResultGroup/ResultText"); }

    engine::Node* root;
    AchromatopsiaChart* panel;
};

TEST_F(AchromatopsiaChartTest, TheSetOfPlatesIsLoadedAndDistinct) {
    // One run shows five different plates, so a smaller set could not fill it.
    ASSERT_GE(panel->charts.size(), 5u);
    std::set<const engine::Sprite*> pictures;
    std::set<int> values;
    for (const AchromatopsiaChart::Chart& c : panel->charts) {
        ASSERT_NE(c.image, nullptr) << "plate " << c.value << " did not load";
        pictures.insert(c.image.get());
        values.insert(c.value);
    }
    EXPECT_EQ(pictures.size(), panel->charts.size());
    EXPECT_EQ(values.size(), panel->charts.size());
}

TEST_F(AchromatopsiaChartTest, FirstShowingWaitsOnTheInstructions) {
    EXPECT_FALSE(inputShown());
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(resultText(), "测试时，每张图片测试时间不要\n超过10秒，最好控制在3秒内。");
    EXPECT_EQ(panel->inputField->keyboardType(), engine::InputField::KeyboardType::NumberPad);
    EXPECT_EQ(panel->count, 0);
    EXPECT_NE(root->Find("Chart")->GetComponent<engine::Image>()->sprite(), nullptr);
}

TEST_F(AchromatopsiaChartTest, FivePlatesAnsweredGiveTheVerdictForTheRightAnswers) {
    // The first `right` plates get their number and the others that number plus one. With right =
    // 2, plates 0 and 1 are answered correctly, 2 to 4 wrongly, and kVerdicts[2] must appear.
    for (int right = 0; right <= 5; ++right) {
        SCOPED_TRACE(right);
        start(/*seed=*/100 + right);
        EXPECT_TRUE(inputShown());
        EXPECT_FALSE(resultShown());
        std::set<int> plates;
        for (int i = 0; i < 5; ++i) {
            const int value = shownValue();
            plates.insert(value);
            answer(engine::ToString(i < right ? value : value + 1));
            // The fifth answer closes the input group, so these checks apply to the first four.
            if (i < 4) {
                EXPECT_TRUE(inputShown());
                EXPECT_EQ(panel->inputText->text(), engine::ToString(i < right ? value : value + 1))
                    << "the field keeps the last answer";
            }
        }
        EXPECT_EQ(plates.size(), 5u) << "a plate came twice in one test";
        EXPECT_FALSE(inputShown());
        EXPECT_TRUE(resultShown());
        EXPECT_EQ(resultText(), kVerdicts[right]);
    }
}

TEST_F(AchromatopsiaChartTest, TheSameSeedShowsTheSamePlates) {
    auto platesOf = [this](unsigned seed) {
        start(seed);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            out.push_back(shownValue());
            // A wrong answer moves on to the next plate just as a right one does.
            answer("0");
        }
        return out;
    };
    // Five answers finish the first run, so the second call starts a new one from the same seed.
    EXPECT_EQ(platesOf(7), platesOf(7));
}

TEST_F(AchromatopsiaChartTest, AnswersAreReadAsWholeNumbersAndAnythingElseIsWrong) {
    struct Case {
        const char* pattern;  // {0}: the plate's number
        int verdict;          // right answers out of five
    };
    // For a plate showing 6, "+6" and "  6\t" count, while "6.0", "6a" and "-6" do not. 2147483648
    // and -2147483649 lie one step outside a 32-bit int and must be plain wrong answers.
    const Case kCases[] = {
        {"{0}", 5},  {"  {0}\t", 5},    {"+{0}", 5},        {"{0}.0", 0}, {"", 0},      {"abc", 0},
        {"{0}a", 0}, {"2147483648", 0}, {"-2147483649", 0}, {"1 {0}", 0}, {"++{0}", 0}, {"-{0}", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        start(/*seed=*/3);
        // The same pattern is used for all five plates, so a case scores either 5 or 0. Patterns
        // without {0} ignore the plate's number.
        for (int i = 0; i < 5; ++i) answer(engine::Format(c.pattern, shownValue()));
        EXPECT_EQ(resultText(), kVerdicts[c.verdict]);
    }
    // A bad answer is just a wrong one: no toast, no dialog.
    EXPECT_TRUE(records("toast").empty());
}

TEST_F(AchromatopsiaChartTest, BannerRunsDuringATestAndHidingResetsThePanel) {
    withBanner();
    start(/*seed=*/1);
    answer("5");
    // The list is compared whole, so a second "shown" caused by an answer would fail here.
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom"}));

    // Hidden after one answer of five: the unfinished test must be dropped and its banner taken
    // down.
    root->SetActive(false);
    EXPECT_FALSE(inputShown());
    EXPECT_TRUE(resultShown());
    EXPECT_EQ(bannerEvents(), (std::vector<std::string>{"shown bottom", "hidden"}));

    root->SetActive(true);
    EXPECT_EQ(resultText(), kInstructions);
    EXPECT_EQ(panel->count, 0);
    EXPECT_FALSE(inputShown());

    // A full test ends with the banner hidden again.
    start(/*seed=*/2);
    for (int i = 0; i < 5; ++i) answer(engine::ToString(shownValue()));
    EXPECT_EQ(resultText(), kVerdicts[5]);
    EXPECT_EQ(bannerEvents(),
              (std::vector<std::string>{"shown bottom", "hidden", "shown bottom", "hidden"}));
}

}  // namespace
}  // namespace Halvex
