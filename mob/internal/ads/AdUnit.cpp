/*
 * Runs the cycle of load, show and completion for one ad slot, with the differences between kinds
 * read from AdUnitKind. Provider events arrive through the Follow subscriptions; a close or a play
 * failure ends in Complete, which starts the next load when auto-load is on.
 */
#include "mob/internal/ads/AdUnit.h"

#include <utility>

#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/internal/ads/AdRetry.h"
#include "mob/internal/ads/INativeAds.h"

namespace Tovel::Mob::Internal::Ads {

template <class... Result>
AdUnit<Result...>::AdUnit(const AdUnitKind& kind, INativeAds* nativeAds, std::string adId)
    : _kind(kind), _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info(std::string("[TovelAds] Creating ") + kind.withArticle + " for ad id " +
                      _adId);
    // Captures this, so a copied unit would make the original load; the header deletes copying.
    _loadingAction = [this] { LoadAd(); };
    _loadingLog = std::string("[TovelAds] Loading ") + kind.name + " for ad id " + _adId;
    _loadedLog = AdEventLog(" loaded");
    _showLog = std::string("[TovelAds] Showing ") + kind.name + " for ad id " + _adId;
    _closeLog = EventLog(" closed");
    _expireLog = EventLog(" expired");
    _failToLoadLog = EventLog(" failed to load");
    _failToPlayLog = EventLog(" failed to play");
    // The loaded, closed, expired and failedToLoad events are dereferenced unchecked and must be
    // set in the kind; only failedToPlay may be null.
    Follow(*kind.loaded, [this] { OnLoaded(); });
    Follow(*kind.closed, [this] {
        engine::Log::Info(_closeLog);
        // Expands to no argument for AdUnit<> and to false for AdUnit<bool>, so this path reports
        // no reward earned.
        Complete(Result{}...);
    });
    Follow(*kind.expired, [this] { OnExpired(); });
    Follow(*kind.failedToLoad, [this](const std::string& error) { OnFailedToLoad(error); });
    if (kind.failedToPlay) {
        Follow(*kind.failedToPlay, [this](const std::string& error) { OnFailedToPlay(error); });
    }
    // Comes last, so the subscriptions and log lines are ready even if the provider answers the
    // first request immediately.
    if (TovelAds::AutoLoad()) LoadAd();
}

template <class... Result>
std::string AdUnit<Result...>::EventLog(const char* what) const {
    return std::string("[TovelAds] ") + _kind.title + " for ad id " + _adId + what;
}

template <class... Result>
std::string AdUnit<Result...>::AdEventLog(const char* what) const {
    return std::string("[TovelAds] ") + _kind.title + " ad for ad id " + _adId + what;
}

template <class... Result>
void AdUnit<Result...>::LoadAd() {
    engine::Log::Info(_loadingLog);
    // Cleared before the request; done afterwards, it could wipe out a loaded event raised during
    // the call.
    _loaded = false;
    (_nativeAds->*_kind.load)(_adId);
}

template <class... Result>
void AdUnit<Result...>::Show() {
    engine::Log::Info(_showLog);
    OnShowRequested();
    _kind.show(*_nativeAds, _adId);
    if (_kind.unload == AdUnitKind::Unload::AtShowRequest) _loaded = false;
}

template <class... Result>
void AdUnit<Result...>::Complete(Result... result) {
    // Decides what IsLoaded() tells the handler: false with BeforeCompletion, whereas
    // AfterCompletion leaves the flag alone until LoadAd or the else branch below clears it.
    if (_kind.unload == AdUnitKind::Unload::BeforeCompletion) _loaded = false;
    // Taken out before it runs, so a handler that shows again keeps its new handler.
    if (auto done = std::exchange(OnCompleted, nullptr)) done(result...);
    if (TovelAds::AutoLoad()) {
        LoadAd();
    } else {
        _loaded = false;
    }
}

template <class... Result>
void AdUnit<Result...>::Destroy() {
    engine::Log::Info(std::string("[TovelAds] Destroying ") + _kind.name + " for ad id " + _adId);
    _subscriptions.clear();
}

template <class... Result>
void AdUnit<Result...>::OnLoaded() {
    _loaded = true;
    engine::Log::Info(_loadedLog);
    if (OnAdLoaded) OnAdLoaded();
}

template <class... Result>
void AdUnit<Result...>::OnExpired() {
    engine::Log::Info(_expireLog);
    if (TovelAds::AutoLoad()) LoadAd();
}

template <class... Result>
void AdUnit<Result...>::OnFailedToLoad(const std::string& error) {
    AdRetry::AfterLoadFailure(_failToLoadLog, error, _loadingAction, _retryWait);
    // With auto-load on and a network reachable, the next request has already gone out when this
    // handler runs.
    if (OnAdFailed) OnAdFailed();
}

template <class... Result>
void AdUnit<Result...>::OnFailedToPlay(const std::string& error) {
    engine::Log::Warning(_failToPlayLog);
    engine::Log::Warning(error);
    // A play failure ends the show as a close does, so whoever waits on OnCompleted still gets an
    // answer, false for AdUnit<bool>.
    Complete(Result{}...);
}

// The member bodies exist only in this source, so a new Result shape needs an instantiation here
// and its extern line in the header, or it will not link.
template class AdUnit<>;
template class AdUnit<bool>;

}  // namespace Tovel::Mob::Internal::Ads
