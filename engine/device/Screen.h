#pragma once
// Screen: the phone's display as the app sees it. Main thread only.

namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    // Size in pixels; 1080 x 1920 when no device is installed (unit tests).
    static int width();
    static int height();
    // The app's wish for the display's sleep time-out (SleepTimeout values or seconds).
    static int sleepTimeout();
    static void setSleepTimeout(int value);
};

}  // namespace engine
