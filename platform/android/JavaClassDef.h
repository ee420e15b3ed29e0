#pragma once
// JavaClassDef: the definition of a "Java" class whose objects are C++ stand-ins of type T:
// its fully qualified name, the supertypes it declares, its constructors, methods, fields,
// static methods and static fields, bound by C++ signature. The bridge checks every call's
// arguments against the bound signatures (Java widening applies), so a stand-in method
// receives plain C++ values; overloads are tried in the order they were bound.
//
//   JavaClassDef def("android.net.Uri");
//   def.StaticMethod("parse", [](std::string text) { return JavaObject::Wrap("android.net.Uri",
//   ...); })
//      .Method("toString", &Uri::toString);
//   JavaRegistry::RegisterClass(std::move(def));
//
// Built on one thread, then handed to JavaRegistry; after that only the static fields
// change (under a lock), so the bridge may use a definition from any thread. Parameter and
// result types are those of JavaTypeOf (bool, std::int32_t, std::int64_t, float, double,
// std::string, JavaObject, JavaValue); every binding of one class must use the same T.

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

class JavaClassDef : public std::enable_shared_from_this<JavaClassDef> {
public:
    explicit JavaClassDef(std::string name);
    JavaClassDef(JavaClassDef&&) noexcept;
    ~JavaClassDef();

    const std::string& name() const { return name_; }

    // --- Building ---

    // The objects are also instances of `typeName` (a superclass or an interface).
    JavaClassDef& IsA(std::string typeName);

    // A public constructor: `make` receives the arguments and returns the new stand-in.
    template <class F>
    JavaClassDef& Constructor(F make) {
        return BindConstructor(std::function(std::move(make)));
    }

    template <class T, class R, class... A>
    JavaClassDef& Method(std::string name, R (T::*fn)(A...)) {
        return BindMethod<T, R, A...>(std::move(name), [fn](T& self, auto&&... a) {
            return (self.*fn)(std::forward<decltype(a)>(a)...);
        });
    }
    template <class T, class R, class... A>
    JavaClassDef& Method(std::string name, R (T::*fn)(A...) const) {
        return BindMethod<T, R, A...>(std::move(name), [fn](T& self, auto&&... a) {
            return (self.*fn)(std::forward<decltype(a)>(a)...);
        });
    }
    // A setter that returns the object itself in Java, as the framework's builders do
    // (Intent.setAction gives back the intent).
    template <class T, class... A>
    JavaClassDef& ChainedMethod(std::string name, void (T::*fn)(A...));

    template <class T, class V>
    JavaClassDef& Field(std::string name, V T::*member);

    template <class F>
    JavaClassDef& StaticMethod(std::string name, F fn) {
        return BindStatic(std::move(name), std::function(std::move(fn)));
    }
    // Declares a static field; its type is that of `initial` (Object for a null).
    JavaClassDef& StaticField(std::string name, JavaValue initial);
    JavaClassDef& StaticField(std::string name, JavaType type, JavaValue initial);

    // --- Used by the bridge (any thread, once registered) ---

    std::optional<std::type_index> nativeType() const { return nativeType_; }
    // True for the class's own name and the supertypes it declares.
    bool HasType(std::string_view typeName) const;
    JavaObject Construct(std::span<const JavaValue> args) const;
    // An object of this class around an existing stand-in of the bound type.
    JavaObject Instantiate(std::shared_ptr<void> native) const;
    JavaValue CallMethod(void* native, const std::shared_ptr<JavaInstance>& self,
                         std::string_view method, std::span<const JavaValue> args) const;
    JavaValue GetField(void* native, std::string_view field) const;
    void SetField(void* native, std::string_view field, const JavaValue& value) const;
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) const;
    JavaValue GetStatic(std::string_view field) const;
    void SetStatic(std::string_view field, const JavaValue& value) const;
    // Drops the static fields: the registry forgets the class. A static field holding an
    // object of its own class would otherwise keep the definition alive for ever.
    void ReleaseStatics() const;

private:
    using Invoke = std::function<JavaValue(void* native, const std::shared_ptr<JavaInstance>& self,
                                           std::span<const JavaValue> args)>;
    struct Overload {
        std::vector<JavaType> params;
        Invoke invoke;
    };
    struct ConstructorEntry {
        std::vector<JavaType> params;
        std::function<std::shared_ptr<void>(std::span<const JavaValue> args)> make;
    };
    struct FieldEntry {
        JavaType type;
        std::function<JavaValue(void* native)> get;
        std::function<void(void* native, const JavaValue& value)> set;
    };
    struct StaticFieldEntry {
        JavaType type;
        JavaValue value;
    };
    struct Statics {
        std::mutex mutex;
        std::map<std::string, StaticFieldEntry, std::less<>> fields;
    };
    using Overloads = std::map<std::string, std::vector<Overload>, std::less<>>;

    template <class T>
    void BindNative() {
        assert(!nativeType_ || *nativeType_ == std::type_index(typeid(T)));
        nativeType_ = std::type_index(typeid(T));
    }

    template <class A>
    static constexpr JavaType ParamType() {
        return JavaTypeOf<std::remove_cvref_t<A>>::value;
    }

    // Calls f with the arguments converted to A..., wrapping its result.
    template <class R, class... A, class F, std::size_t... I>
    static JavaValue InvokeUnpacked(F& f, [[maybe_unused]] std::span<const JavaValue> args,
                                    std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            f(args[I].template As<std::remove_cvref_t<A>>()...);
            return {};
        } else {
            return JavaValue(f(args[I].template As<std::remove_cvref_t<A>>()...));
        }
    }

    template <class T, class R, class... A, class F>
    JavaClassDef& BindMethod(std::string name, F call) {
        BindNative<T>();
        Invoke invoke = [call](void* native, const std::shared_ptr<JavaInstance>&,
                               std::span<const JavaValue> args) mutable {
            auto bound = [&](auto&&... a) -> decltype(auto) {
                return call(*static_cast<T*>(native), std::forward<decltype(a)>(a)...);
            };
            return InvokeUnpacked<std::remove_cvref_t<R>, A...>(bound, args,
                                                                std::index_sequence_for<A...>{});
        };
        methods_[std::move(name)].push_back({{ParamType<A>()...}, std::move(invoke)});
        return *this;
    }

    template <class T, class... A>
    JavaClassDef& BindConstructor(std::function<std::shared_ptr<T>(A...)> make) {
        BindNative<T>();
        auto unpacked = [make = std::move(make)](std::span<const JavaValue> args) {
            return MakeUnpacked<T, A...>(make, args, std::index_sequence_for<A...>{});
        };
        constructors_.push_back({{ParamType<A>()...}, std::move(unpacked)});
        return *this;
    }
    template <class T, class... A, std::size_t... I>
    static std::shared_ptr<void> MakeUnpacked(const std::function<std::shared_ptr<T>(A...)>& make,
                                              [[maybe_unused]] std::span<const JavaValue> args,
                                              std::index_sequence<I...>) {
        return make(args[I].template As<std::remove_cvref_t<A>>()...);
    }

    template <class R, class... A>
    JavaClassDef& BindStatic(std::string name, std::function<R(A...)> fn) {
        Invoke invoke = [fn = std::move(fn)](void*, const std::shared_ptr<JavaInstance>&,
                                             std::span<const JavaValue> args) {
            return InvokeUnpacked<std::remove_cvref_t<R>, A...>(fn, args,
                                                                std::index_sequence_for<A...>{});
        };
        statics_[std::move(name)].push_back({{ParamType<A>()...}, std::move(invoke)});
        return *this;
    }

    // The first overload whose parameters accept `args`; throws NoSuchMethodError.
    const Overload& Resolve(const Overloads& table, std::string_view method,
                            std::span<const JavaValue> args) const;
    std::string MemberName(std::string_view member) const;

    std::string name_;
    std::vector<std::string> supertypes_;
    std::optional<std::type_index> nativeType_;
    std::vector<ConstructorEntry> constructors_;
    Overloads methods_;
    Overloads statics_;
    std::map<std::string, FieldEntry, std::less<>> fields_;
    std::unique_ptr<Statics> staticFields_;
};

template <class T, class... A>
JavaClassDef& JavaClassDef::ChainedMethod(std::string name, void (T::*fn)(A...)) {
    BindNative<T>();
    Invoke invoke = [fn](void* native, const std::shared_ptr<JavaInstance>& self,
                         std::span<const JavaValue> args) {
        auto bound = [&](auto&&... a) {
            (static_cast<T*>(native)->*fn)(std::forward<decltype(a)>(a)...);
        };
        InvokeUnpacked<void, A...>(bound, args, std::index_sequence_for<A...>{});
        return JavaValue(JavaObject(self));
    };
    methods_[std::move(name)].push_back({{ParamType<A>()...}, std::move(invoke)});
    return *this;
}

template <class T, class V>
JavaClassDef& JavaClassDef::Field(std::string name, V T::*member) {
    BindNative<T>();
    FieldEntry f{JavaTypeOf<V>::value,
                 [member](void* native) { return JavaValue(static_cast<T*>(native)->*member); },
                 [member](void* native, const JavaValue& value) {
                     static_cast<T*>(native)->*member = value.As<V>();
                 }};
    fields_.emplace(std::move(name), std::move(f));
    return *this;
}

}  // namespace platform::android
