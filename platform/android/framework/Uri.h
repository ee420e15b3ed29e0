#pragma once
// Uri: the stand-in of android.net.Uri: static parse(text) gives a uri that keeps the text
// as given (toString) and splits off its scheme (getScheme, empty for a relative uri).
// Immutable, so any thread.

#include <string>

#include "platform/android/JavaClassDef.h"

namespace platform::android {

class Uri {
public:
    static constexpr const char* kClassName = "android.net.Uri";

    static JavaClassDef javaClass();

    explicit Uri(std::string text) : text_(std::move(text)) {}
    std::string toString() const { return text_; }
    std::string getScheme() const;

private:
    const std::string text_;
};

}  // namespace platform::android
