/*
 * Turns ad requests into jobs on the AdNetwork and reports their outcome later as named calls on
 * the Java object given to Init. For rewarded, interstitial and full-screen ads, a load puts the
 * ad id on a shelf in Shared, and a show takes it off, puts up the overlay and times its end.
 * Banner and splash have no shelf: one request both draws for an ad and shows it. Jobs share
 * ownership of Shared and so may outlive the wrapper, but the network is held by reference and
 * must outlive them all.
 */
#include "platform/android/toutiao/SdkWrapper.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/text/Format.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaRegistry.h"
#include "platform/android/Records.h"
#include "platform/android/toutiao/AdNetwork.h"
#include "platform/android/toutiao/AdNetworkSettings.h"
#include "platform/android/toutiao/EngineCallbacks.h"

// Index: callbacks and their faults, the shared state, loading, shows, banner, splash,
// the class definition.

namespace platform::android::toutiao {

// --- Callbacks and their faults ---

namespace {

// One callback to be sent: the Java method's name and its string arguments in order.
struct Call {
    std::string method;
    std::vector<std::string> args;
};

// The callbacks of one loadable kind.
struct LoadableKind {
    const char* type;  // as recorded
    const char* loaded;
    const char* failedToLoad;
    const char* expired;
};

// The kinds are told apart by address in slots(), so hand on these very objects by reference, not
// copies. They have static storage, which lets jobs that run later capture them by reference.
constexpr LoadableKind kRewarded{"rewarded", "OnPluginRewardedVideoLoaded",
                                 "OnPluginRewardedVideoFailedToLoad",
                                 "OnPluginRewardedVideoExpired"};
// The interstitial has a single failure callback, used for failed loads here and for failed shows
// in ShowInterstitialAd.
constexpr LoadableKind kInterstitial{"interstitial", "OnPluginInterstitialLoaded",
                                     "OnPluginInterstitialFailed", "OnPluginInterstitialExpired"};
constexpr LoadableKind kFullscreen{"fullscreen", "OnPluginFullscreenVideoLoaded",
                                   "OnPluginFullscreenVideoFailedToLoad",
                                   "OnPluginFullscreenVideoExpired"};

constexpr const char* kNoFill = "no fill";
constexpr const char* kNotReady = "ad not ready";

double AnswerDelay(const AdNetworkValues& v) {
    // The slow fill replaces the latency and is not added to it: with a latency of 0.5 the answer
    // comes after 20 seconds, not 20.5.
    return v.fault == AdFault::SlowFill ? AdNetworkValues::kSlowFillSeconds : v.latency;
}

std::string SizeText(float width, float height) {
    return engine::ToString(width) + "x" + engine::ToString(height);
}

}  // namespace

// --- The shared state ---

struct SdkWrapper::Shared {
    explicit Shared(AdNetwork& network) : network(network) {}

    AdNetwork& network;
    // Guards the fields below. It is not recursive and must not be held while a callback is
    // invoked, since Java code may call straight back into the wrapper.
    std::mutex mutex;
    // Null until Init has run.
    JavaObject callbacks;
    // Loaded ads not yet shown, per kind: ad id -> the load that filled it.
    std::map<std::string, std::uint64_t> loaded[3];
    // Numbers the fills, so that an expiry timer can tell its own load from a later one of the
    // same ad id.
    std::uint64_t loads = 0;
    // Interstitial and full-screen shows name no id: they show what was last requested.
    std::string interstitialId;
    std::string fullscreenId;
    // The sizes go only into the records, and read 0 until they are set.
    float interstitialWidth = 0, interstitialHeight = 0;
    float bannerWidth = 0, bannerHeight = 0;
    // Set by a filled display, cleared by a removal or an unfilled one; RemoveBannerAd uses it to
    // record a hide only when a banner was up.
    bool bannerUp = false;
    std::uint64_t bannerGeneration = 0;  // a display or removal supersedes earlier displays

    // The result refers into loaded, so the caller must hold mutex for as long as it uses the map.
    std::map<std::string, std::uint64_t>& slots(const LoadableKind& kind) {
        return loaded[&kind == &kRewarded ? 0 : &kind == &kInterstitial ? 1 : 2];
    }

    // On a worker: sends the calls, in order, as the fault of the moment lets them.
    void send(std::vector<Call> calls, const std::shared_ptr<Shared>& self) {
        // Read at sending time, so a fault switched on after the request was made still touches
        // its callbacks.
        const AdNetworkValues v = AdNetworkSettings::Get().values();
        std::vector<Call> out;
        for (Call& c : calls) {
            const bool touched = v.FaultTouches(c.method);
            if (v.fault == AdFault::CallbackNever && touched) continue;
            // The copy goes in before the original is moved, which puts the twins side by side:
            // reward, close with the close doubled becomes reward, close, close.
            if (v.fault == AdFault::CallbackTwice && touched) out.push_back(c);
            out.push_back(std::move(c));
        }
        if (v.fault == AdFault::Racing) {
            // Each call becomes a job of its own, so different workers may take them and their
            // order is open. Capturing self keeps the state alive until they have run.
            for (Call& c : out) network.Schedule(0, [self, c = std::move(c)] { self->invoke(c); });
            return;
        }
        for (const Call& c : out) invoke(c);
    }

    void invoke(const Call& call) {
        // The handle is copied under the lock and called after it is released, so a callback that
        // re-enters the wrapper does not deadlock. Init may replace the callbacks meanwhile; this
        // call then still goes to the earlier object.
        JavaObject target;
        {
            std::lock_guard lock(mutex);
            target = callbacks;
        }
        // Without an Init there is nobody to tell, and the call is dropped without an error.
        if (!target) return;
        std::vector<JavaValue> args(call.args.begin(), call.args.end());
        target.CallWith(call.method, args);
    }

    void record(std::vector<std::pair<std::string, std::string>> fields) {
        Records::Get().Add({"ad", std::move(fields)});
    }

    void takeDown(const char* type, const std::string& adId) {
        auto now = network.overlay();
        // A later ad may have taken the screen since, so the overlay goes only if it still shows
        // this type and id.
        if (now && now->type == type && now->adId == adId) network.SetOverlay(std::nullopt);
    }

    using End = std::function<void(bool byUser)>;

    // Puts the ad up; `end` is how it ends, called once: by the user's close (true) or by
    // the returned function when its show time is over (false), whichever comes first.
    End putUp(const char* type, const std::string& adId, std::string size,
              const std::shared_ptr<Shared>& self, End end) {
        std::vector<std::pair<std::string, std::string>> fields{
            {"type", type}, {"event", "shown"}, {"adId", adId}};
        // Rewarded, full-screen and splash ads pass an empty size, and their records have no such
        // field.
        if (!size.empty()) fields.emplace_back("size", std::move(size));
        record(std::move(fields));
        // This closure is copied into both the overlay's close handler and the timer, so the flag
        // sits behind a shared_ptr: with one flag per copy, both could run the end. Being atomic,
        // it lets just one through even when the two run on different workers.
        auto once = [self, type, adId, end = std::move(end),
                     ended = std::make_shared<std::atomic_flag>()](bool byUser) {
            if (ended->test_and_set()) return;
            // On a user's close the network has already cleared the overlay, so only the timed end
            // takes it down. Only the user's close is recorded.
            if (byUser) {
                self->record({{"type", type}, {"event", "closed"}, {"adId", adId}});
            } else {
                self->takeDown(type, adId);
            }
            end(byUser);
        };
        // This replaces an ad already up along with its close handler. The replaced ad still ends
        // through its own timer.
        network.SetOverlay(AdOverlay{type, adId}, [once] { once(true); });
        return once;
    }

    void endAfter(double seconds, End end) {
        network.Schedule(seconds, [end = std::move(end)] { end(false); });
    }
};

// --- Loading ---

namespace {

void Load(const std::shared_ptr<SdkWrapper::Shared>& shared, const LoadableKind& kind,
          std::string adId) {
    // The settings are captured at the request, so later changes do not alter its delay, fill or
    // expiry. Only the callback faults are read afresh, in send.
    const AdNetworkValues v = AdNetworkSettings::Get().values();
    shared->network.Schedule(AnswerDelay(v), [shared, &kind, adId, v] {
        // With NoFill the second operand is not evaluated, so the request uses up no draw and the
        // later draws keep their numbers.
        const bool fill =
            v.fault != AdFault::NoFill && shared->network.DrawFill(v.fillRate, v.seed);
        if (!fill) {
            shared->send({{kind.failedToLoad, {adId, kNoFill}}}, shared);
            return;
        }
        std::uint64_t load;
        {
            // The ad goes on the shelf before the loaded callback is sent, so the app can ask to
            // show it from inside that callback. A second load of the same id overwrites the
            // number and starts its own expiry timer.
            std::lock_guard lock(shared->mutex);
            load = ++shared->loads;
            shared->slots(kind)[adId] = load;
        }
        shared->send({{kind.loaded, {adId}}}, shared);
        // A negative time starts no timer, and the ad stays on the shelf until it is shown.
        if (v.expireSeconds < 0) return;
        shared->network.Schedule(v.expireSeconds, [shared, &kind, adId, load] {
            {
                std::lock_guard lock(shared->mutex);
                auto& slots = shared->slots(kind);
                auto it = slots.find(adId);
                // Say "a" is filled as load 1, shown, and filled again as load 2. When the timer
                // of load 1 fires it finds 2 in the slot and leaves the newer ad alone.
                if (it == slots.end() || it->second != load) return;  // shown or reloaded
                slots.erase(it);
            }
            shared->send({{kind.expired, {adId}}}, shared);
        });
    });
}

// Takes the loaded ad of `adId` off the shelf; false when there is none.
bool Take(SdkWrapper::Shared& shared, const LoadableKind& kind, const std::string& adId) {
    // Finding and erasing are one locked step, so two shows of the same loaded ad cannot both
    // succeed.
    std::lock_guard lock(shared.mutex);
    return shared.slots(kind).erase(adId) > 0;
}

}  // namespace

SdkWrapper::SdkWrapper(AdNetwork& network) : shared_(std::make_shared<Shared>(network)) {}

// The first three arguments are ignored. A second Init replaces the callbacks, and answers still
// pending then go to the new object.
void SdkWrapper::Init(std::string, std::string, bool, JavaObject callbacks) {
    if (!callbacks) {
        throw JavaException("java.lang.NullPointerException",
                            std::string(kClassName) + ".Init with null callbacks");
    }
    RequireArgumentType(callbacks, EngineCallbacks::kInterfaceName,
                        std::string(kClassName) + ".Init");
    std::lock_guard lock(shared_->mutex);
    shared_->callbacks = std::move(callbacks);
}

void SdkWrapper::LoadRewardedVideoAd(std::string adId) {
    Load(shared_, kRewarded, std::move(adId));
}

void SdkWrapper::SetInterstitialSize(float width, float height) {
    std::lock_guard lock(shared_->mutex);
    shared_->interstitialWidth = width;
    shared_->interstitialHeight = height;
}

void SdkWrapper::LoadInterstitialAd(std::string adId) {
    {
        // Remembered at the request, not at the fill: after loads of "a" and then "b", a show
        // tries "b" and fails as not ready until "b" has filled, even with "a" on the shelf.
        std::lock_guard lock(shared_->mutex);
        shared_->interstitialId = adId;
    }
    Load(shared_, kInterstitial, std::move(adId));
}

void SdkWrapper::LoadFullscreenVideoAd(std::string adId) {
    {
        // The id is copied here before it is moved into Load below.
        std::lock_guard lock(shared_->mutex);
        shared_->fullscreenId = adId;
    }
    Load(shared_, kFullscreen, std::move(adId));
}

// --- Shows ---

void SdkWrapper::ShowRewardedVideoAd(std::string adId) {
    // The job captures this copy instead of the wrapper, which may be gone by the time the job
    // runs.
    auto shared = shared_;
    shared->network.Schedule(0, [shared, adId] {
        const AdNetworkValues v = AdNetworkSettings::Get().values();
        if (!Take(*shared, kRewarded, adId)) {
            shared->send({{"OnPluginRewardedVideoFailedToPlay", {adId, kNotReady}}}, shared);
            return;
        }
        // The ad has already been taken, so a failed play uses it up and the app must load it
        // again.
        if (v.showResult == AdShowResult::Fail) {
            shared->send({{"OnPluginRewardedVideoFailedToPlay", {adId, "video failed to play"}}},
                         shared);
            return;
        }
        // Closed by the user before its end, the video is skipped: no reward.
        auto end = shared->putUp(kRewarded.type, adId, {}, shared, [shared, adId, v](bool byUser) {
            // The result and reward order come from the settings read when the show began;
            // changing them while the video is up does not affect how it ends.
            Call reward{"OnPluginRewardedVideoDidGetReward", {adId}};
            Call close{"OnPluginRewardedVideoClosed", {adId}};
            if (byUser || v.showResult == AdShowResult::Skip) {
                shared->send({close}, shared);
            } else if (v.rewardOrder == RewardOrder::CloseFirst) {
                shared->send({close, reward}, shared);
            } else {
                shared->send({reward, close}, shared);
            }
        });
        shared->endAfter(v.showSeconds, std::move(end));
    });
}

void SdkWrapper::ShowInterstitialAd() {
    auto shared = shared_;
    shared->network.Schedule(0, [shared] {
        const AdNetworkValues v = AdNetworkSettings::Get().values();
        std::string adId, size;
        {
            // Copied in a scope of its own, because Take locks the same mutex and would deadlock
            // if it were still held.
            std::lock_guard lock(shared->mutex);
            adId = shared->interstitialId;
            size = SizeText(shared->interstitialWidth, shared->interstitialHeight);
        }
        // Before the first interstitial request the remembered id is empty, and the failure
        // callback then carries an empty ad id.
        if (!Take(*shared, kInterstitial, adId)) {
            shared->send({{"OnPluginInterstitialFailed", {adId, kNotReady}}}, shared);
            return;
        }
        if (v.showResult == AdShowResult::Fail) {
            shared->send({{"OnPluginInterstitialFailed", {adId, "ad failed to show"}}}, shared);
            return;
        }
        auto end = shared->putUp(kInterstitial.type, adId, size, shared, [shared, adId](bool) {
            shared->send({{"OnPluginInterstitialClosed", {adId}}}, shared);
        });
        // Sent before the end is timed, so even with a show time of 0 the timed close does not
        // start ahead of it. Under the racing fault send only queues the call, and the order is
        // open.
        shared->send({{"OnPluginInterstitialShown", {adId}}}, shared);
        shared->endAfter(v.showSeconds, std::move(end));
    });
}

void SdkWrapper::ShowFullscreenVideoAd() {
    auto shared = shared_;
    shared->network.Schedule(0, [shared] {
        const AdNetworkValues v = AdNetworkSettings::Get().values();
        std::string adId;
        {
            std::lock_guard lock(shared->mutex);
            adId = shared->fullscreenId;
        }
        // From here the app hears only of a failure or of the close: EngineCallbacks has no shown
        // call for this kind, and a skipped video closes like a completed one.
        if (!Take(*shared, kFullscreen, adId)) {
            shared->send({{"OnPluginFullscreenVideoFailedToPlay", {adId, kNotReady}}}, shared);
            return;
        }
        if (v.showResult == AdShowResult::Fail) {
            shared->send({{"OnPluginFullscreenVideoFailedToPlay", {adId, "video failed to play"}}},
                         shared);
            return;
        }
        auto end = shared->putUp(kFullscreen.type, adId, {}, shared, [shared, adId](bool) {
            shared->send({{"OnPluginFullscreenVideoClosed", {adId}}}, shared);
        });
        shared->endAfter(v.showSeconds, std::move(end));
    });
}

// --- Banner ---

void SdkWrapper::DisplayBannerAd(std::string adId, int position) {
    auto shared = shared_;
    std::uint64_t generation;
    {
        std::lock_guard lock(shared->mutex);
        // If this display gets number 1 and the banner is removed before the answer, the count
        // goes to 2; the answer then sees the mismatch and ends without a callback.
        generation = ++shared->bannerGeneration;
    }
    const AdNetworkValues v = AdNetworkSettings::Get().values();
    shared->network.Schedule(AnswerDelay(v), [shared, adId, position, generation, v] {
        // Drawn before the generation test, so a superseded display uses up a draw as well.
        const bool fill =
            v.fault != AdFault::NoFill && shared->network.DrawFill(v.fillRate, v.seed);
        std::string size;
        {
            std::lock_guard lock(shared->mutex);
            if (generation != shared->bannerGeneration) return;  // removed or displayed again
            shared->bannerUp = fill;
            size = SizeText(shared->bannerWidth, shared->bannerHeight);
        }
        if (!fill) {
            shared->send({{"OnPluginBannerFailed", {adId, kNoFill}}}, shared);
            return;
        }
        // A banner sets no overlay and no timer, and so stays until it is removed. Position 0 is
        // recorded as bottom, any other number as top.
        shared->record({{"type", "banner"},
                        {"event", "shown"},
                        {"adId", adId},
                        {"position", position == 0 ? "bottom" : "top"},
                        {"size", size}});
        shared->send({{"OnPluginBannerShown", {adId}}}, shared);
    });
}

void SdkWrapper::SetBannerPreferSize(float width, float height) {
    std::lock_guard lock(shared_->mutex);
    shared_->bannerWidth = width;
    shared_->bannerHeight = height;
}

void SdkWrapper::RemoveBannerAd() {
    bool wasUp;
    {
        std::lock_guard lock(shared_->mutex);
        // Raised even when no banner is up, which calls off a display still waiting for its
        // answer.
        ++shared_->bannerGeneration;
        // Reading and clearing in one step means a second removal records nothing.
        wasUp = std::exchange(shared_->bannerUp, false);
    }
    if (wasUp) shared_->record({{"type", "banner"}, {"event", "hidden"}});
}

// --- Splash ---

void SdkWrapper::ShowSplashAd(std::string adId) {
    auto shared = shared_;
    const AdNetworkValues v = AdNetworkSettings::Get().values();
    // Waiting and filling work as for a load, but the ad is shown at once, so it can neither
    // expire nor be found not ready.
    shared->network.Schedule(AnswerDelay(v), [shared, adId, v] {
        const bool fill =
            v.fault != AdFault::NoFill && shared->network.DrawFill(v.fillRate, v.seed);
        if (!fill) {
            shared->send({{"OnPluginSplashFailed", {kNoFill}}}, shared);
            return;
        }
        if (v.showResult == AdShowResult::Fail) {
            shared->send({{"OnPluginSplashFailed", {"splash failed to show"}}}, shared);
            return;
        }
        // A splash the user closes (skips) completes as one that ran its time.
        auto end = shared->putUp("splash", adId, {}, shared, [shared](bool) {
            shared->send({{"OnPluginSplashCompleted", {}}}, shared);
        });
        shared->send({{"OnPluginSplashShown", {}}}, shared);
        shared->endAfter(v.showSeconds, std::move(end));
    });
}

// The user id and the orientation are accepted and ignored; the methods exist so that Java calls
// to them resolve.
void SdkWrapper::SetUserId(std::string) {}

void SdkWrapper::SetOrientationVertical(bool) {}

// --- The class definition ---

JavaClassDef SdkWrapper::javaClass(AdNetwork& network) {
    JavaClassDef def(kClassName);
    // Each Java construction gets its own Shared, so callbacks, shelves and remembered ids are
    // separate per wrapper, while the network and its single overlay are common to all.
    def.Constructor([&network]() { return std::make_shared<SdkWrapper>(network); })
        .Method("Init", &SdkWrapper::Init)
        .Method("LoadRewardedVideoAd", &SdkWrapper::LoadRewardedVideoAd)
        .Method("ShowRewardedVideoAd", &SdkWrapper::ShowRewardedVideoAd)
        .Method("SetInterstitialSize", &SdkWrapper::SetInterstitialSize)
        .Method("LoadInterstitialAd", &SdkWrapper::LoadInterstitialAd)
        .Method("ShowInterstitialAd", &SdkWrapper::ShowInterstitialAd)
        .Method("LoadFullscreenVideoAd", &SdkWrapper::LoadFullscreenVideoAd)
        .Method("ShowFullscreenVideoAd", &SdkWrapper::ShowFullscreenVideoAd)
        .Method("DisplayBannerAd", &SdkWrapper::DisplayBannerAd)
        .Method("SetBannerPreferSize", &SdkWrapper::SetBannerPreferSize)
        .Method("RemoveBannerAd", &SdkWrapper::RemoveBannerAd)
        .Method("ShowSplashAd", &SdkWrapper::ShowSplashAd)
        .Method("SetUserId", &SdkWrapper::SetUserId)
        .Method("SetOrientationVertical", &SdkWrapper::SetOrientationVertical);
    return def;
}

void SdkWrapper::Register(AdNetwork& network) {
    JavaRegistry::RegisterClass(javaClass(network));
}

}  // namespace platform::android::toutiao
