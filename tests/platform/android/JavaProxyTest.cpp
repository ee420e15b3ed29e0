#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace platform::android {
namespace {

// Keeps every call it gets, per calling thread.
class Listener final : public JavaProxy {
public:
    explicit Listener(int threads) : JavaProxy("com.quirna.test.Listener"), seen_(threads) {}

    JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) override {
        if (method != "onEvent" || args.size() != 2) NoSuchMethod(method, args);
        std::lock_guard lock(mutex_);
        seen_[args[0].As<std::int32_t>()].push_back(args[1].As<std::int32_t>());
        return {};
    }

    // Returns a copy made under the lock, so the caller can read it freely.
    std::vector<std::vector<int>> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<int>> seen_;
};

TEST(JavaProxy, CallsFromEightThreadsAtOnceAreEachDeliveredOnceInTheirOrder) {
    constexpr int kThreads = 8;
    constexpr int kCalls = 2000;
    auto listener = std::make_shared<Listener>(kThreads);
    const JavaObject shared = JavaObject::FromProxy(listener);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([shared, t] {
                JavaObject mine = shared;  // handles are copied on the calling thread
                for (int i = 0; i < kCalls; ++i) mine.Call("onEvent", t, i);
            });
        }
    }
    const auto seen = listener->seen();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kCalls)) << "thread " << t;
        for (int i = 0; i < kCalls; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(JavaProxy, IsAnInstanceOfItsInterfaceAndRejectsOtherMethods) {
    const JavaObject proxy = JavaObject::FromProxy(std::make_shared<Listener>(1));
    EXPECT_TRUE(proxy.IsInstanceOf("com.quirna.test.Listener"));
    EXPECT_FALSE(proxy.IsInstanceOf("java.lang.Runnable"));
    try {
        proxy.Call("onClose", "why");
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_EQ(e.message(), "com.quirna.test.Listener.onClose(String)");
    }
}

}  // namespace
}  // namespace platform::android
