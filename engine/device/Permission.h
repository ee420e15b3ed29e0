#pragma once
// Permission: the phone's runtime permissions ("android.permission.CAMERA", …).
// Answers to requests arrive later on the main thread, never inside the request.

#include <functional>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

class Permission {
public:
    static constexpr const char* Camera = "android.permission.CAMERA";
    static constexpr const char* FineLocation = "android.permission.ACCESS_FINE_LOCATION";

    static bool HasUserAuthorizedPermission(const std::string& name);
    static void RequestUserPermission(const std::string& name, PermissionAnswer answer);
    static void RequestUserPermissions(const std::vector<std::string>& names,
                                       PermissionAnswer answer);
};

}  // namespace engine
