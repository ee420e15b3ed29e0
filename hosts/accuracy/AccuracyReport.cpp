/*
 * Measures each case many times under varied conditions and writes the errors as a Markdown report
 * with gnuplot charts. Write drives the work: the hands, fault and worlds sections each call Run,
 * which repeats a case over the seeds and gathers errors and missed runs, and Cell turns those
 * into table text. The fault sections also leave a data file each and append to one shared plot
 * script, so gnuplot runs only after they are all done. Measuring uses a work directory inside the
 * output directory, removed before the report is written.
 */
#include "hosts/accuracy/AccuracyReport.h"

#include "hosts/accuracy/KnownSizes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

namespace accuracy {
namespace {

const char* const kDesk = "trajectories/fr2_desk_groundtruth.txt";
const char* const kXyz = "trajectories/freiburg1_xyz-groundtruth.txt";

// Takes its own copy because it sorts. The list must not be empty; callers check first. An even
// count averages the middle two, so 1, 2, 3, 4 gives 2.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Fixed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// The missed runs' reasons under a table, when there are any.
std::string MissedSection(const std::string& lines) {
    return lines.empty() ? std::string() : "Missed runs (no result to compare):\n\n" + lines + "\n";
}

// Gives median / worst, such as "1.2 / 3.4 (1 missed)", or a dash when no run gave a value.
std::string Cell(const std::vector<double>& errors, int missed) {
    std::string cell = errors.empty()
                           ? "—"
                           : Fixed(Median(errors), 1) + " / " +
                                 Fixed(*std::max_element(errors.begin(), errors.end()), 1);
    if (missed > 0) cell += " (" + std::to_string(missed) + " missed)";
    return cell;
}

// Runs gnuplot on `script` inside `dir`, without a shell; true when it succeeded.
bool Gnuplot(const std::filesystem::path& dir, const std::string& script) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Changing directory in the child leaves the parent's own untouched and lets the script's
        // relative file names resolve in the output directory.
        if (chdir(dir.c_str()) != 0) _exit(127);
        execlp("gnuplot", "gnuplot", script.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec failed. _exit ends the child without flushing stream buffers
        // copied from the parent, which would otherwise be written twice.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A gnuplot ended by a signal fails just like one with a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The table head: `first`, then one column per case.
std::string AccuracyReport::CaseHeader(const std::string& first) const {
    std::string header = "| " + first + " |";
    std::string rule = "|---|";
    for (const AccuracyCase& c : plan_.cases) {
        header += " " + c.name + " (" + c.unit + ") |";
        rule += "---|";
    }
    return header + "\n" + rule + "\n";
}

// The plot of `sweep` for gnuplot. A log scale cannot find a range for errors that are all
// one value or all zero, so such a plot gets one that shows them.
namespace {

void PlotCommands(std::ostream& plots, const FaultSweep& sweep, const std::vector<double>& plotted,
                  const std::vector<AccuracyCase>& cases) {
    plots << "set output '" << sweep.fault << ".svg'\nset xlabel '" << sweep.label << "'\n";
    // For an empty list both iterators are the end, so the empty case has to be tested before they
    // are read.
    const auto [low, high] = std::minmax_element(plotted.begin(), plotted.end());
    if (plotted.empty()) {
        plots << "set yrange [0.01:100]\nset title 'no error at any level'\n";
    } else if (*low == *high) {
        // The list holds positive values only, so a decade either way is a valid log range: a lone
        // 0.5 gives 0.05 to 5.
        plots << "set yrange [" << *low / 10 << ":" << *high * 10 << "]\n";
    }
    plots << "plot";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Column 1 of the data file is the level, so the first case is column 2; the order must
        // match the one FaultSection writes.
        plots << (i ? "," : "") << " '" << sweep.fault << ".dat' using 1:" << i + 2
              << " with linespoints title '" << cases[i].name << "'";
    }
    // Settings last from plot to plot in gnuplot, so a fixed range or title is cleared before the
    // next sweep.
    plots << "\nset autoscale y\nunset title\n";
}

}  // namespace

// Eight faults at four levels and five hands, each over five seeds, come to 160 + 25 = 185 runs
// for each case, before the worlds.
Plan AccuracyReport::FullPlan() {
    Plan plan;
    plan.faults = {
        {"drift", "drift (cm per m travelled)", {0.5, 1, 2, 5}},
        {"yaw-drift", "yaw drift (° per full turn)", {0.5, 1, 2, 5}},
        {"scale-error", "scale error (%)", {0.5, 1, 2, 5}},
        {"plane-offset", "plane height offset (cm)", {0.5, 1, 2, 5}},
        {"plane-drop", "dropped plane updates (share of frames)", {0.25, 0.5, 0.75, 0.9}},
        {"jitter", "pose jitter (mm)", {1, 2, 5, 10}},
        {"jitter-angle", "rotation jitter (° about each axis)", {0.02, 0.05, 0.1, 0.2}},
        {"jump", "relocalisation jump mid-measurement (cm)", {1, 2, 5, 10}},
    };
    plan.hands = {{"steady hand", "", 0},
                  {"tremor of the desk path", kDesk, 0},
                  {"tremor of the xyz path", kXyz, 0},
                  {"tremor of the desk path, 10-frame smoothing", kDesk, 10},
                  {"tremor of the xyz path, 10-frame smoothing", kXyz, 10}};
    plan.seeds = 5;
    plan.worlds = KnownSizes::ShippedWorlds();
    return plan;
}

Plan AccuracyReport::SmallPlan() {
    Plan plan = FullPlan();
    // The mildest and the worst level: the worst is where runs miss, and say why.
    for (FaultSweep& sweep : plan.faults)
        sweep.levels = {sweep.levels.front(), sweep.levels.back()};
    // The desk path is seven times as long as the xyz one, and each run reads it anew.
    std::erase_if(plan.hands, [](const Hand& hand) { return hand.shake == kDesk; });
    plan.seeds = 1;
    return plan;
}

// Measures one case once per seed, counting from 1. The condition is a copy, since its seed is
// overwritten on each turn, whatever the caller put there. Values and missed runs together add up
// to the number of seeds.
AccuracyReport::Errors AccuracyReport::Run(const AccuracyCase& c, Condition condition,
                                           const std::filesystem::path& work, std::ostream& log) {
    Errors errors;
    for (int seed = 1; seed <= plan_.seeds; ++seed) {
        condition.seed = seed;
        const Measurement m = Measure(c, condition, work);
        if (!m.value) {
            ++errors.missed;
            // Keyed by the message, so runs that failed for the same reason are counted together.
            ++errors.why[m.error];
            log << c.name << " " << condition.fault << "=" << condition.level << " seed " << seed
                << ": " << m.error << "\n";
            continue;
        }
        // The sign is dropped, so too long and too short weigh alike; 0.0012 m off becomes 1.2 in
        // mm.
        errors.values.push_back(std::fabs(*m.value - c.truth) * c.unitScale);
    }
    return errors;
}

// Writes one list item per distinct reason, with its count, and an empty string when nothing
// missed.
std::string AccuracyReport::MissedLines(const std::string& where, const Errors& e) {
    std::string lines;
    for (const auto& [reason, count] : e.why) {
        lines += "- " + where + ": " + std::to_string(count) + " × " + reason + "\n";
    }
    return lines;
}

// Fills one table row per hand and hands back the report's opening figure through `headline`,
// which is why Write runs this section before it puts the report together.
std::string AccuracyReport::HandsSection(const std::filesystem::path& work, std::ostream& log,
                                         std::string& headline) {
    std::string text =
        "## Steady hand and a real hand's tremor\n\n"
        "Median / worst error over the seeds, no tracking fault. The tremor is the "
        "high-frequency part of a recorded handheld path (`shake` in "
        "`docs/scenarios.md`), the seed choosing where in it the hand starts. "
        "Smoothing is the reticle's optional end-point smoothing (the preference "
        "`AIM_SMOOTHING_FRAMES`, off by default): each point is the mean of the "
        "last frames' hits.\n\n" +
        CaseHeader("hand");
    double steadyWorst = 0.0, shakeWorst = 0.0;
    std::string missed;
    for (const Hand& hand : plan_.hands) {
        text += "| " + hand.label + " |";
        for (const AccuracyCase& c : plan_.cases) {
            const Errors e = Run(c, {"", 0, 1, hand.shake, hand.smoothing}, work, log);
            text.append(" ").append(Cell(e.values, e.missed)).append(" |");
            missed += MissedLines(c.name + ", " + hand.label, e);
            // The headline rests on length cases without smoothing, and a case with no results has
            // no worst value to take.
            if (!c.name.starts_with("length") || e.values.empty() || hand.smoothing > 0) continue;
            const double worst = *std::max_element(e.values.begin(), e.values.end());
            // A reference, so the maximum below updates the figure of the matching group.
            double& figure = hand.shake.empty() ? steadyWorst : shakeWorst;
            figure = std::max(figure, worst);
        }
        text += "\n";
    }
    // The label shows lengths under a metre to a tenth of a millimetre.
    headline = "Lengths within " + Fixed(std::max(steadyWorst, 0.1), 1) +
               " mm with a steady hand, " + Fixed(shakeWorst, 1) + " mm with tremor";
    return text + "\n" + MissedSection(missed);
}

// Runs every level once per case and seed, and uses the same results for the table, the data file
// and the plot commands. The image it links to appears only when Write runs gnuplot at the end.
std::string AccuracyReport::FaultSection(const FaultSweep& sweep, const std::filesystem::path& dir,
                                         std::ostream& plots, std::ostream& log) {
    std::string text = "### " + sweep.label + "\n\n" + CaseHeader("level");
    std::ofstream data(dir / (sweep.fault + ".dat"));
    data << "# level, then per case the median error in % of the truth\n";
    std::vector<double> plotted;  // what the log scale can show
    std::string missed;
    for (double level : sweep.levels) {
        text += "| " + Fixed(level, 2) + " |";
        data << level;
        for (const AccuracyCase& c : plan_.cases) {
            const Errors e = Run(c, {sweep.fault, level, 1, "", 0}, dir / "work", log);
            text.append(" ").append(Cell(e.values, e.missed)).append(" |");
            missed += MissedLines(c.name + " at " + Fixed(level, 2), e);
            // Both medians and truth are in the case's unit here: 3 mm on a true 500 mm is 0.6 %.
            // With no results NAN keeps the column in place, and the plot script declares 'nan' as
            // missing.
            const double relative =
                e.values.empty() ? NAN : Median(e.values) / (c.truth * c.unitScale) * 100.0;
            data << " " << relative;
            // Zero has no place on a log axis, and NAN fails this comparison too, so neither
            // affects the range.
            if (relative > 0) plotted.push_back(relative);
        }
        data << "\n";
        text += "\n";
    }
    PlotCommands(plots, sweep, plotted, plan_.cases);
    return text + "\n" + MissedSection(missed) + "![" + sweep.label + "](" + sweep.fault +
           ".svg)\n\n";
}

// Returns false when some world's sizes could not be read, yet still measures the rest. With no
// worlds planned it succeeds and leaves `text` as it was.
bool AccuracyReport::WorldsSection(const std::filesystem::path& work, std::ostream& log,
                                   std::string& text) {
    if (plan_.worlds.empty()) return true;
    text =
        "## The shipped worlds\n\nEach world's known sizes (`NAME.sizes.json` beside it, "
        "see `docs/worlds.md`), measured with a steady hand; median / worst error over "
        "the seeds.\n\n| world | what | true size | error |\n|---|---|---|---|\n";
    bool ok = true;
    for (const std::string& world : plan_.worlds) {
        std::string error;
        const auto cases = KnownSizes::Cases(world, error);
        if (!cases) {
            log << world << ": " << error << "\n";
            ok = false;
            continue;
        }
        for (const AccuracyCase& c : *cases) {
            const Errors e = Run(c, {"", 0, 1, "", 0}, work, log);
            // Only the number of missed runs shows here; Run has put their reasons in the log.
            text += "| " + world + " | " + c.what + " | " + Fixed(c.truth * c.unitScale, 1) + " " +
                    c.unit + " | " + Cell(e.values, e.missed) + " " + c.unit + " |\n";
        }
    }
    text += "\n";
    return ok;
}

// Returns a process-style code: 0 when everything was measured, drawn and written, otherwise 1.
int AccuracyReport::Write(const std::filesystem::path& dir, std::ostream& log) {
    std::filesystem::create_directories(dir);
    std::string headline;
    const std::string hands = HandsSection(dir / "work", log, headline);
    std::string faults =
        "## Tracking faults\n\nMedian / worst error over the seeds, steady hand; "
        "the plots show the median error in % of the true size.\n\n";
    std::ofstream plots(dir / "plots.gp");
    // These settings hold for all the plots, so they must precede the commands each sweep appends.
    plots << "set terminal svg size 640,400 font 'sans,11'\nset grid\nset key top left\n"
             "set ylabel 'median error (% of the true size)'\nset datafile missing 'nan'\n"
             "set logscale y\nset format y '%g'\n";
    for (const FaultSweep& sweep : plan_.faults) faults += FaultSection(sweep, dir, plots, log);
    // Closing flushes the script to disk before gnuplot, a separate process, reads it.
    plots.close();
    std::string worlds;
    const bool worldsMeasured = WorldsSection(dir / "work", log, worlds);
    std::filesystem::remove_all(dir / "work");

    std::string cases = "## What is measured\n\n| case | what | true size |\n|---|---|---|\n";
    for (const AccuracyCase& c : plan_.cases) {
        cases += "| " + c.name + " | " + c.what + " | " + Fixed(c.truth * c.unitScale, 1) + " " +
                 c.unit + " |\n";
    }
    std::ofstream report(dir / "REPORT.md");
    report << "# Measurement accuracy\n\n**" << headline << "** (worst of " << plan_.seeds
           << " seed" << (plan_.seeds > 1 ? "s" : "")
           << " per case).\n\nEvery figure is a real run of the app on the simulated phone in "
           << plan_.place
           << ": the headless runner opens the measuring screen, aims or holds the "
              "phone's corner on points whose true distances are known, and reads the result "
              "label. Errors are against the true size between those points. Made by `make "
              "accuracy`.\n\n"
           << cases << "\n"
           << hands << faults << worlds;
    // Written and closed before the checks below, so a world that failed or a missing gnuplot
    // still leaves a report to read.
    report.close();
    if (!worldsMeasured) return 1;
    if (!Gnuplot(dir, "plots.gp")) {
        log << "gnuplot could not draw the plots (is gnuplot installed?)\n";
        return 1;
    }
    // The stream remembers a failed open, write or close, so this one test covers them all.
    return report ? 0 : 1;
}

}  // namespace accuracy
