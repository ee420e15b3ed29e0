#pragma once
// AdNetwork: the simulated ad network behind the SDK stand-in (SdkWrapper): its clock,
// its worker threads and the ad overlay it puts over the app. Requests are answered on
// the workers, never on the caller's thread, as the real SDK answers on its own threads.
//
// The network's clock is game time: the host calls Advance() after each frame with the
// frame's seconds, then Flush(), so a request made in frame k with a latency of 0.5 s
// calls back after the frame that passes 0.5 s, and its callback reaches the app's
// dispatcher before the next frame. A script therefore gets the same frames every run;
// only callbacks that race on purpose (the `racing` fault) arrive in any order.
//
// The host makes one beside the AndroidRuntime, registers the wrapper class with
// SdkWrapper::Register and keeps the network alive while the Java registry may hand out
// wrappers. Going, it stops and joins its workers; work not yet done is dropped.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::android::toutiao {

// What the ad network shows over the app right now.
struct AdOverlay {
    std::string type;  // "splash", "rewarded", "interstitial", "fullscreen"
    std::string adId;
};

class AdNetwork {
public:
    using Job = std::function<void()>;

    explicit AdNetwork(int workers = kDefaultWorkers);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static constexpr int kDefaultWorkers = 4;

    // Main thread (the host), after each frame: moves the clock on by `seconds` and hands
    // the work that has come due to the workers.
    void Advance(double seconds);
    // Main thread: blocks until the workers are idle with nothing due, including work
    // that due work scheduled for now.
    void Flush();

    // Any thread: runs `job` on a worker once the clock has passed `delay` more seconds;
    // with no delay, as soon as a worker is free.
    void Schedule(double delay, Job job);

    // Any thread. The overlay is the screen's one ad on top of the app; `onUserClose` is
    // what the ad does when the user closes it (its close button).
    std::optional<AdOverlay> overlay() const;
    void SetOverlay(std::optional<AdOverlay> overlay, Job onUserClose = {});
    // Main thread (the host), between frames: the user closed the ad on screen. It goes at
    // once; its close runs on a worker with the work the next Advance() hands out, so the
    // app hears of it from the network's threads on the same frame every run. False with
    // no ad up.
    bool CloseOverlay();

    // Any thread: whether the next request finds an ad, drawn from the seed and the
    // number of draws so far, so a run repeats itself.
    bool DrawFill(double fillRate, std::uint64_t seed);

private:
    void Work(std::stop_token stop);
    void ReleaseDue();  // with mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    double now_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t draws_ = 0;
    std::map<std::pair<double, std::uint64_t>, Job> scheduled_;  // by due time, then order
    std::deque<Job> ready_;
    int busy_ = 0;
    std::optional<AdOverlay> overlay_;
    Job onUserClose_;
    // Last: started once the rest exists, stopped and joined before it goes.
    std::vector<std::jthread> workers_;
};

}  // namespace platform::android::toutiao
