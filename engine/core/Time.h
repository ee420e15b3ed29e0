#pragma once
// Time: the engine's virtual clock. The host advances it frame by frame, so a test can
// run minutes of app time in milliseconds with the same result every run. Read on the
// main thread; inside a fixed step, time() and deltaTime() report the fixed clock.

#include <cstdint>

namespace engine {

class Time {
public:
    // Game time in seconds at the start of the current frame (or fixed step).
    static float time();
    static double timeAsDouble();
    // Seconds the current frame advanced, capped at maximumDeltaTime(); the fixed step
    // inside FixedUpdate.
    static float deltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float maximumDeltaTime() { return kMaximumDeltaTime; }
    static double fixedTimeAsDouble();
    // Frames begun since the engine started; 0 before the first frame.
    static std::int64_t frameCount();
    // Seconds of game time since start-up; same clock as time(): there is no real time.
    static float realtimeSinceStartup() { return time(); }
    static float unscaledTime() { return time(); }
    static float unscaledDeltaTime() { return deltaTime(); }

    // True on the thread that runs the player loop.
    static bool IsMainThread();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    struct State {
        double time = 0;
        double fixedTime = 0;
        double deltaTime = 0;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void BindMainThread();
};

}  // namespace engine
