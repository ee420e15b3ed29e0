#pragma once
// Clock: the phone's wall clock, as the app reads "now". Main thread only.

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    // Local time of the phone (kind Local).
    static DateTime Now();
    // The same instant in UTC (kind Utc).
    static DateTime UtcNow();
};

}  // namespace engine
