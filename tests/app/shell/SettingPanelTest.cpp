/*
 * Checks how the hint switch on the settings panel is tied to seven integer preferences. The
 * fixture builds a hidden panel over a closed preference store. Showing the node makes the panel
 * set its toggle from the stored keys, and a later change of the toggle goes through OnToggleHint
 * back into them. The last test leaves memory behind: it forks children that switch without pause
 * against a directory on disk, kills them, and reads what was left there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/shell/SettingPanel.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TempDir.h"

namespace Halvex {
namespace {

using engine::PlayerPrefs;

// The keys the switch stands for. TOOLS_HINT_KEY is left out because it must neither turn the
// switch off nor be written by it.
const char* const kMeasureKeys[] = {"LENGTH_HINT_KEY", "HEIGHT_HINT_KEY", "AREA_HINT_KEY",
                                    "CIRCLE_HINT_KEY", "VOLUME_HINT_KEY", "VISION_HINT_KEY",
                                    "GPS_HINT_KEY"};

class SettingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        MakePanel();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // As the measuring scenes hold it: hidden until the settings button shows it.
    void MakePanel() {
        panelNode = engine::Node::Create("SettingPanel");
        panelNode->SetActive(false);
        panel = panelNode->AddComponent<SettingPanel>();
        toggle = engine::Node::Create("HintToggle", panelNode)->AddComponent<engine::Toggle>();
        // The lambda captures the fixture, not the panel, so it uses whatever `panel` points to
        // when the toggle changes. After a second MakePanel that is the new panel.
        toggle->onValueChanged.Add([this](bool) { panel->OnToggleHint(); });
        panel->showHintToggle = toggle;
    }

    // Declared first, so the engine exists before SetUp creates nodes. The raw pointers below own
    // nothing.
    engine::Engine engine;
    engine::Node* panelNode = nullptr;
    SettingPanel* panel = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(SettingPanelTest, FreshInstallShowsTheSwitchOnAndStoresNothing) {
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
    for (const char* key : kMeasureKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(SettingPanelTest, AnySeenMeasureHintShowsTheSwitchOffWithoutRewritingTheOthers) {
    for (const char* seen : kMeasureKeys) {
        // Each key needs an empty store and an unopened panel: the previous key would already turn
        // the switch off, and a panel that was opened once keeps its switch as it was.
        PlayerPrefs::Close();
        MakePanel();
        PlayerPrefs::SetInt(seen, 0);
        panelNode->SetActive(true);
        EXPECT_FALSE(toggle->isOn()) << seen;
        for (const char* key : kMeasureKeys) {
            if (std::string(key) != seen) {
                EXPECT_FALSE(PlayerPrefs::HasKey(key)) << seen << " " << key;
            }
        }
    }
}

TEST_F(SettingPanelTest, TheToolMenuHintDoesNotCountForTheSwitch) {
    PlayerPrefs::SetInt("TOOLS_HINT_KEY", 0);
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(SettingPanelTest, SwitchingWritesTheSevenMeasureKeysOnly) {
    PlayerPrefs::SetInt("TOOLS_HINT_KEY", 0);
    panelNode->SetActive(true);
    toggle->setIsOn(false);
    // The default of -1 tells a missing key from a stored 0.
    for (const char* key : kMeasureKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    toggle->setIsOn(true);
    for (const char* key : kMeasureKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("TOOLS_HINT_KEY", -1), 0);
}

TEST_F(SettingPanelTest, LaterOpeningsKeepTheSwitchAsTheUserLeftIt) {
    panelNode->SetActive(true);
    panel->OnClose();
    EXPECT_FALSE(panelNode->activeSelf());
    // A hint seen meanwhile does not flip the switch on the next opening.
    PlayerPrefs::SetInt("AREA_HINT_KEY", 0);
    panelNode->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
}

// A user flicking the switch as fast as the app takes it, killed at a random moment: the
// seven keys on disk always agree (all on, all off, or none written yet).
TEST_F(SettingPanelTest, KilledWhileSwitchingNeverLeavesTheSevenKeysDisagreeing) {
    constexpr int kRounds = 120;
    // One directory serves all rounds, so a round starts from what the previous child left on
    // disk.
    testsupport::TempDir dir("hint-switch");
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    int written = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child's byte says that its panel is up and switching is about to begin, so the
        // random delay runs from there and not from the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            engine::Log::SetEcho(false);
            PlayerPrefs::Open(dir.path());
            panelNode->SetActive(true);
            (void)::write(ready[1], "!", 1);
            // Never returns: the child must not fall through into the parent's checks or teardown.
            for (;;) toggle->setIsOn(!toggle->isOn());
        }
        ::close(ready[1]);
        char byte;
        (void)::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        PlayerPrefs::Open(dir.path());
        // A missing key counts as -1, so a half-finished write such as {0, 1} or {-1, 1} makes two
        // values and fails.
        std::set<int> values;
        for (const char* key : kMeasureKeys) values.insert(PlayerPrefs::GetInt(key, -1));
        ASSERT_EQ(values.size(), 1u) << "round " << round;
        if (*values.begin() != -1) ++written;
        PlayerPrefs::Close();
    }
    // Without this the test would pass even if each kill came before the first write.
    EXPECT_GT(written, 0) << "no switching reached the disk before a kill";
}

}  // namespace
}  // namespace Halvex
