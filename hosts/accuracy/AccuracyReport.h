#pragma once
// AccuracyReport: measures every case under every condition of a plan, several seeds each,
// and writes REPORT.md (error tables: median and worst per case) with gnuplot plots of the
// error against each fault's level into one folder. Main thread.
//
//   accuracy::AccuracyReport report(accuracy::AccuracyReport::FullPlan());
//   int code = report.Write("accuracy", std::cerr);

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "hosts/accuracy/AccuracyCase.h"
#include "hosts/accuracy/AccuracyRun.h"

namespace accuracy {

// A fault measured at several levels.
struct FaultSweep {
    std::string fault;  // tracking.* key without the prefix
    std::string label;  // for the report: "drift (cm per m travelled)"
    std::vector<double> levels;
};

// A hand: steady, or shaking with a recorded path's tremor, with or without smoothing.
struct Hand {
    std::string label;
    std::string shake;  // asset name, or empty for a steady hand
    int smoothing = 0;
};

struct Plan {
    std::vector<FaultSweep> faults;
    std::vector<Hand> hands;
    int seeds = 1;
    // What every fault and hand is measured on, and where.
    std::vector<AccuracyCase> cases = AccuracyCases();
    std::string place = "the default room";
    // Further worlds (asset names or files with their known sizes), measured with a
    // steady hand.
    std::vector<std::string> worlds;
};

class AccuracyReport {
public:
    explicit AccuracyReport(Plan plan) : plan_(std::move(plan)) {}

    // Every fault at four levels and both recorded paths, five seeds, in the default room;
    // every shipped world with a sizes file, steady.
    static Plan FullPlan();
    // One seed, the mildest and the worst level of each fault, the hands of the full plan
    // but the desk path's.
    static Plan SmallPlan();

    // Runs the plan and writes the report into `dir`; progress and faults go to `log`.
    // 0 when the report and its plots were written; 1 otherwise.
    int Write(const std::filesystem::path& dir, std::ostream& log);

private:
    struct Errors {
        std::vector<double> values;      // |measured - truth|, in the case's unit
        int missed = 0;                  // runs without a result
        std::map<std::string, int> why;  // each reason for a missed run, with its count
    };
    // The missed runs of `e` as lines under a table ("- radius at 0.90: 5 × …").
    static std::string MissedLines(const std::string& where, const Errors& e);
    Errors Run(const AccuracyCase& c, Condition condition, const std::filesystem::path& work,
               std::ostream& log);
    std::string HandsSection(const std::filesystem::path& work, std::ostream& log,
                             std::string& headline);
    // The further worlds' table; false when one has no usable sizes file.
    bool WorldsSection(const std::filesystem::path& work, std::ostream& log, std::string& text);
    std::string CaseHeader(const std::string& first) const;
    // The sweep's table; its data and plot go into `dir` and `plots`.
    std::string FaultSection(const FaultSweep& sweep, const std::filesystem::path& dir,
                             std::ostream& plots, std::ostream& log);

    Plan plan_;
};

}  // namespace accuracy
