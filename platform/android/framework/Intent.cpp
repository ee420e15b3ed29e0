/*
 * Keeps an intent's action, data and package and prints them as text. The setters are bound as
 * chained methods, so Java can fill an intent in one expression; HostActivity then reads it back
 * by method name.
 */
#include "platform/android/framework/Intent.h"

#include <memory>

#include "platform/android/framework/Uri.h"

namespace platform::android {

JavaClassDef Intent::javaClass() {
    JavaClassDef def(kClassName);
    def.StaticField("ACTION_VIEW", kActionView)
        .Constructor([] { return std::make_shared<Intent>(); })
        .ChainedMethod("setAction", &Intent::setAction)
        .ChainedMethod("setData", &Intent::setData)
        .ChainedMethod("setPackage", &Intent::setPackage)
        .Method("getAction", &Intent::getAction)
        .Method("getData", &Intent::getData)
        .Method("getPackage", &Intent::getPackage)
        .Method("toString", &Intent::toString);
    return def;
}

void Intent::setData(JavaObject uri) {
    // Checked before the assignment, so if the check throws, the earlier data stays.
    RequireArgumentType(uri, Uri::kClassName, "android.content.Intent.setData");
    data_ = std::move(uri);
}

std::string Intent::toString() const {
    // Unset parts are left out together with their labels, so an unfilled intent prints as "Intent
    // { }".
    std::string text = "Intent {";
    if (!action_.empty()) text += " act=" + action_;
    if (data_) text += " dat=" + data_.Call<std::string>("toString");
    if (!package_.empty()) text += " pkg=" + package_;
    return text + " }";
}

}  // namespace platform::android
