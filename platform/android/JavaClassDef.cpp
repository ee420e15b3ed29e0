#include "platform/android/JavaClassDef.h"

#include <utility>

#include "platform/android/JavaException.h"
#include "platform/android/JavaInstance.h"

namespace platform::android {
namespace {

// An object of a registered class: the definition (kept alive with the object) and the
// C++ stand-in behind it. Holds no state of its own, so calls from several threads only
// meet in the stand-in.
class BoundInstance final : public JavaInstance,
                            public std::enable_shared_from_this<BoundInstance> {
public:
    BoundInstance(std::shared_ptr<const JavaClassDef> def, std::shared_ptr<void> native)
        : def_(std::move(def)), native_(std::move(native)) {}

    const std::string& className() const override { return def_->name(); }
    bool IsInstanceOf(std::string_view typeName) const override { return def_->HasType(typeName); }
    JavaValue Call(std::string_view method, std::span<const JavaValue> args) override {
        return def_->CallMethod(native_.get(), shared_from_this(), method, args);
    }
    JavaValue GetField(std::string_view field) override {
        return def_->GetField(native_.get(), field);
    }
    void SetField(std::string_view field, const JavaValue& value) override {
        def_->SetField(native_.get(), field, value);
    }

private:
    std::shared_ptr<const JavaClassDef> def_;
    std::shared_ptr<void> native_;
};

bool Accepts(const std::vector<JavaType>& params, std::span<const JavaValue> args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!args[i].ConvertibleTo(params[i])) return false;
    }
    return true;
}

}  // namespace

// The statics sit behind a pointer because a mutex cannot be moved, while a definition must be
// movable to reach the registry. The pointer also lets the const members change them.
JavaClassDef::JavaClassDef(std::string name)
    : name_(std::move(name)), staticFields_(std::make_unique<Statics>()) {}

JavaClassDef::JavaClassDef(JavaClassDef&&) noexcept = default;
JavaClassDef::~JavaClassDef() = default;

JavaClassDef& JavaClassDef::IsA(std::string typeName) {
    supertypes_.push_back(std::move(typeName));
    return *this;
}

JavaClassDef& JavaClassDef::StaticField(std::string name, JavaValue initial) {
    const JavaType type = initial.isNull() ? JavaType::Object : initial.type();
    return StaticField(std::move(name), type, std::move(initial));
}

JavaClassDef& JavaClassDef::StaticField(std::string name, JavaType type, JavaValue initial) {
    assert(initial.ConvertibleTo(type));
    staticFields_->fields[std::move(name)] = {type, initial.ConvertedTo(type)};
    return *this;
}

bool JavaClassDef::HasType(std::string_view typeName) const {
    if (typeName == name_) return true;
    for (const std::string& s : supertypes_) {
        if (s == typeName) return true;
    }
    return false;
}

std::string JavaClassDef::MemberName(std::string_view member) const {
    return name_ + "." + std::string(member);
}

const JavaClassDef::Overload& JavaClassDef::Resolve(const Overloads& table, std::string_view method,
                                                    std::span<const JavaValue> args) const {
    if (auto it = table.find(method); it != table.end()) {
        for (const Overload& o : it->second) {
            if (Accepts(o.params, args)) return o;
        }
    }
    throw JavaException("java.lang.NoSuchMethodError",
                        MemberName(method) + DescribeArgumentTypes(args));
}

JavaObject JavaClassDef::Construct(std::span<const JavaValue> args) const {
    for (const ConstructorEntry& c : constructors_) {
        if (Accepts(c.params, args)) return Instantiate(c.make(args));
    }
    throw JavaException("java.lang.NoSuchMethodError",
                        MemberName("<init>") + DescribeArgumentTypes(args));
}

JavaObject JavaClassDef::Instantiate(std::shared_ptr<void> native) const {
    return JavaObject(std::make_shared<BoundInstance>(shared_from_this(), std::move(native)));
}

JavaValue JavaClassDef::CallMethod(void* native, const std::shared_ptr<JavaInstance>& self,
                                   std::string_view method, std::span<const JavaValue> args) const {
    return Resolve(methods_, method, args).invoke(native, self, args);
}

JavaValue JavaClassDef::GetField(void* native, std::string_view field) const {
    auto it = fields_.find(field);
    if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError", MemberName(field));
    return it->second.get(native);
}

void JavaClassDef::SetField(void* native, std::string_view field, const JavaValue& value) const {
    auto it = fields_.find(field);
    if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError", MemberName(field));
    if (!value.ConvertibleTo(it->second.type)) {
        throw JavaException("java.lang.IllegalArgumentException",
                            MemberName(field) + " is " + JavaTypeName(it->second.type) + ", not " +
                                JavaTypeName(value.type()));
    }
    it->second.set(native, value);
}

JavaValue JavaClassDef::CallStatic(std::string_view method, std::span<const JavaValue> args) const {
    return Resolve(statics_, method, args).invoke(nullptr, nullptr, args);
}

JavaValue JavaClassDef::GetStatic(std::string_view field) const {
    std::lock_guard lock(staticFields_->mutex);
    auto it = staticFields_->fields.find(field);
    if (it == staticFields_->fields.end()) {
        throw JavaException("java.lang.NoSuchFieldError", MemberName(field));
    }
    return it->second.value;
}

void JavaClassDef::SetStatic(std::string_view field, const JavaValue& value) const {
    std::lock_guard lock(staticFields_->mutex);
    auto it = staticFields_->fields.find(field);
    if (it == staticFields_->fields.end()) {
        throw JavaException("java.lang.NoSuchFieldError", MemberName(field));
    }
    if (!value.ConvertibleTo(it->second.type)) {
        throw JavaException("java.lang.IllegalArgumentException",
                            MemberName(field) + " is " + JavaTypeName(it->second.type) + ", not " +
                                JavaTypeName(value.type()));
    }
    it->second.value = value.ConvertedTo(it->second.type);
}

void JavaClassDef::ReleaseStatics() const {
    std::map<std::string, StaticFieldEntry, std::less<>> dropped;
    {
        std::lock_guard lock(staticFields_->mutex);
        dropped = std::exchange(staticFields_->fields, {});
    }
    // The values die here, outside the lock.
}

}  // namespace platform::android
