#include "platform/android/JavaObject.h"

#include <cassert>

#include "platform/android/JavaInstance.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/JavaRegistry.h"

namespace platform::android {
namespace {

// The Java side's view of a proxy. Immutable after construction, so concurrent calls go
// straight to the proxy.
class ProxyInstance final : public JavaInstance {
public:
    explicit ProxyInstance(std::shared_ptr<JavaProxy> proxy) : proxy_(std::move(proxy)) {}

    const std::string& className() const override { return proxy_->interfaceName(); }
    bool IsInstanceOf(std::string_view typeName) const override {
        return typeName == proxy_->interfaceName();
    }
    JavaValue Call(std::string_view method, std::span<const JavaValue> args) override {
        return proxy_->Invoke(method, args);
    }
    JavaValue GetField(std::string_view field) override {
        throw JavaException("java.lang.NoSuchFieldError",
                            proxy_->interfaceName() + "." + std::string(field));
    }
    void SetField(std::string_view field, const JavaValue&) override {
        throw JavaException("java.lang.NoSuchFieldError",
                            proxy_->interfaceName() + "." + std::string(field));
    }

private:
    const std::shared_ptr<JavaProxy> proxy_;
};

}  // namespace

JavaObject JavaObject::CreateWith(std::string_view className, std::span<const JavaValue> args) {
    return JavaRegistry::Require(className)->Construct(args);
}

JavaObject JavaObject::FromProxy(std::shared_ptr<JavaProxy> proxy) {
    return JavaObject(std::make_shared<ProxyInstance>(std::move(proxy)));
}

JavaObject JavaObject::WrapNative(std::string_view className, std::shared_ptr<void> native,
                                  std::type_index type) {
    auto def = JavaRegistry::Require(className);
    // A class without bound members takes any stand-in; otherwise it must be the bound type.
    assert((!def->nativeType() || *def->nativeType() == type) &&
           "stand-in of another type than the class binds");
    return def->Instantiate(std::move(native));
}

std::string JavaObject::className() const {
    return instance_ ? instance_->className() : "null";
}

bool JavaObject::IsInstanceOf(std::string_view typeName) const {
    return instance_ && instance_->IsInstanceOf(typeName);
}

JavaInstance& JavaObject::Require(std::string_view member) const {
    if (!instance_) {
        throw JavaException("java.lang.NullPointerException",
                            "use of " + std::string(member) + " on a null object");
    }
    return *instance_;
}

JavaValue JavaObject::CallWith(std::string_view method, std::span<const JavaValue> args) const {
    return Require(method).Call(method, args);
}

JavaValue JavaObject::GetValue(std::string_view field) const {
    return Require(field).GetField(field);
}

void JavaObject::Set(std::string_view field, const JavaValue& value) const {
    Require(field).SetField(field, value);
}

void RequireArgumentType(const JavaObject& argument, std::string_view typeName,
                         std::string_view method) {
    if (!argument || argument.IsInstanceOf(typeName)) return;
    throw JavaException("java.lang.NoSuchMethodError",
                        std::string(method) + "(" + argument.className() + ")");
}

}  // namespace platform::android
