#pragma once
// Guard: runs app code called by the engine (lifecycle methods, scheduled calls, tween
// completions, UI handlers) so that an exception it throws is logged as an error line and
// the frame goes on, as the engine the app was designed for does. Main thread.

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

template <class F>
void Guard(F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("[Engine] unknown exception");
    }
}

}  // namespace engine
