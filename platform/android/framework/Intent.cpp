#include "platform/android/framework/Intent.h"

#include <memory>

#include "platform/android/framework/Uri.h"

namespace platform::android {

JavaClassDef Intent::javaClass() {
    JavaClassDef def(kClassName);
    def.staticField("ACTION_VIEW", kActionView)
        .constructor([] { return std::make_shared<Intent>(); })
        .chainedMethod("setAction", &Intent::setAction)
        .chainedMethod("setData", &Intent::setData)
        .chainedMethod("setPackage", &Intent::setPackage)
        .method("getAction", &Intent::getAction)
        .method("getData", &Intent::getData)
        .method("getPackage", &Intent::getPackage)
        .method("toString", &Intent::toString);
    return def;
}

void Intent::setData(JavaObject uri) {
    RequireArgumentType(uri, Uri::kClassName, "android.content.Intent.setData");
    data_ = std::move(uri);
}

std::string Intent::toString() const {
    std::string text = "Intent {";
    if (!action_.empty()) text += " act=" + action_;
    if (data_) text += " dat=" + data_.Call<std::string>("toString");
    if (!package_.empty()) text += " pkg=" + package_;
    return text + " }";
}

}  // namespace platform::android
