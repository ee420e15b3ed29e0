#pragma once
// Monkey: a seeded random user for the whole app. It launches the app on the simulated
// phone and, for a given amount of game time, taps whatever touchable widget the screen
// shows, holds and drags, presses back, moves and turns the phone, changes the phone's
// settings, sends the app to the background and back, and relaunches it (when it quits,
// and every few minutes) on the same data folder. The same seed gives the same run.
//
// A fault is a crash (the sanitizers end the process) or an error line that only a fault
// logs: an exception that escaped app code, an engine, Android or audio error, a failed
// prefs write. Main thread; one monkey at a time, as the app is one at a time.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"

namespace hosts {

struct MonkeyOptions {
    std::uint64_t seed = 0;
    double seconds = 600;             // game time to run, across every launch
    std::filesystem::path dataDir;    // the data folder all launches share
    std::filesystem::path assetsDir;  // empty: beside the executable
};

struct MonkeyReport {
    int launches = 0;
    long long actions = 0;
    long long taps = 0;
    std::map<std::string, long long> tapsByScene;  // which screens the run reached
    long residentKbAtLaunch10 = 0;    // resident size as the 10th launch starts; 0: fewer
    long residentKbAtEnd = 0;         // after the last shutdown
    std::vector<std::string> faults;  // the first fault line, with what led to it
};

class Monkey {
public:
    Monkey(const MonkeyOptions& options, std::ostream& out);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs until the game time is used up or the first fault; prints the seed first, so
    // a crash can be repeated.
    MonkeyReport Run();

    // True for an error line that only a fault logs.
    static bool IsFault(const std::string& line);

private:
    void Launch();
    void Act();
    void Tap();
    void Hold();
    void MovePhone();
    void ChangeDevice();
    void Back();
    void PauseAWhile();
    void UseMap();
    void Frames(int count);
    // Checks the lines logged since the last look; false after a fault.
    bool LookAtLog();
    void Note(std::string action);
    double Uniform(double lo, double hi);
    int Between(int lo, int hi);

    MonkeyOptions options_;
    std::ostream& out_;
    std::mt19937_64 random_;
    std::unique_ptr<AppHost> host_;
    MonkeyReport report_;
    double elapsed_ = 0;              // game time used, all launches
    double launchEnds_ = 0;           // when the current launch is relaunched
    long long logSeen_ = 0;           // log lines already looked at
    std::deque<std::string> recent_;  // the last actions, for a fault's report
};

}  // namespace hosts
