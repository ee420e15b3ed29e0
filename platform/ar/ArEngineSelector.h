#pragma once
// ArEngineSelector: which AR engine the app means to use, chosen after the availability
// query (ArAvailability) and before the install request and the session. The simulated
// engine behaves the same whichever is chosen; the choice is kept for the process.
// Main thread.

#include "platform/ar/ArAvailability.h"

namespace platform::ar {

class ArEngineSelector {
public:
    static void setAREngine(ArEngine engine);
    // The last choice; kHuaweiArEngine until one is made.
    static ArEngine selectedEngine();
};

}  // namespace platform::ar
