/*
 * Turns one case and one condition into a finished number. Measure empties the work directory,
 * writes the prefs, splices the condition into the case's script and cuts that script before its
 * taps. The pieces then run in order on a single AppHost, so app state carries over from piece to
 * piece, and between them an error hint over the buttons is tapped away. At the end the result
 * label is read from the drawn texts and ParseResult converts it to SI units. A run that fails on
 * the way comes back as a Measurement without a value and with the reason.
 */
#include "hosts/accuracy/AccuracyRun.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/text/Parse.h"
#include "hosts/common/AppHost.h"
#include "hosts/headless/Runner.h"
#include "hosts/headless/StateDump.h"
#include "hosts/script/Script.h"

namespace accuracy {
namespace {

// Every first-use hint seen, so that the measuring screen shows no tutorial.
const char* const kHintKeys[] = {"LENGTH_HINT_KEY", "HEIGHT_HINT_KEY", "AREA_HINT_KEY",
                                 "CIRCLE_HINT_KEY", "VOLUME_HINT_KEY", "VISION_HINT_KEY",
                                 "GPS_HINT_KEY",    "TOOLS_HINT_KEY"};

// The smoothing key is written only above 0; with 0 the app finds no such key in the prefs.
void WritePrefs(const std::filesystem::path& dir, int smoothing) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const char* key : kHintKeys) prefs[key] = 0;
    if (smoothing > 0) prefs["AIM_SMOOTHING_FRAMES"] = smoothing;
    std::ofstream(dir / "prefs.json") << prefs.dump();
}

// A stream's default format keeps six significant digits and drops trailing zeros, so 0.90 becomes
// "0.9", where std::to_string would give "0.900000".
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The case's script with the condition's lines: the tremor first, a jump at the middle.
std::string ScriptFor(const AccuracyCase& c, const Condition& condition) {
    std::string script = c.script;
    if (!condition.shake.empty()) {
        script = "shake " + condition.shake + " " + std::to_string(condition.seed) + "\n" + script;
    }
    // Stays empty for all faults but "jump", so the replacement below then just deletes the marker
    // line.
    std::string middle;
    if (condition.fault == "jump") {
        middle =
            "device tracking.jump=" + Number(condition.level) + "\ndevice tracking.jump-at=0\n";
    }
    // The five characters replaced are "#mid" and its newline; a script without the marker runs
    // unchanged, and thus without a jump.
    const std::size_t mark = script.find("#mid\n");
    if (mark != std::string::npos) script.replace(mark, 5, middle);
    return script;
}

// The hint that covers the measuring buttons after an Add found no point, or null.
engine::Node* CoveringHint() {
    const engine::Scene& scene = engine::Engine::Get().activeScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        for (const char* name : {"ErrorHint", "CornerErrorHint"}) {
            engine::Node* hint = scene.root(i)->FindDescendant(name);
            if (hint && hint->activeInHierarchy()) return hint;
        }
    }
    return nullptr;
}

// The script in pieces that each end just before a tap, so that a hint which came up over
// the buttons can be dismissed before the next tap, as the user would.
std::vector<std::string> PiecesBeforeTaps(const std::string& script) {
    // Starts with one empty piece so that back() is valid; the emptiness test keeps a script that
    // opens with a tap from yielding an empty first piece. "wait 1, tap A, wait 2, tap B" becomes
    // "wait 1", "tap A, wait 2" and "tap B".
    std::vector<std::string> pieces(1);
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("tap ") && !pieces.back().empty()) pieces.emplace_back();
        pieces.back() += line + "\n";
    }
    return pieces;
}

// The result label's text, read from what is drawn rather than from a whole state dump,
// which would cost more than the run's own frames.
std::optional<std::string> ResultText() {
    for (const hosts::VisibleText& text : hosts::StateDump::Texts()) {
        if (text.path.ends_with("/ResultText")) return text.text;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ParseResult(const std::string& text) {
    std::string_view rest = text;
    constexpr std::string_view kRadius = "半径：";
    if (rest.starts_with(kRadius)) rest.remove_prefix(kRadius.size());
    std::size_t digits = 0;
    while (digits < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[digits])) ||
                                    rest[digits] == '.' || rest[digits] == '-')) {
        ++digits;
    }
    double number = 0.0;
    if (digits == 0 || !engine::TryParseDouble(rest.substr(0, digits), number)) return std::nullopt;
    const std::string_view unit = rest.substr(digits);
    struct Unit {
        std::string_view text;
        double scale;
    };
    // Compared for equality, not as prefixes, so "cm" cannot swallow "cm³" and the order of the
    // entries does not matter.
    constexpr Unit kUnits[] = {{"m", 1},      {"cm", 1e-2}, {"㎡", 1},     {"d㎡", 1e-2},
                               {"c㎡", 1e-4}, {"m³", 1},    {"dm³", 1e-3}, {"cm³", 1e-6}};
    for (const Unit& u : kUnits) {
        if (unit == u.text) return number * u.scale;
    }
    return std::nullopt;
}

Measurement Measure(const AccuracyCase& c, const Condition& condition,
                    const std::filesystem::path& workDir) {
    // Deletes whatever the directory held, so the caller must pass one that is its own to lose.
    std::filesystem::remove_all(workDir);
    std::filesystem::create_directories(workDir);
    WritePrefs(workDir, condition.smoothing);

    // All pieces are parsed before the host is built, so a script error is reported without
    // starting the app.
    std::vector<hosts::Script> pieces;
    for (const std::string& piece : PiecesBeforeTaps(ScriptFor(c, condition))) {
        hosts::ScriptError scriptError{};
        auto script = hosts::Script::Parse(piece, scriptError);
        if (!script)
            return {std::nullopt, "script: " + scriptError.message + " in '" +
                                      piece.substr(0, piece.find('\n')) + "'"};
        pieces.push_back(std::move(*script));
    }

    hosts::HostOptions options;
    options.dataDir = workDir;
    options.firstScene = "Main";
    options.world = c.world;
    options.deviceSettings.push_back("tracking.seed=" + std::to_string(condition.seed));
    // A jump is left out here because ScriptFor sets it in mid-script; the other faults hold from
    // the start.
    if (!condition.fault.empty() && condition.fault != "jump") {
        options.deviceSettings.push_back("tracking." + condition.fault + "=" +
                                         Number(condition.level));
    }
    hosts::AppHost host(options);
    std::ostringstream out, err;
    hosts::Runner runner(host, out, err, false);
    std::string missedPoint;  // why the run has no measurement, whatever the label shows
    // Pieces after the first begin with a tap, so looking for a hint before each piece means
    // looking just before the tap it would block.
    for (const hosts::Script& piece : pieces) {
        if (engine::Node* hint = CoveringHint()) {
            // Only the first hint's reason is kept. The run goes on after it, but its result is
            // discarded below, since a point is missing from the measurement.
            if (missedPoint.empty()) {
                missedPoint = hint->name() == "ErrorHint"
                                  ? "the reticle found no surface for the first point"
                                  : "the phone's corner had no place for the first point";
                missedPoint += " (the app's error hint came up)";
            }
            // The dismiss button is found by name: the hint's own name followed by "OkButton".
            hosts::ScriptError ignored{};
            const auto ok = hosts::Script::Parse("tap " + hint->name() + "OkButton\n", ignored);
            if (!ok || runner.Run(*ok) != hosts::Runner::kOk) break;
        }
        // A failure after a missed point is reported as the missed point, the earlier cause;
        // otherwise the first line of the runner's error output is used.
        if (runner.Run(piece) != hosts::Runner::kOk) {
            const std::string message = err.str();
            return {std::nullopt,
                    missedPoint.empty() ? message.substr(0, message.find('\n')) : missedPoint};
        }
    }
    if (!missedPoint.empty()) return {std::nullopt, missedPoint};
    const auto text = ResultText();
    if (!text) return {std::nullopt, "no result label"};
    const auto value = ParseResult(*text);
    if (!value) return {std::nullopt, "result '" + *text + "' is no measurement"};
    return {value, {}};
}

}  // namespace accuracy
