#pragma once
// RoutineRunner: owns the started routines and resumes each when what it waits for has
// come. Internal to the engine; components reach it through StartCoroutine.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

enum class RoutineWait { Running, Frame, Time, Until, Async, Child, EndOfFrame, Done };

struct RoutineRecord {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::Running;
    std::int64_t frame = 0;  // frame in which it last suspended
    bool suspendedAtEndOfFrame = false;
    double until = 0;  // game time to resume at (Wait)
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<RoutineRecord> child;  // the routine it waits for
    std::weak_ptr<RoutineRecord> parent;   // the routine waiting for it
    std::weak_ptr<RoutineRecord> self;
    bool running = false;
    bool stopRequested = false;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes ownership of `handle` and runs it up to its first suspension.
    std::shared_ptr<RoutineRecord> Start(Routine::Handle handle, Component* owner);
    void Stop(const std::shared_ptr<RoutineRecord>& record);
    void StopAll(const Component* owner);
    // The routine phase after Update.
    void RunMainPhase();
    // The phase after drawing.
    void RunEndOfFramePhase();
    bool inEndOfFrame() const { return inEndOfFrame_; }
    std::size_t liveCount() const;
    // Records suspension bookkeeping for an awaiter.
    static void Suspend(RoutineRecord& record, RoutineWait wait);

private:
    void Resume(const std::shared_ptr<RoutineRecord>& record);
    void Finish(const std::shared_ptr<RoutineRecord>& record);
    void Prune();

    std::vector<std::shared_ptr<RoutineRecord>> records_;
    bool inEndOfFrame_ = false;
};

}  // namespace engine::detail
