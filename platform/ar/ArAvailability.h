#pragma once
// ArAvailability: which AR engines the phone can run, the first question the app asks the
// AR engine (the start screen and the AR session). Answered from the installed device's
// ar.engines setting; the rest of the AR engine stand-in reads its other ar.* settings.
// Main thread; needs an installed device (CurrentDevice).

namespace platform::ar {

// Bits of the availability answer.
enum ArEngine : int {
    kHuaweiArEngine = 1 << 0,  // the Huawei AR Engine can run on this phone
};

class ArAvailability {
public:
    // The bit set of ArEngine values that can run.
    static int checkAllAvailableEngines();
};

}  // namespace platform::ar
