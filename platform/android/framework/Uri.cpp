#include "platform/android/framework/Uri.h"

#include <memory>

namespace platform::android {

JavaClassDef Uri::javaClass() {
    JavaClassDef def(kClassName);
    def.StaticMethod("parse",
                     [](std::string text) {
                         return JavaObject::Wrap(kClassName,
                                                 std::make_shared<Uri>(std::move(text)));
                     })
        .Method("toString", &Uri::toString)
        .Method("getScheme", &Uri::getScheme);
    return def;
}

std::string Uri::getScheme() const {
    // A scheme ends at the first ':' that comes before any path, query or fragment.
    const std::size_t end = text_.find_first_of(":/?#");
    if (end == std::string::npos || end == 0 || text_[end] != ':') return {};
    return text_.substr(0, end);
}

}  // namespace platform::android
