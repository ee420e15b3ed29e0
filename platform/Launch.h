#pragma once
// ResetForLaunch: what a launch of the app in this process starts from, in one place. The
// engine and the simulated phone keep some state process-wide (the log, the sounds heard,
// the phone's records, the ad network's settings, the web view and the map screen, the
// quit request); what an earlier launch left there belongs to it, and kept would leak into
// the next one and grow without end. Hosts call it as a launch begins, tests' fixtures
// before each test. Main thread, with no launch running.

namespace platform {

void ResetForLaunch();

}  // namespace platform
