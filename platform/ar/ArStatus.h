#pragma once
// ArStatus: the result of the AR session's calls (create, configure, resume, update, ...).
// Every failure kind the simulated engine can give is a device setting (ar.connect-failure,
// ar.resume-failure, permission.camera; see docs/device.md), so callers can reach each one.

namespace platform::ar {

enum class ArStatus {
    Success,
    CameraPermissionNotGranted,  // resume without the camera permission
    DeviceNotCompatible,         // create: the phone cannot run the engine
    ServiceTooOld,               // create: the engine service is too old
    ServiceNotInstalled,         // create: the engine service is missing
    ConfigurationNotSupported,   // configure
    EmuiNotCompatible,           // create: the phone's system is not supported
    SessionPaused,               // update of a paused session
    SessionStopped,              // any call after stop
    Fatal,                       // any other failure
};

// The enumerator's name ("CameraPermissionNotGranted"), for logs and test messages.
const char* ArStatusName(ArStatus status);

}  // namespace platform::ar
