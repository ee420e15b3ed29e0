#pragma once
// UiThread: the stand-in of Android's UI thread: a real thread that runs posted work in
// posting order. HostActivity.runOnUiThread posts here, and toasts are made and shown
// here. Owned by AndroidRuntime; the thread starts with the object and is joined when it
// goes, after the work already posted has run.
//
// Work that throws is logged ("[Android] ...") and the thread goes on, where the phone
// would end the app with a crash report.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::android {

class UiThread {
public:
    UiThread();
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Any thread. Queues `work` behind what is already posted.
    void Post(std::function<void()> work);
    // Blocks until the UI thread is idle: everything posted before, and whatever that work
    // posted in turn, has run. For tests, and for the headless runner after each frame.
    // Not on the UI thread itself (asserted).
    void Flush();
    // True when called on the UI thread.
    bool IsCurrent() const;

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::android
