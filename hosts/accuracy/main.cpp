// halvex-accuracy: measures a world's known sizes through the app's screens under tracking
// faults and a real hand's tremor, and writes a report with plots: the default room's
// (and every shipped world's, steady), or with --world those of one world file.
//
//   halvex-accuracy [--small] [--assets DIR] [--world FILE|NAME] OUT_DIR

#include <iostream>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "hosts/accuracy/AccuracyReport.h"
#include "hosts/accuracy/KnownSizes.h"

int main(int argc, char** argv) {
    bool small = false;
    std::string out, world;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--small") {
            small = true;
        } else if (a == "--world" && i + 1 < argc) {
            world = argv[++i];
        } else if (a == "--assets" && i + 1 < argc) {
            engine::Resources::SetRoot(argv[++i]);
        } else if (!a.starts_with("--") && out.empty()) {
            out = a;
        } else {
            std::cerr
                << "usage: halvex-accuracy [--small] [--assets DIR] [--world FILE|NAME] OUT_DIR\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr
            << "usage: halvex-accuracy [--small] [--assets DIR] [--world FILE|NAME] OUT_DIR\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    using accuracy::AccuracyReport;
    accuracy::Plan plan = small ? AccuracyReport::SmallPlan() : AccuracyReport::FullPlan();
    if (!world.empty()) {
        std::string error;
        auto cases = accuracy::KnownSizes::Cases(world, error);
        if (!cases) {
            std::cerr << "halvex-accuracy: " << error << "\n";
            return 2;
        }
        plan.cases = std::move(*cases);
        plan.place = "the world `" + world + "`";
        plan.worlds.clear();
    }
    AccuracyReport report(std::move(plan));
    const int code = report.Write(out, std::cerr);
    if (code == 0) std::cout << "wrote " << out << "/REPORT.md\n";
    return code;
}
