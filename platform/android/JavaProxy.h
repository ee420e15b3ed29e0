#pragma once
// JavaProxy: a C++ object handed to "Java" as an implementation of a Java interface
// (JavaObject::FromProxy), as the engine's proxies are. Java code calls its methods by
// name through Invoke(), on whatever thread it runs: the ad SDK stand-in calls from its
// worker threads, several at once. The bridge adds no shared state on that path; an
// implementation guards its own state, or does no more than hand work to a queue.

#include <span>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace platform::android {

class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& interfaceName() const { return interfaceName_; }

    // One call of an interface method, on the calling Java thread. A method the interface
    // does not have throws java.lang.NoSuchMethodError (see NoSuchMethod).
    virtual JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) = 0;

protected:
    [[noreturn]] void NoSuchMethod(std::string_view method, std::span<const JavaValue> args) const;

private:
    const std::string interfaceName_;
};

}  // namespace platform::android
