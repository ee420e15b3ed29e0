/*
 * Compares what the app holds at this moment with what the script expects, once and without
 * stepping a frame, so waiting has to be done by an earlier command. A handler fetches the value,
 * compares it and on a mismatch puts what it found into the message. The two failure codes are
 * kept apart: kExpectationFailed means that the app holds something else, kScriptError that the
 * question could not be asked, for example because the node is missing.
 */
#include "hosts/headless/Runner.h"

// The expectations: what the screen, the log, the preferences and the phone hold.

#include <re2/re2.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hosts/headless/ScreenQueries.h"
#include "hosts/headless/StateDump.h"
#include "hosts/script/ScriptRegex.h"

namespace hosts {

using engine::Node;

namespace {

// Turns a stored preference into text so that the callers can compare it with the script's words.
// An absent key gives an empty string, as a stored empty string does, so callers must look at
// `found` and not at the result.
std::string PrefText(const std::string& key, bool& found) {
    nlohmann::json all = nlohmann::json::parse(engine::PlayerPrefs::Snapshot());
    found = all.contains(key);
    if (!found) return {};
    const nlohmann::json& entry = all[key];
    const std::string type = entry["type"];
    if (type == "int") return std::to_string(entry["value"].get<long long>());
    // Floats are compared as text, without a tolerance, so the script has to spell the number just
    // as engine::ToString prints it.
    if (type == "float") return engine::ToString(entry["value"].get<float>());
    return entry["value"].get<std::string>();
}

long long CountLogLines(const std::string& needle) {
    long long count = 0;
    for (const auto& e : engine::Log::Entries()) {
        // Counts lines, not occurrences: a line that holds the needle twice adds 1. An empty
        // needle is found in every line.
        if (e.text.find(needle) != std::string::npos) ++count;
    }
    return count;
}

std::string ListTexts(const std::vector<VisibleText>& texts) {
    std::string list;
    for (const auto& t : texts) {
        // Entries begin with a line break, so the list can follow "visible:" directly; the " none"
        // below brings its own space for the same reason.
        list += "\n    '" + t.text + "' (" + t.path + (t.covered ? ", covered" : "") + ")";
    }
    return list.empty() ? std::string(" none") : list;
}

bool FirstNumber(const std::string& text, double& value) {
    // Takes the leftmost number with an optional sign and decimals: "Total: -12.5 m" gives -12.5.
    // Grouping is not understood, so "1,250" gives 1. The pattern is compiled once and kept for
    // later calls.
    static const RE2 kNumber(R"(([-+]?[0-9]+(?:\.[0-9]+)?))");
    std::string number;
    if (!RE2::PartialMatch(text, kNumber, &number)) return false;
    return engine::TryParseDouble(number, value);
}

}  // namespace

// --- Expectations ---

Runner::Failure Runner::ExpectText(const Command& cmd) {
    // The whole text must be equal; a longer text that merely contains the words does not count
    // here.
    if (AnyText([&](const std::string& t) { return t == cmd.text; })) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectTextContains(const Command& cmd) {
    if (AnyText([&](const std::string& t) { return t.find(cmd.text) != std::string::npos; }))
        return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text contains '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectTextMatch(const Command& cmd) {
    const ScriptRegex pattern(cmd.text);
    if (AnyText([&](const std::string& t) { return pattern.Search(t); })) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": no visible text matches '" + cmd.text +
                                    "'; visible:" + ListTexts(StateDump::Texts())};
}

Runner::Failure Runner::ExpectNoText(const Command& cmd) {
    // Only an equal text fails this: with "Add" expected to be gone, a visible "Add point" still
    // passes.
    if (!AnyText([&](const std::string& t) { return t == cmd.text; })) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.text + "' is visible"};
}

Runner::Failure Runner::ExpectNodeText(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    auto* text = node->GetComponentInChildren<engine::Text>(true);
    if (!text) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no text"};
    // A missing node or a node without a text has already ended as a script error, so a mismatch
    // here is a real difference in what the app shows.
    if (text->text() == cmd.subject) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() +
                                    "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectNumber(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    auto* text = node->GetComponentInChildren<engine::Text>(true);
    if (!text) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no text"};
    double value = 0;
    // A text without a number fails the expectation and is not a script error, since the app may
    // show a placeholder where the number belongs.
    if (!FirstNumber(text->text(), value))
        return {kExpectationFailed,
                cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() + "', no number"};
    const double wanted = cmd.numbers[0], tolerance = cmd.numbers[1];
    // The small extra absorbs binary rounding: 1.1 - 1.0 comes out slightly above 0.1, and without
    // it a shown 1.1 would fail against 1 ± 0.1.
    if (std::fabs(value - wanted) <= tolerance + 1e-9) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' shows '" + text->text() +
                                    "', not " + cmd.args[1] + " ± " + cmd.args[2]};
}

Runner::Failure Runner::ExpectColor(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    // An image is preferred and a text is used only when there is none. Both are looked for on the
    // node itself, not among its children as the text checks do.
    const engine::Graphic* graphic = node->GetComponent<engine::Image>();
    if (!graphic) graphic = node->GetComponent<engine::Text>();
    if (!graphic) return {kScriptError, cmd.name + ": '" + cmd.args[0] + "' has no image or text"};
    const engine::Color32 c = graphic->color().ToColor32();
    // Alpha is left out of the comparison and only reported in the message.
    const int shown[] = {c.r, c.g, c.b};
    // Read even when the script leaves the tolerance out, so `numbers` must hold a fourth value in
    // that case too. `args` keeps only what was written, hence the size test in the message.
    const double tolerance = cmd.numbers[3];
    bool close = true;
    // The channels are judged one by one: 250 128 0 against 255 128 0 passes with a tolerance of 5
    // and fails with 4.
    for (int i = 0; i < 3; ++i) close = close && std::fabs(shown[i] - cmd.numbers[i]) <= tolerance;
    if (close) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is " + std::to_string(c.r) +
                                    " " + std::to_string(c.g) + " " + std::to_string(c.b) +
                                    " (alpha " + std::to_string(c.a) + "), not " + cmd.args[1] +
                                    " " + cmd.args[2] + " " + cmd.args[3] +
                                    (cmd.args.size() == 5 ? " ± " + cmd.args[4] : "")};
}

Runner::Failure Runner::ExpectLog(const Command& cmd) {
    const long long count = CountLogLines(cmd.subject);
    // Without a limit one matching line is enough. With a limit the count must be exactly that: 3
    // lines fail a limit of 2, and a limit of 0 asks for none.
    if (!cmd.limit && count > 0) return {kOk, {}};
    if (cmd.limit && count == std::llround(*cmd.limit)) return {kOk, {}};
    std::string wanted = cmd.limit ? std::to_string(std::llround(*cmd.limit)) : "one or more";
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " log lines contain '" +
                                    cmd.subject + "', expected " + wanted};
}

Runner::Failure Runner::ExpectNoLog(const Command& cmd) {
    if (!engine::Log::Contains(cmd.text)) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": a log line contains '" + cmd.text + "'"};
}

Runner::Failure Runner::ExpectScene(const Command& cmd) {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    if (scene == cmd.args[0]) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": the scene is '" + scene + "', not '" + cmd.args[0] + "'"};
}

Runner::Failure Runner::ExpectPref(const Command& cmd) {
    const std::string& key = cmd.args[0];
    bool found = false;
    const std::string value = PrefText(key, found);
    // An absent key fails the expectation rather than the script, because the app may simply not
    // have stored it yet.
    if (!found)
        return {kExpectationFailed,
                cmd.name + ": '" + key + "' is absent, expected '" + cmd.subject + "'"};
    if (value == cmd.subject) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": '" + key + "' holds '" + value + "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectNoPref(const Command& cmd) {
    bool found = false;
    const std::string value = PrefText(cmd.args[0], found);
    if (!found) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' holds '" + value + "'"};
}

Runner::Failure Runner::ExpectDevice(const Command& cmd) {
    std::string value;
    // Unlike an absent preference, an unknown device key is a mistake in the script.
    if (!host_.GetDevice(cmd.args[0], value))
        return {kScriptError, cmd.name + ": no device key '" + cmd.args[0] + "'"};
    if (value == cmd.subject) return {kOk, {}};
    return {kExpectationFailed,
            cmd.name + ": '" + cmd.args[0] + "' holds '" + value + "', not '" + cmd.subject + "'"};
}

Runner::Failure Runner::ExpectActive(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    if (!node) return {kScriptError, cmd.name + ": no node '" + cmd.args[0] + "'"};
    if (node->activeInHierarchy()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is inactive"};
}

Runner::Failure Runner::ExpectInactive(const Command& cmd) {
    Node* node = FindNode(cmd.args[0]);
    // A missing node counts as inactive, whereas ExpectActive treats it as a script error. A
    // misspelt name therefore passes here.
    if (!node || !node->activeInHierarchy()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": '" + cmd.args[0] + "' is active"};
}

Runner::Failure Runner::ExpectRecord(const Command& cmd) {
    std::string all;
    // `all` collects the records for the message, so a failure can show what was there instead.
    const long long count = CountRecords(cmd.subject, &all);
    if (!cmd.limit && count > 0) return {kOk, {}};
    // The limit is an exact count, as in ExpectLog, and not an upper bound.
    if (cmd.limit && count == std::llround(*cmd.limit)) return {kOk, {}};
    std::string wanted = cmd.limit ? std::to_string(std::llround(*cmd.limit)) : "one or more";
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " records match '" +
                                    cmd.subject + "', expected " + wanted +
                                    "; records:" + (all.empty() ? " none" : all)};
}

Runner::Failure Runner::ExpectNoRecord(const Command& cmd) {
    std::string all;
    const long long count = CountRecords(cmd.text, &all);
    if (count == 0) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": " + std::to_string(count) + " records match '" +
                                    cmd.text + "'; records:" + all};
}

Runner::Failure Runner::ExpectQuit(const Command& cmd) {
    // Reads the host's quit flag as it stands; the app is not asked to quit here.
    if (host_.quit()) return {kOk, {}};
    return {kExpectationFailed, cmd.name + ": the app is still running"};
}

}  // namespace hosts
