#pragma once
// AccuracyRun: measures one AccuracyCase under one condition (a tracking fault at a level,
// a hand's tremor, end-point smoothing) by running its script through the headless runner
// on a fresh phone and reading the result label. Main thread; one at a time.

#include <filesystem>
#include <optional>
#include <string>

#include "hosts/accuracy/AccuracyCase.h"

namespace accuracy {

struct Condition {
    std::string fault;  // a tracking.* key without the prefix ("drift"), or empty
    double level = 0.0;
    int seed = 1;
    std::string shake;  // asset name of the recorded path whose tremor is used, or empty
    int smoothing = 0;  // frames of end-point smoothing; 0: off
};

struct Measurement {
    std::optional<double> value;  // SI; none when the script failed or showed no result
    std::string error;            // why there is no value
};

// Runs in `workDir` (made and emptied here).
Measurement Measure(const AccuracyCase& c, const Condition& condition,
                    const std::filesystem::path& workDir);

// The value of a result label ("58.00cm", "68.44d㎡", "半径：17.00cm", "30.00dm³") in SI
// units; none for another text.
std::optional<double> ParseResult(const std::string& text);

}  // namespace accuracy
