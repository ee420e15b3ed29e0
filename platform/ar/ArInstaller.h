#pragma once
// ArInstaller: the install request for the AR engine service, asked before connecting.
// The answer comes from the installed device's ar.install setting (docs/device.md):
//
// - installed: Installed.
// - install-requested: InstallRequested. With prompting allowed the system's install
//   prompt shows (logged as "[ArEngine] install prompt shown"); when ar.install.completes
//   is true the user goes through with it, so the setting becomes installed and the next
//   request answers Installed.
// - server-timeout, device-not-compatible, emui-not-compatible, user-declined, other: the
//   matching failure kind.
//
// Main thread; needs an installed device (CurrentDevice). Never throws.

namespace platform::ar {

enum class ArInstallStatus {
    Installed,
    InstallRequested,
    ServerTimeout,  // the engine's server did not answer in time
    DeviceNotCompatible,
    EmuiNotCompatible,  // the phone's system is not supported
    UserDeclined,       // the user declined the installation
    Fatal,              // any other failure
};

class ArInstaller {
public:
    // `userRequestedInstall`: the user may be prompted now.
    static ArInstallStatus requestInstall(bool userRequestedInstall);
};

}  // namespace platform::ar
