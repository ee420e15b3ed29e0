// halvex-monkey: a seeded random user for the app on the simulated phone (see Monkey.h).
//
//   halvex-monkey [--seed N] [--seconds S] [--assets DIR]
//
// Without --seed a random seed is taken; it is printed first either way. Exit 0 when the
// run found no fault, 1 with the fault and the actions that led to it, 2 for bad options.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "hosts/headless/Monkey.h"
#include "hosts/script/Script.h"

namespace {

bool ParseSeed(std::string_view text, std::uint64_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    seed = 0;
    for (char c : text) {
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (seed > (UINT64_MAX - digit) / 10) return false;
        seed = seed * 10 + digit;
    }
    return true;
}

int Usage(const std::string& error) {
    std::cerr << "halvex-monkey: " << error
              << "\nusage: halvex-monkey [--seed N] [--seconds GAME-SECONDS] [--assets DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    hosts::MonkeyOptions options;
    options.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return Usage(std::string(a) + " needs a value");
        const std::string_view v = argv[++i];
        if (a == "--seed") {
            if (!ParseSeed(v, options.seed)) return Usage("--seed needs a whole number");
        } else if (a == "--seconds") {
            if (!hosts::TryParseSeconds(v, options.seconds))
                return Usage("--seconds needs a number from 0 to " +
                             std::to_string(hosts::kMaxSeconds));
        } else if (a == "--assets") {
            options.assetsDir = v;
        } else {
            return Usage("unknown option '" + std::string(a) + "'");
        }
    }
    // Every launch of the run shares one fresh data folder, as one phone would keep it.
    options.dataDir =
        std::filesystem::temp_directory_path() / ("halvex-monkey-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.dataDir);
    engine::Log::SetEcho(false);

    hosts::Monkey monkey(options, std::cout);
    const hosts::MonkeyReport report = monkey.Run();
    std::filesystem::remove_all(options.dataDir);
    std::cout << "monkey: " << report.launches << " launches, " << report.actions << " actions, "
              << report.taps << " taps (";
    for (const auto& [scene, taps] : report.tapsByScene) {
        std::cout << (scene == report.tapsByScene.begin()->first ? "" : ", ") << scene << " "
                  << taps;
    }
    std::cout << ")" << std::endl;
    if (report.residentKbAtLaunch10 > 0) {
        std::cout << "monkey: resident size " << report.residentKbAtLaunch10 << " KB at launch 10, "
                  << report.residentKbAtEnd << " KB at the end" << std::endl;
    }
    if (report.faults.empty()) {
        std::cout << "monkey: no fault" << std::endl;
        return 0;
    }
    for (const std::string& line : report.faults) std::cout << "  " << line << "\n";
    std::cout << std::flush;
    return 1;
}
