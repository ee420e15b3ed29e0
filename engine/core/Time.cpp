/*
 * Keeps the clock state behind the static Time getters in one object created on first use. time,
 * timeAsDouble and deltaTime switch to the fixed clock while inFixedStep is set.
 */
#include "engine/core/Time.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id> mainThread{};
}

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::time() {
    const State& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}

double Time::timeAsDouble() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? kFixedDeltaTime : static_cast<float>(s.deltaTime);
}

double Time::fixedTimeAsDouble() {
    return state().fixedTime;
}

std::int64_t Time::frameCount() {
    return state().frameCount;
}

bool Time::IsMainThread() {
    std::thread::id id = mainThread.load();
    // Before BindMainThread has run, the stored id is the default one, which names no thread, and
    // every caller passes.
    return id == std::thread::id{} || id == std::this_thread::get_id();
}

void Time::BindMainThread() {
    mainThread = std::this_thread::get_id();
}

}  // namespace engine
