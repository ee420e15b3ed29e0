/*
 * Checks the bridge that turns the ad SDK's Java callbacks into engine events. A call on the Java
 * receiver, from whatever thread, only queues the event, and the next frame raises it on the main
 * thread. The tests call methods by name, run a frame, and compare what subscribers saw. They
 * cover the routing of each callback, refusal of calls that do not match, order within a frame,
 * and delivery under heavy load from many threads. The events are static, so subscriptions must
 * end with the test that made them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MobTestSupport.h"
#include "engine/core/Time.h"
#include "mob/internal/ads/AdsAndroidCallbacks.h"
#include "mob/internal/ads/AdsEvents.h"
#include "platform/android/JavaException.h"

namespace {

using platform::android::JavaObject;
using platform::android::JavaValue;
using Tovel::Mob::Internal::Ads::AdsAndroidCallbacks;
using Tovel::Mob::Internal::Ads::AdsEvents;
using Tovel::Mob::Internal::Ads::AdsSubscription;

// Writes down every raise of one event as "Event args...", and unsubscribes when it goes.
class Listener {
public:
    // Keeps a reference, so the vector must be declared before the listener and outlive it.
    explicit Listener(std::vector<std::string>& seen) : seen_(seen) {}

    // For events that carry only an ad id. The template accepts each event's own type as long as
    // its handlers take one string.
    template <class Event>
    void Id(Event& event, std::string name) {
        // The name is captured by value because the handler outlives this call. It also captures
        // this, so a Listener must stay where it was built while subscribed.
        subscriptions_.push_back(event.Subscribe(
            [this, name](const std::string& id) { seen_.push_back(name + " " + id); }));
    }
    // Same as Id, for failures, which carry an error text after the id.
    template <class Event>
    void IdError(Event& event, std::string name) {
        subscriptions_.push_back(
            event.Subscribe([this, name](const std::string& id, const std::string& error) {
                seen_.push_back(name + " " + id + " " + error);
            }));
    }

private:
    std::vector<std::string>& seen_;
    // Holding these keeps the handlers registered, and destroying them with the listener ends the
    // subscriptions.
    std::vector<AdsSubscription> subscriptions_;
};

TEST(AdsAndroidCallbacksRouting, EveryMethodRaisesItsEventWithItsArgumentsOnTheNextFrame) {
    mobtest::MobHarness phone;
    JavaObject receiver = AdsAndroidCallbacks::ToJava(AdsAndroidCallbacks::Create());
    std::vector<std::string> seen;
    // One listener hears all the id events and writes to one list, so a callback routed to the
    // wrong event shows up as a wrong line and not just as a missing one.
    Listener l(seen);
    l.Id(AdsEvents::OnRewardedVideoLoadedEvent, "RewardedVideoLoaded");
    l.Id(AdsEvents::OnRewardedVideoGotRewardEvent, "RewardedVideoGotReward");
    l.Id(AdsEvents::OnRewardedVideoClosedEvent, "RewardedVideoClosed");
    l.Id(AdsEvents::OnRewardedVideoExpiredEvent, "RewardedVideoExpired");
    l.IdError(AdsEvents::OnRewardedVideoFailedToLoadEvent, "RewardedVideoFailedToLoad");
    l.IdError(AdsEvents::OnRewardedVideoFailedToPlayEvent, "RewardedVideoFailedToPlay");
    l.Id(AdsEvents::OnInterstitialLoadedEvent, "InterstitialLoaded");
    l.Id(AdsEvents::OnInterstitialShownEvent, "InterstitialShown");
    l.Id(AdsEvents::OnInterstitialClickedEvent, "InterstitialClicked");
    l.Id(AdsEvents::OnInterstitialClosedEvent, "InterstitialClosed");
    l.Id(AdsEvents::OnInterstitialExpiredEvent, "InterstitialExpired");
    l.IdError(AdsEvents::OnInterstitialFailedEvent, "InterstitialFailed");
    l.Id(AdsEvents::OnFullscreenVideoLoadedEvent, "FullscreenVideoLoaded");
    l.Id(AdsEvents::OnFullscreenVideoClosedEvent, "FullscreenVideoClosed");
    l.Id(AdsEvents::OnFullscreenVideoExpiredEvent, "FullscreenVideoExpired");
    l.IdError(AdsEvents::OnFullscreenVideoFailedToLoadEvent, "FullscreenVideoFailedToLoad");
    l.IdError(AdsEvents::OnFullscreenVideoFailedToPlayEvent, "FullscreenVideoFailedToPlay");
    l.Id(AdsEvents::OnBannerShownEvent, "BannerShown");
    l.Id(AdsEvents::OnBannerClickedEvent, "BannerClicked");
    l.IdError(AdsEvents::OnBannerFailedEvent, "BannerFailed");
    // Splash events carry no ad id, so they are subscribed by hand. Each subscription is kept in a
    // local, as dropping it would unsubscribe.
    AdsSubscription splashShown =
        AdsEvents::OnSplashShownEvent.Subscribe([&] { seen.push_back("SplashShown"); });
    AdsSubscription splashDone =
        AdsEvents::OnSplashCompletedEvent.Subscribe([&] { seen.push_back("SplashCompleted"); });
    AdsSubscription splashFailed = AdsEvents::OnSplashFailedEvent.Subscribe(
        [&](const std::string& error) { seen.push_back("SplashFailed " + error); });

    struct Case {
        const char* method;
        std::vector<std::string> args;
        const char* raised;
    };
    // The ids r, i, f and b and the numbered errors differ, so swapped or lost arguments change
    // the text. For example, FailedToLoad with r and e1 must give "RewardedVideoFailedToLoad r
    // e1".
    const Case kCases[] = {
        {"OnPluginRewardedVideoLoaded", {"r"}, "RewardedVideoLoaded r"},
        {"OnPluginRewardedVideoDidGetReward", {"r"}, "RewardedVideoGotReward r"},
        {"OnPluginRewardedVideoClosed", {"r"}, "RewardedVideoClosed r"},
        {"OnPluginRewardedVideoExpired", {"r"}, "RewardedVideoExpired r"},
        {"OnPluginRewardedVideoFailedToLoad", {"r", "e1"}, "RewardedVideoFailedToLoad r e1"},
        {"OnPluginRewardedVideoFailedToPlay", {"r", "e2"}, "RewardedVideoFailedToPlay r e2"},
        {"OnPluginInterstitialLoaded", {"i"}, "InterstitialLoaded i"},
        {"OnPluginInterstitialShown", {"i"}, "InterstitialShown i"},
        {"OnPluginInterstitialClicked", {"i"}, "InterstitialClicked i"},
        {"OnPluginInterstitialClosed", {"i"}, "InterstitialClosed i"},
        {"OnPluginInterstitialExpired", {"i"}, "InterstitialExpired i"},
        {"OnPluginInterstitialFailed", {"i", "e3"}, "InterstitialFailed i e3"},
        {"OnPluginFullscreenVideoLoaded", {"f"}, "FullscreenVideoLoaded f"},
        {"OnPluginFullscreenVideoClosed", {"f"}, "FullscreenVideoClosed f"},
        {"OnPluginFullscreenVideoExpired", {"f"}, "FullscreenVideoExpired f"},
        {"OnPluginFullscreenVideoFailedToLoad", {"f", "e4"}, "FullscreenVideoFailedToLoad f e4"},
        {"OnPluginFullscreenVideoFailedToPlay", {"f", "e5"}, "FullscreenVideoFailedToPlay f e5"},
        {"OnPluginBannerShown", {"b"}, "BannerShown b"},
        {"OnPluginBannerClicked", {"b"}, "BannerClicked b"},
        {"OnPluginBannerFailed", {"b", "e6"}, "BannerFailed b e6"},
        {"OnPluginSplashShown", {}, "SplashShown"},
        {"OnPluginSplashCompleted", {}, "SplashCompleted"},
        {"OnPluginSplashFailed", {"e7"}, "SplashFailed e7"},
    };
    for (const Case& c : kCases) {
        seen.clear();
        // The strings are turned into Java values one by one. The splash rows without arguments
        // give an empty list, a call with no parameters.
        std::vector<JavaValue> args(c.args.begin(), c.args.end());
        receiver.CallWith(c.method, args);
        // No frame has run since the call, so anything seen here was raised inside the call
        // itself, on the SDK's thread in real use.
        EXPECT_TRUE(seen.empty()) << c.method << " raised on the calling thread";
        phone.Frame();
        // Comparing the whole list also catches an event raised twice or a second event raised
        // along with the right one.
        EXPECT_EQ(seen, std::vector<std::string>{c.raised}) << c.method;
    }
}

TEST(AdsAndroidCallbacksRouting, UnknownMethodsAndWrongArgumentsAreRefusedAsJavaDoes) {
    mobtest::MobHarness phone;
    JavaObject receiver = AdsAndroidCallbacks::ToJava(AdsAndroidCallbacks::Create());
    EXPECT_TRUE(receiver.IsInstanceOf("com.tovel.mob.ads.EngineCallbacks"));
    struct Case {
        const char* method;
        std::vector<JavaValue> args;
    };
    // A call must match by name, by number of arguments and by their types. The rows are an
    // unknown name, too few, too many, a number in place of the error string, and an argument
    // where none is taken.
    const Case kCases[] = {
        {"OnPluginRewardedVideoStarted", {JavaValue("r")}},
        {"OnPluginRewardedVideoLoaded", {}},
        {"OnPluginRewardedVideoLoaded", {JavaValue("r"), JavaValue("extra")}},
        {"OnPluginBannerFailed", {JavaValue("b"), JavaValue(3)}},
        {"OnPluginSplashCompleted", {JavaValue("x")}},
    };
    for (const Case& c : kCases) {
        try {
            receiver.CallWith(c.method, c.args);
            // Reached only when the call did not throw, so silent acceptance counts as a failure.
            ADD_FAILURE() << c.method << " accepted";
        } catch (const platform::android::JavaException& e) {
            EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError") << c.method;
        }
    }
}

TEST(AdsAndroidCallbacksRouting, RewardAndCloseOfOneFrameArriveInCallOrder) {
    mobtest::MobHarness phone;
    JavaObject receiver = AdsAndroidCallbacks::ToJava(AdsAndroidCallbacks::Create());
    std::vector<std::string> seen;
    {
        Listener l(seen);
        l.Id(AdsEvents::OnRewardedVideoGotRewardEvent, "reward");
        l.Id(AdsEvents::OnRewardedVideoClosedEvent, "close");
        // The close comes both before and after the reward, so sorting by kind of event or merging
        // the two closes would change the result.
        receiver.Call("OnPluginRewardedVideoClosed", "r");
        receiver.Call("OnPluginRewardedVideoDidGetReward", "r");
        receiver.Call("OnPluginRewardedVideoClosed", "r");
        // The frame has to run inside this block, while the listener is still subscribed. The list
        // outlives it and is checked afterwards.
        phone.Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"close r", "reward r", "close r"}));
}

// Producer threads of the SDK calling all at once: every call is raised exactly once, on
// the main thread, each thread's calls in its order. The ThreadSanitizer build runs the
// full size; HALVEX_MOB_STRESS_CALLS changes the calls per thread.
TEST(AdsAndroidCallbacksStress, SixteenThreadsOfCallbacksAreEachDeliveredOnceInTheirOrder) {
    constexpr int kThreads = 16;
    // The default makes 16 times 100,000, or 1.6 million calls.
    int calls = 100'000;
    if (const char* env = std::getenv("HALVEX_MOB_STRESS_CALLS")) calls = std::atoi(env);
    // atoi gives 0 for text that is not a number, so a bad setting stops the test here and does
    // not let it pass with nothing sent.
    ASSERT_GT(calls, 0);

    mobtest::MobHarness phone;
    JavaObject receiver = AdsAndroidCallbacks::ToJava(AdsAndroidCallbacks::Create());
    // The sequence number expected next from each thread. These tallies are plain variables, not
    // atomics, because the handler is meant to run only on the main thread during a frame.
    std::vector<int> next(kThreads, 0);
    long long delivered = 0;
    bool ordered = true;
    bool onMain = true;
    AdsSubscription loaded =
        AdsEvents::OnRewardedVideoLoadedEvent.Subscribe([&](const std::string& id) {
            // "<thread>:<sequence>"
            const std::size_t colon = id.find(':');
            // The id "3:41" is split at the colon into thread 3 and its call 41.
            const int t = std::stoi(id.substr(0, colon));
            const int seq = std::stoi(id.substr(colon + 1));
            // After "3:7" the next from thread 3 must be 8. A lost, repeated or overtaken call
            // breaks that. Order between different threads is not checked, as none is promised.
            if (seq != next[t]) ordered = false;
            next[t] = seq + 1;
            ++delivered;
            if (!engine::Time::IsMainThread()) onMain = false;
        });

    // Counts the producers still at work, which tells the main thread when to stop draining.
    std::atomic<int> running{kThreads};
    {
        // A jthread joins when destroyed, so leaving this block waits for the producers to finish.
        std::vector<std::jthread> producers;
        for (int t = 0; t < kThreads; ++t) {
            // Receiver, t and calls are copied into each thread, as t changes while the loop goes
            // on. Only the counter is shared.
            producers.emplace_back([receiver, t, calls, &running] {
                for (int i = 0; i < calls; ++i) {
                    receiver.Call("OnPluginRewardedVideoLoaded",
                                  std::to_string(t) + ":" + std::to_string(i));
                }
                // Lowered after the thread's last call, so at zero every call has been made,
                // though some may still be queued.
                --running;
            });
        }
        // The main thread drains frame after frame while they produce.
        while (running.load() > 0) phone.engine.Frame(mobtest::kFrame);
    }
    // Calls may have come in after the loop's last frame began to drain. The producers are joined
    // by now, so one more frame delivers the rest.
    phone.engine.Frame(mobtest::kFrame);
    loaded.Reset();

    // Widened before multiplying, as a large setting would overflow an int: 16 times 200 million
    // is 3.2 billion.
    EXPECT_EQ(delivered, static_cast<long long>(kThreads) * calls);
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(onMain);
    // With the order intact, a thread ending on its full count shows that its last calls arrived
    // too.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], calls) << "thread " << t;
}

}  // namespace
