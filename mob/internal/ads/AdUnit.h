#pragma once
// AdUnit<Result...>: one loadable full-screen ad slot (rewarded video, interstitial,
// full-screen video), shaped by its kind. A unit keeps one ad id's state: it asks its
// provider to load, follows its kind's events for its own ad id only (others are
// ignored), tracks whether an ad is ready, runs the show's completion handler once
// (with `Result`: the rewarded video's "reward earned") and with auto-load loads the next
// ad by itself after each show, expiry or failure. Its event log lines are built once, at
// construction; its subscriptions go with it (or with Destroy). Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "mob/Actions.h"
#include "mob/internal/ads/AdsEvents.h"

namespace Tovel::Mob::Internal::Ads {

class INativeAds;

// One kind of unit: its names in the log lines, its provider calls and its events.
struct AdUnitKind {
    // When a unit stops reading as loaded during a show.
    enum class Unload { AtShowRequest, BeforeCompletion, AfterCompletion };

    const char* withArticle;  // "a rewarded video"
    const char* name;         // "rewarded video"
    const char* title;        // "Rewarded video"
    void (INativeAds::*load)(const std::string& adId);
    void (*show)(INativeAds& nativeAds, const std::string& adId);
    Unload unload;
    AdsEvents::IdEvent* loaded;
    AdsEvents::IdEvent* closed;
    AdsEvents::IdEvent* expired;
    AdsEvents::IdErrorEvent* failedToLoad;
    AdsEvents::IdErrorEvent* failedToPlay;  // null: the kind reports no play failure
};

template <class... Result>
class AdUnit {
public:
    // Logs the created line, subscribes to the kind's events and, with auto-load, sends
    // the first load request.
    AdUnit(const AdUnitKind& kind, INativeAds* nativeAds, std::string adId);
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;
    virtual ~AdUnit() = default;

    Action OnAdLoaded;
    Action OnAdFailed;
    std::function<void(Result...)> OnCompleted;  // set by the core for each show; runs once

    bool IsLoaded() const { return _loaded; }
    // Asks the provider to show the loaded ad.
    void Show();
    // Logs and unsubscribes; the unit hears no more events.
    void Destroy();

protected:
    // Subscribes `handler` (taking the event's arguments after the ad id) to `event`
    // for this unit's ad id. A kind's own constructor adds its further events so.
    template <class F, class... Rest>
    void Follow(AdsEvent<const std::string&, Rest...>& event, F handler) {
        _subscriptions.push_back(event.Subscribe(
            [this, handler = std::move(handler)](const std::string& adId, Rest... rest) {
                if (adId == _adId) handler(rest...);
            }));
    }
    // Runs the handler once with `result`, then loads the next ad (auto-load) or reads
    // as not loaded.
    void Complete(Result... result);
    // Called as a show is requested, before the provider is asked.
    virtual void OnShowRequested() {}

    // "<Title> for ad id <id><what>", the form of most event lines.
    std::string EventLog(const char* what) const;
    // "<Title> ad for ad id <id><what>".
    std::string AdEventLog(const char* what) const;

private:
    void LoadAd();
    void OnLoaded();
    void OnExpired();
    void OnFailedToLoad(const std::string& error);
    void OnFailedToPlay(const std::string& error);

    const AdUnitKind& _kind;
    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    Action _loadingAction;
    engine::Wait _retryWait{/*seconds=*/3.0f};
    std::string _loadingLog, _loadedLog, _showLog, _closeLog, _expireLog, _failToLoadLog,
        _failToPlayLog;
    std::vector<AdsSubscription> _subscriptions;
};

// The two shapes there are, made once in AdUnit.cpp.
extern template class AdUnit<>;
extern template class AdUnit<bool>;

}  // namespace Tovel::Mob::Internal::Ads
