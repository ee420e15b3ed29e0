#include "platform/android/JavaProxy.h"

#include "platform/android/JavaException.h"

namespace platform::android {

void JavaProxy::NoSuchMethod(std::string_view method, std::span<const JavaValue> args) const {
    throw JavaException("java.lang.NoSuchMethodError",
                        interfaceName_ + "." + std::string(method) + DescribeArgumentTypes(args));
}

}  // namespace platform::android
