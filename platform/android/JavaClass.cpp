#include "platform/android/JavaClass.h"

#include "platform/android/JavaException.h"
#include "platform/android/JavaRegistry.h"

namespace platform::android {

JavaClass::JavaClass(std::string_view name) : def_(JavaRegistry::Require(name)) {}

void JavaClass::SetStatic(std::string_view field, const JavaValue& value) const {
    def_->SetStatic(field, value);
}

}  // namespace platform::android
