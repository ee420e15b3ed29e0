/*
 * Writes what a run leaves behind: direct output on command, the transcript and the pictures.
 * Transcribe compares the present scene and texts with those it last reported, sends differences
 * through Say to the stream and the contact sheet, and has ShootScreen save one picture per
 * change. TranscribeLog and EndRepeats share repeats_, which folds a run of equal log lines even
 * across calls.
 */
#include "hosts/headless/Runner.h"

// What a run prints and saves: dumps, prints, screenshots and the transcript.

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "hosts/headless/StateDump.h"

namespace hosts {

using engine::Node;

// --- Output ---

Runner::Failure Runner::Dump(const Command&) {
    out_ << StateDump::Json(host_) << std::endl;
    return {kOk, {}};
}

Runner::Failure Runner::Print(const Command& cmd) {
    out_ << cmd.text << std::endl;
    lastOutputTime_ = engine::Time::timeAsDouble();
    return {kOk, {}};
}

// --- The transcript ---

void Runner::TranscribeLog() {
    const long long total = engine::Log::Count();
    if (total <= loggedLines_) return;
    // Asks only for the lines added since the last call: with a total of 120 and 100 already
    // shown, the latest 20. The request is capped at kKeep, so in a larger burst the older lines
    // are left out.
    const auto fresh = engine::Log::Recent(
        static_cast<std::size_t>(std::min<long long>(total - loggedLines_, engine::Log::kKeep)));
    loggedLines_ = total;
    const std::string at = engine::FormatNumber(engine::Time::time(), "0.00");
    for (const auto& e : fresh) {
        // A line logged again and again (one a frame) is shown once, with its count below.
        if (repeats_.count > 0 && e.level == repeats_.level && e.text == repeats_.text) {
            ++repeats_.count;
            repeats_.lastAt = at;
            continue;
        }
        EndRepeats();
        out_ << "   " << at << " s [" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
        repeats_ = {e.level, e.text, 1, at};
    }
    out_ << std::flush;
    lastOutputTime_ = engine::Time::timeAsDouble();
}

void Runner::EndRepeats() {
    // A single line needs no note; five equal ones give one line and "5 times in a row". Setting
    // the count to 0 makes the next line print in full even if its text is the same.
    if (repeats_.count > 1) {
        out_ << "   " << repeats_.lastAt << " s (the line above " << repeats_.count
             << " times in a row)\n";
    }
    repeats_.count = 0;
}

std::string Runner::CurrentLine() const {
    if (!current_) return {};
    return current_->Where() + ": " + current_->name +
           (current_->text.empty() ? "" : " " + current_->text);
}

void Runner::Say(const std::string& line) {
    if (transcript_) {
        // The count must come out first, since its "line above" refers to the log line printed
        // last.
        EndRepeats();
        out_ << line << std::endl;
    }
    if (!shotsDir_.empty()) sheet_.AddLine(line);
}

Runner::Failure Runner::ShowPlanes(const Command& cmd) {
    if (cmd.args[0] != "on" && cmd.args[0] != "off") return {kScriptError, "show-planes on|off"};
    // The choice is remembered as well as applied, since pictures_ is null in a run that draws
    // none.
    showPlanes_ = cmd.args[0] == "on";
    if (pictures_) pictures_->SetShowPlanes(*showPlanes_);
    return {kOk, {}};
}

Runner::Failure Runner::Screenshot(const Command& cmd) {
    int width = 0;
    if (cmd.args.size() > 2) return {kScriptError, "screenshot needs FILE [WIDTH]"};
    if (cmd.args.size() == 2 && (!engine::TryParseInt(cmd.args[1], width) || width <= 0)) {
        return {kScriptError, "screenshot: WIDTH must be a whole number of pixels above 0, not '" +
                                  cmd.args[1] + "'"};
    }
    std::string error;
    // Needs pictures_ to exist. A width of 0 means that the script gave none.
    if (!pictures_->Save(cmd.args[0], error, width)) return {kScriptError, "screenshot: " + error};
    return {kOk, {}};
}

bool Runner::ShootScreen() {
    std::string scene = engine::SceneManager::ActiveSceneName();
    for (char& c : scene) {
        // Keeps the scene usable as part of a file name: "Main Menu" as first shot gives
        // 0001-Main_Menu.png.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    }
    char number[16];
    std::snprintf(number, sizeof number, "%04d", ++shots_);
    const std::string name = std::string(number) + "-" + scene + ".png";
    std::string error;
    if (!pictures_->Save(shotsDir_ / name, error)) {
        shotError_ = "screenshots: " + error;
        return false;
    }
    sheet_.AddShot(name);
    if (transcript_) {
        EndRepeats();
        out_ << "   [screenshot " << (shotsDir_ / name).string() << "]" << std::endl;
    }
    return true;
}

void Runner::Transcribe() {
    if (!transcript_ && shotsDir_.empty()) return;
    if (transcript_) TranscribeLog();
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    bool changed = false;
    if (scene != lastScene_) {
        Say("== scene \"" + scene + "\" (" + engine::FormatNumber(engine::Time::time(), "0.00") +
            " s)");
        lastScene_ = scene;
        // Forgetting the old texts makes the new scene list its own even when they are the same.
        lastTexts_.clear();
        changed = true;
    }
    std::string texts;
    for (const auto& t : StateDump::Texts()) {
        if (t.text.empty()) continue;
        std::string line = t.text;
        // The replacement is 6 characters long, so the search resumes behind it and does not find
        // the same line break again.
        for (std::size_t at = line.find('\n'); at != std::string::npos;
             at = line.find('\n', at + 6)) {
            line.replace(at, 1, "\n   | ");
        }
        texts += (t.covered ? "   ~ (covered) " : "   | ") + line + "\n";
    }
    if (texts != lastTexts_) {
        const std::string heading =
            "-- screen at " + engine::FormatNumber(engine::Time::time(), "0.00") + " s";
        Say(texts.empty() ? heading : heading + "\n" + texts.substr(0, texts.size() - 1));
        lastTexts_ = texts;
        lastOutputTime_ = engine::Time::timeAsDouble();
        changed = true;
    }
    // One picture covers a change of both scene and texts. After a failed save shotError_ is set
    // and no more are tried.
    if (changed && !shotsDir_.empty() && shotError_.empty()) ShootScreen();
}

}  // namespace hosts
