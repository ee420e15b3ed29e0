#pragma once
// AsyncOperation: something that finishes in a later frame (a scene load, a web
// request). Routines can co_await it; they resume in the routine phase of the first
// frame in which isDone() reads true. Main thread only.

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // 0 to 1.
    virtual float progress() const = 0;
};

}  // namespace engine
