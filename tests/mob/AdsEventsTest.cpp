/*
 * Tests the event type behind the ad callbacks: Subscribe returns a handle that owns one
 * subscription, and Raise calls the subscribed handlers in order. The cases follow that ownership
 * through reset, move and scope end, then turn to handlers that throw or unsubscribe others during
 * a raise, and to threads that subscribe while the main thread raises.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "mob/internal/ads/AdsEvent.h"
#include "mob/internal/ads/AdsEvents.h"

namespace {

using Tovel::Mob::Internal::Ads::AdsEvent;
using Tovel::Mob::Internal::Ads::AdsEvents;
using Tovel::Mob::Internal::Ads::AdsSubscription;

TEST(AdsEvent, RaisesInSubscriptionOrderAndForgetsHandlersWhoseSubscriptionWent) {
    AdsEvent<const std::string&> event;
    std::vector<std::string> seen;
    AdsSubscription a = event.Subscribe([&](const std::string& id) { seen.push_back("a " + id); });
    AdsSubscription b = event.Subscribe([&](const std::string& id) { seen.push_back("b " + id); });
    {
        // This handle ends with the block, before the first raise, so "c" is never written.
        AdsSubscription c =
            event.Subscribe([&](const std::string& id) { seen.push_back("c " + id); });
    }
    event.Raise("x");
    a.Reset();
    a.Reset();  // already gone: nothing changes
    AdsSubscription moved = std::move(b);
    b.Reset();  // the moved-from one owns nothing
    event.Raise("y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a x", "b x", "b y"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AdsEvent, ASubscriptionMayOutliveItsEvent) {
    AdsSubscription kept;
    {
        AdsEvent<> event;
        kept = event.Subscribe([] {});
    }
    // The event is already destroyed, so Reset must cope without it.
    kept.Reset();
    EXPECT_FALSE(kept);
}

TEST(AdsEvent, AHandlerThatThrowsEndsThatDelivery) {
    AdsEvent<> event;
    int later = 0;
    auto first = event.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto second = event.Subscribe([&] { ++later; });
    // The exception reaches the caller of Raise, and the handler behind the throwing one is
    // skipped.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST(AdsEvent, ARaiseCallsTheListItTookEvenWhenAHandlerUnsubscribesAnother) {
    AdsEvent<> event;
    int second = 0;
    AdsSubscription secondSubscription;
    auto first = event.Subscribe([&] { secondSubscription.Reset(); });
    // Subscribed after first, so its turn comes after its own removal: the first raise still calls
    // it from the list already taken, the second no longer does.
    secondSubscription = event.Subscribe([&] { ++second; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(second, 1);
}

TEST(AdsEvent, SubscriptionsFromManyThreadsWhileTheMainThreadRaisesAreAllKept) {
    AdsEvent<> event;
    constexpr int kThreads = 8;
    constexpr int kEach = 100;
    // Sized up front, so each thread touches only its own inner vector and the test needs no lock.
    std::vector<std::vector<AdsSubscription>> kept(kThreads);
    std::atomic<int> running{kThreads};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) kept[t].push_back(event.Subscribe([] {}));
                // Every second one goes again, racing the others' additions.
                for (int i = 0; i < kEach; i += 2) kept[t][i].Reset();
                --running;
            });
        }
        while (running.load() > 0) event.Raise();
    }
    // 8 threads with 100 subscriptions each, half of them reset, leave 400.
    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}

TEST(AdsEvents, AnEventWithoutSubscribersRaisesNothingAndLogsNothing) {
    engine::Log::SetEcho(false);
    const long long before = engine::Log::Count();
    // The event is static, so a subscriber left over from elsewhere would break the premise; the
    // test stops here in that case.
    ASSERT_EQ(AdsEvents::OnBannerClickedEvent.HandlerCount(), 0u);
    AdsEvents::RaiseBannerClickedEvent("ban-1");
    AdsEvents::RaiseSplashFailedEvent("no fill");
    EXPECT_EQ(engine::Log::Count(), before);
}

}  // namespace
