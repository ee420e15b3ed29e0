// halvex-accuracy: measures the room's known sizes through the app's screens under tracking
// faults and a real hand's tremor, and writes a report with plots.
//
//   halvex-accuracy [--small] [--assets DIR] OUT_DIR

#include <iostream>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "hosts/accuracy/AccuracyReport.h"

int main(int argc, char** argv) {
    bool small = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--small") {
            small = true;
        } else if (a == "--assets" && i + 1 < argc) {
            engine::Resources::SetRoot(argv[++i]);
        } else if (!a.starts_with("--") && out.empty()) {
            out = a;
        } else {
            std::cerr << "usage: halvex-accuracy [--small] [--assets DIR] OUT_DIR\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: halvex-accuracy [--small] [--assets DIR] OUT_DIR\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    using accuracy::AccuracyReport;
    AccuracyReport report(small ? AccuracyReport::SmallPlan() : AccuracyReport::FullPlan());
    const int code = report.Write(out, std::cerr);
    if (code == 0) std::cout << "wrote " << out << "/REPORT.md\n";
    return code;
}
