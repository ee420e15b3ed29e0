#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "platform/ar/ArInstaller.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using ArInstallerTest = test::ArTest;

constexpr const char* kPromptLine = "[ArEngine] install prompt shown";

TEST_F(ArInstallerTest, InstallRequestAnswersWithTheDeviceSetting) {
    struct Case {
        const char* setting;
        ArInstallStatus status;
    };
    const Case kCases[] = {
        {"installed", ArInstallStatus::Installed},
        {"install-requested", ArInstallStatus::InstallRequested},
        {"server-timeout", ArInstallStatus::ServerTimeout},
        {"device-not-compatible", ArInstallStatus::DeviceNotCompatible},
        {"emui-not-compatible", ArInstallStatus::EmuiNotCompatible},
        {"user-declined", ArInstallStatus::UserDeclined},
        {"other", ArInstallStatus::Fatal},
    };
    for (const auto& c : kCases) {
        setDevice("ar.install", c.setting);
        EXPECT_EQ(ArInstaller::requestInstall(true), c.status) << c.setting;
        // Whether prompting is allowed does not change the status given for a setting.
        EXPECT_EQ(ArInstaller::requestInstall(false), c.status) << c.setting;
    }
}

TEST_F(ArInstallerTest, InstallPromptShowsOnlyWhenPromptingIsAllowed) {
    // The log is shared by the whole process, so it is emptied before lines are looked for; echo
    // is turned back on at the end.
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    setDevice("ar.install", "install-requested");
    EXPECT_EQ(ArInstaller::requestInstall(false), ArInstallStatus::InstallRequested);
    EXPECT_FALSE(engine::Log::Contains(kPromptLine));

    EXPECT_EQ(ArInstaller::requestInstall(true), ArInstallStatus::InstallRequested);
    EXPECT_TRUE(engine::Log::Contains(kPromptLine));

    // Removes the prompt line logged just above, which would otherwise fail the last check.
    engine::Log::Clear();
    setDevice("ar.install", "installed");
    EXPECT_EQ(ArInstaller::requestInstall(true), ArInstallStatus::Installed);
    EXPECT_FALSE(engine::Log::Contains(kPromptLine));
    engine::Log::SetEcho(true);
}

TEST_F(ArInstallerTest, UnfinishedInstallFlowKeepsTheServiceMissing) {
    setDevice("ar.install", "install-requested");
    EXPECT_EQ(ArInstaller::requestInstall(true), ArInstallStatus::InstallRequested);
    EXPECT_EQ(ArInstaller::requestInstall(false), ArInstallStatus::InstallRequested);
    EXPECT_EQ(state.Get("ar.install"), "install-requested");
}

TEST_F(ArInstallerTest, CompletedInstallFlowAnswersInstalledNextTime) {
    setDevice("ar.install", "install-requested");
    setDevice("ar.install.completes", "true");
    // Without the prompt the flow never starts.
    EXPECT_EQ(ArInstaller::requestInstall(false), ArInstallStatus::InstallRequested);
    EXPECT_EQ(ArInstaller::requestInstall(false), ArInstallStatus::InstallRequested);

    EXPECT_EQ(ArInstaller::requestInstall(true), ArInstallStatus::InstallRequested);
    EXPECT_EQ(state.Get("ar.install"), "installed");
    EXPECT_EQ(ArInstaller::requestInstall(false), ArInstallStatus::Installed);
}

}  // namespace
}  // namespace platform::ar
