/*
 * Maps the device's install setting to a status and, when the user may be prompted, plays out the
 * install by changing that setting for the next call.
 */
#include "platform/ar/ArInstaller.h"

#include "engine/log/Log.h"
#include "platform/device/CurrentDevice.h"

namespace platform::ar {
namespace {

using device::ArInstallAnswer;

ArInstallStatus StatusOf(ArInstallAnswer answer) {
    switch (answer) {
        case ArInstallAnswer::Installed:
            return ArInstallStatus::Installed;
        case ArInstallAnswer::InstallRequested:
            return ArInstallStatus::InstallRequested;
        case ArInstallAnswer::ServerTimeout:
            return ArInstallStatus::ServerTimeout;
        case ArInstallAnswer::DeviceNotCompatible:
            return ArInstallStatus::DeviceNotCompatible;
        case ArInstallAnswer::EmuiNotCompatible:
            return ArInstallStatus::EmuiNotCompatible;
        case ArInstallAnswer::UserDeclined:
            return ArInstallStatus::UserDeclined;
        case ArInstallAnswer::Other:
            return ArInstallStatus::Fatal;
    }
    // Reached only by a value outside the enumerators; a switch without a default lets compilers
    // warn when a new answer lacks a case.
    return ArInstallStatus::Fatal;
}

}  // namespace

ArInstallStatus ArInstaller::requestInstall(bool userRequestedInstall) {
    device::DeviceState& state = device::Current().state();
    // Copies both values out, so the status returned at the end reflects the setting before any
    // update: even the call that sets Installed still returns InstallRequested.
    const auto [answer, completes] = state.Read([](const device::DeviceValues& v) {
        return std::pair{v.arInstall, v.arInstallCompletes};
    });
    if (answer == ArInstallAnswer::InstallRequested && userRequestedInstall) {
        engine::Log::Info("[ArEngine] install prompt shown");
        // The install flow runs while the app is in the background; its outcome is what
        // the next request sees.
        if (completes) {
            state.Update([](device::DeviceValues& v) { v.arInstall = ArInstallAnswer::Installed; });
        }
    }
    return StatusOf(answer);
}

}  // namespace platform::ar
