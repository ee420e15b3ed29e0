#pragma once
// JavaException: a Java exception thrown through the bridge, as the real bridge rethrows
// one on the engine side. It carries the Java exception class ("java.lang.NoSuchMethodError",
// "android.content.ActivityNotFoundException", ...) and its message; what() reads
// "<class>: <message>". Callers in the app do not catch it: a failed call ends the step
// that made it, as on the phone.

#include <stdexcept>
#include <string>

namespace platform::android {

class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, std::string message);

    const std::string& javaClass() const { return javaClass_; }
    const std::string& message() const { return message_; }

private:
    std::string javaClass_;
    std::string message_;
};

}  // namespace platform::android
