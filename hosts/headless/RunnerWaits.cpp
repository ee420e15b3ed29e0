/*
 * Game time moves here one host step at a time, and the frame counts and waits all end up in
 * StepFrames. Each conditional wait passes a test to WaitUntil, which tries it before every frame
 * and turns a miss into an expectation failure that names the active scene. A quit, a stop request
 * or the stopped_ flag ends stepping early, so a command can return after fewer frames than it
 * asked for.
 */
#include "hosts/headless/Runner.h"

// The commands that let game time run: frames, waits, and waits for what the screen or the
// phone shows.

#include <cmath>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "hosts/headless/ScreenQueries.h"

namespace hosts {

using engine::Node;

namespace {

constexpr double kDefaultWaitLimit = 60.0;

constexpr double kProgressEvery = 600.0;

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

// --- Running time ---

void Runner::StepFrames(int count) {
    for (int i = 0; i < count && !host_.quit() && !stopRequested_.load() && !stopped_; ++i) {
        host_.Step();
        Transcribe();
        // The hook runs after the step and the transcript, so it sees a finished frame. A false
        // sets stopped_, which also keeps later StepFrames calls from stepping while it is set.
        if (frameHook_ && !frameHook_()) stopped_ = true;
        if (!transcript_) continue;
        const double now = engine::Time::timeAsDouble();
        // Measured in game time since the last output: after output at 100 s, the line comes at
        // the first frame at or past 700 s.
        if (now - lastOutputTime_ >= kProgressEvery) {
            out_ << "-- still running at " << engine::FormatNumber(now, "0.00") << " s"
                 << std::endl;
            lastOutputTime_ = now;
        }
    }
}

void Runner::StepSeconds(double seconds) {
    // Rounded to the nearest frame, since the quotient can land just under a whole number. At 1/60
    // s a frame, 0.5 s is 30 frames and 0.001 s is none.
    StepFrames(static_cast<int>(std::llround(seconds / AppHost::kFrameSeconds)));
}

Runner::Failure Runner::Frames(const Command& cmd) {
    StepFrames(static_cast<int>(cmd.numbers[0]));
    return {kOk, {}};
}

Runner::Failure Runner::Wait(const Command& cmd) {
    StepSeconds(cmd.numbers[0]);
    return {kOk, {}};
}

// --- Waits ---

Runner::Failure Runner::WaitUntil(const Command& cmd, const std::function<bool()>& reached,
                                  const std::string& what) {
    const double limit = cmd.limit.value_or(kDefaultWaitLimit);
    const long long maxFrames = std::llround(limit / AppHost::kFrameSeconds);
    // A condition that already holds costs no frame.
    for (long long i = 0;
         i < maxFrames && !reached() && !host_.quit() && !stopRequested_.load() && !stopped_; ++i) {
        StepFrames(1);
    }
    // Asked again because the last frame allowed, or the one in which the app quit, may have met
    // the condition.
    if (reached()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": expected " + what + " within " +
                                    engine::ToString(limit) + " s; scene is '" +
                                    engine::SceneManager::ActiveSceneName() + "'"};
}

Runner::Failure Runner::WaitForScene(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::SceneManager::ActiveSceneName() == cmd.subject; },
        Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForText(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return AnyText([&](const std::string& t) { return t == cmd.subject; }); },
        Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForLog(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::Log::Contains(cmd.subject); },
        "a log line with " + Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForPref(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return engine::PlayerPrefs::HasKey(cmd.subject); },
        "the preference " + Quoted(cmd.subject));
}

Runner::Failure Runner::WaitForRecord(const Command& cmd) {
    return WaitUntil(
        cmd, [&] { return CountRecords(cmd.subject) > 0; }, "a record " + Quoted(cmd.subject));
}

}  // namespace hosts
