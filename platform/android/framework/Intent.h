#pragma once
// Intent: the stand-in of android.content.Intent: made with its no-argument constructor,
// filled by setAction / setData / setPackage (each gives back the intent), read back by
// the matching getters (an unset text reads empty, unset data null). Static field
// ACTION_VIEW. One thread at a time, like the Java object.

#include <string>

#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaObject.h"

namespace platform::android {

class Intent {
public:
    static constexpr const char* kClassName = "android.content.Intent";
    static constexpr const char* kActionView = "android.intent.action.VIEW";

    static JavaClassDef javaClass();

    void setAction(std::string action) { action_ = std::move(action); }
    // `uri` is an android.net.Uri or null.
    void setData(JavaObject uri);
    void setPackage(std::string package) { package_ = std::move(package); }
    std::string getAction() const { return action_; }
    JavaObject getData() const { return data_; }
    std::string getPackage() const { return package_; }
    // As Android prints it: "Intent { act=… dat=… pkg=… }".
    std::string toString() const;

private:
    std::string action_;
    JavaObject data_;
    std::string package_;
};

}  // namespace platform::android
