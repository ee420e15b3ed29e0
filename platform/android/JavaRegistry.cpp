#include "platform/android/JavaRegistry.h"

#include <cassert>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "platform/android/JavaException.h"

namespace platform::android {
namespace {

struct Table {
    std::shared_mutex mutex;
    std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>> classes;
};

Table& TheTable() {
    // Built on first use, which the language makes thread-safe, so classes can be registered even
    // during static initialisation.
    static Table table;
    return table;
}

}  // namespace

void JavaRegistry::RegisterClass(JavaClassDef def) {
    auto shared = std::make_shared<const JavaClassDef>(std::move(def));
    Table& t = TheTable();
    std::unique_lock lock(t.mutex);
    [[maybe_unused]] bool added = t.classes.emplace(shared->name(), shared).second;
    assert(added && "Java class registered twice");
}

void JavaRegistry::UnregisterClass(std::string_view name) {
    std::shared_ptr<const JavaClassDef> dropped;
    Table& t = TheTable();
    std::unique_lock lock(t.mutex);
    if (auto it = t.classes.find(name); it != t.classes.end()) {
        dropped = std::move(it->second);
        t.classes.erase(it);
    }
    lock.unlock();  // the definition dies outside the lock, as in clear()
    if (dropped) dropped->ReleaseStatics();
}

void JavaRegistry::Clear() {
    std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>> dropped;
    Table& t = TheTable();
    {
        std::unique_lock lock(t.mutex);
        dropped = std::exchange(t.classes, {});
    }
    // The definitions go outside the lock: their static fields may hold objects whose
    // stand-ins look classes up while they go.
    for (const auto& [name, def] : dropped) def->ReleaseStatics();
}

std::shared_ptr<const JavaClassDef> JavaRegistry::Find(std::string_view name) {
    Table& t = TheTable();
    std::shared_lock lock(t.mutex);
    auto it = t.classes.find(name);
    return it == t.classes.end() ? nullptr : it->second;
}

std::shared_ptr<const JavaClassDef> JavaRegistry::Require(std::string_view name) {
    if (auto def = Find(name)) return def;
    throw JavaException("java.lang.ClassNotFoundException", std::string(name));
}

}  // namespace platform::android
