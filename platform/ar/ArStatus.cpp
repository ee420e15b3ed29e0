/*
 * Maps each session status to a fixed string for messages. The strings are literals, so callers
 * may keep the pointer and must not free it.
 */
#include "platform/ar/ArStatus.h"

namespace platform::ar {

const char* ArStatusName(ArStatus status) {
    switch (status) {
        case ArStatus::Success:
            return "Success";
        case ArStatus::CameraPermissionNotGranted:
            return "CameraPermissionNotGranted";
        case ArStatus::DeviceNotCompatible:
            return "DeviceNotCompatible";
        case ArStatus::ServiceTooOld:
            return "ServiceTooOld";
        case ArStatus::ServiceNotInstalled:
            return "ServiceNotInstalled";
        case ArStatus::ConfigurationNotSupported:
            return "ConfigurationNotSupported";
        case ArStatus::EmuiNotCompatible:
            return "EmuiNotCompatible";
        case ArStatus::SessionPaused:
            return "SessionPaused";
        case ArStatus::SessionStopped:
            return "SessionStopped";
        case ArStatus::Fatal:
            return "Fatal";
    }
    // A value outside the enumerators still gives a printable string, not null. The switch has no
    // default, which lets compilers warn when a new enumerator lacks a case.
    return "?";
}

}  // namespace platform::ar
