#include <gtest/gtest.h>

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
using Tovel::Mob::Internal::Ads::AdsEventToken;

TEST(AdsEvent, RaisesInSubscriptionOrderAndForgetsRemovedHandlers) {
    AdsEvent<const std::string&> event;
    std::vector<std::string> seen;
    AdsEventToken a = event.Add([&](const std::string& id) { seen.push_back("a " + id); });
    event.Add([&](const std::string& id) { seen.push_back("b " + id); });
    event.Raise("x");
    event.Remove(a);
    event.Remove(a);                  // already gone: nothing changes
    event.Remove(AdsEventToken(99));  // never added
    event.Raise("y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a x", "b x", "b y"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AdsEvent, AHandlerThatThrowsEndsThatDelivery) {
    AdsEvent<> event;
    int later = 0;
    event.Add([] { throw std::runtime_error("handler failed"); });
    event.Add([&] { ++later; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST(AdsEvent, ARaiseCallsTheListItTookEvenWhenAHandlerUnsubscribesAnother) {
    AdsEvent<> event;
    int second = 0;
    AdsEventToken secondToken;
    event.Add([&] { event.Remove(secondToken); });
    secondToken = event.Add([&] { ++second; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(second, 1);
}

TEST(AdsEvent, SubscriptionsFromManyThreadsAtOnceAreAllKept) {
    AdsEvent<> event;
    constexpr int kThreads = 8;
    constexpr int kEach = 100;
    std::vector<std::vector<AdsEventToken>> tokens(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) tokens[t].push_back(event.Add([] {}));
                // Every second one goes again, racing the others' additions.
                for (int i = 0; i < kEach; i += 2) event.Remove(tokens[t][i]);
            });
        }
    }
    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}

TEST(AdsEvents, AnEventWithoutSubscribersRaisesNothingAndLogsNothing) {
    engine::Log::SetEcho(false);
    const long long before = engine::Log::Count();
    ASSERT_EQ(AdsEvents::OnBannerClickedEvent.HandlerCount(), 0u);
    AdsEvents::RaiseBannerClickedEvent("ban-1");
    AdsEvents::RaiseSplashFailedEvent("no fill");
    EXPECT_EQ(engine::Log::Count(), before);
}

}  // namespace
