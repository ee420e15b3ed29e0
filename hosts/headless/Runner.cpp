/*
 * Plays a script against the app, command by command, and looks up the nodes that commands name.
 * Run prepares the pictures, hands over to the command loop, then finishes the transcript and the
 * contact sheet whatever the result was. Handlers report through a Failure and steer the loop by
 * setting next_, while failed screenshots and stop requests arrive through shared fields that the
 * loop checks around each command.
 */
#include "hosts/headless/Runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace hosts {

using engine::Node;

namespace {

// A target with a slash is looked up as a path by the scene; a plain name is searched for through
// the trees, root by root.
Node* FindIn(engine::Scene& scene, const std::string& target, bool activeOnly) {
    if (target.find('/') != std::string::npos) {
        Node* n = scene.Find(target);
        return n && (!activeOnly || n->activeInHierarchy()) ? n : nullptr;
    }
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        Node* root = scene.root(i);
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n->name() == target && (!activeOnly || n->activeInHierarchy())) return n;
            // Pushed from last to first so that they come off the stack in order: children A, B, C
            // are visited as A, B, C, and the first match in tree order wins.
            for (std::size_t c = n->childCount(); c > 0; --c) stack.push_back(n->child(c - 1));
        }
    }
    return nullptr;
}

}  // namespace

// Static, so a stop can be asked for without a Runner at hand, and atomic, so the request may come
// from another thread.
std::atomic<bool> Runner::stopRequested_{false};

Runner::Failure Runner::RunCommand(const Command& cmd) {
    using Handler = Failure (Runner::*)(const Command&);
// Both macros yield one entry per row. The null ones hold the place of rows without a handler, so
// the table's positions keep matching IndexOf.
#define HALVEX_HANDLER(name, shape, kind, handler, usage) &Runner::handler,
#define HALVEX_PARSER_ONLY(name, shape, usage) nullptr,
    // By the rows' index; the parser resolves the rows without a handler.
    static constexpr Handler kHandlers[] = {
        HALVEX_SCRIPT_COMMANDS(HALVEX_HANDLER, HALVEX_PARSER_ONLY)};
#undef HALVEX_HANDLER
#undef HALVEX_PARSER_ONLY
    return (this->*kHandlers[CommandTable::IndexOf(*cmd.row)])(cmd);
}

void Runner::RequestStop() {
    stopRequested_.store(true);
}

Runner::Runner(AppHost& host, std::ostream& out, std::ostream& err, bool transcript)
    : host_(host), out_(out), err_(err), transcript_(transcript) {}

Runner::~Runner() = default;

bool Runner::SetScreenshots(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the folder '" + dir.string() + "'";
        return false;
    }
    shotsDir_ = dir;
    return true;
}

// --- The run loop ---

int Runner::Run(const Script& script) {
    const bool shoots = std::any_of(script.commands().begin(), script.commands().end(),
                                    [](const Command& c) { return c.name == "screenshot"; });
    // Pictures are set up when a script or the folder calls for them, and kept for a later Run.
    if ((shoots || !shotsDir_.empty()) && !pictures_) {
        pictures_ = std::make_unique<Pictures>(host_);
        // The choice may have been made before there were pictures, so it is passed on as soon as
        // they exist.
        if (showPlanes_) pictures_->SetShowPlanes(*showPlanes_);
    }
    const int code = RunCommands(script);
    if (transcript_) {
        TranscribeLog();
        EndRepeats();
        out_ << std::flush;
    }
    if (!shotsDir_.empty()) {
        std::string error;
        if (!sheet_.Write(shotsDir_, "Halvex: " + std::to_string(shots_) + " screens", error)) {
            err_ << error << "\n";
            // A sheet that cannot be written fails a good run, but does not hide the code of a run
            // that had failed already.
            return code == kOk ? kScriptError : code;
        }
    }
    return code;
}

int Runner::RunCommands(const Script& script) {
    Transcribe();
    // The first screen is transcribed before any command runs, so a failed shot there has no
    // command to be reported with.
    if (!shotError_.empty()) {
        err_ << shotError_ << "\n";
        return kScriptError;
    }
    const auto& commands = script.commands();
    next_ = 0;
    passesLeft_.clear();
    while (next_ < commands.size()) {
        // Moved on before the command runs, so that a jump made by its handler stands.
        const Command& cmd = commands[next_++];
        const CommandKind kind = cmd.row->kind;
        if (stopped_) return kOk;
        // Once the app has quit, actions fail, but other kinds of command still run.
        if (host_.quit() && kind == CommandKind::Action) {
            err_ << cmd.Where() << ": " << cmd.name << ": the app has ended\n";
            return kScriptError;
        }
        if (kind == CommandKind::Action) {
            Say("> " + cmd.name + (cmd.text.empty() ? "" : " ") + cmd.text);
            lastOutputTime_ = engine::Time::timeAsDouble();
        }
        current_ = &cmd;
        Failure f = RunCommand(cmd);
        current_ = nullptr;
        // The command's own failure comes first; a shot error, and then an interruption, replace
        // only a success.
        if (f.code == kOk && !shotError_.empty()) f = {kScriptError, shotError_};
        if (stopped_) return kOk;
        if (f.code == kOk && stopRequested_.load()) f = {kInterrupted, "interrupted"};
        if (f.code != kOk) {
            err_ << cmd.Where() << ": " << f.message << "\n";
            if (f.code == kInterrupted) return f.code;
            err_ << "recent log:\n";
            for (const auto& e : engine::Log::Recent(15)) {
                err_ << "  [" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
            }
            return f.code;
        }
    }
    return kOk;
}

Runner::Failure Runner::Repeat(const Command& cmd) {
    const long long passes = std::llround(cmd.numbers[0]);
    if (passes == 0) {
        // No passes: go on after the matching end, so that End never sees this loop and
        // passesLeft_ has nothing to drop.
        next_ = cmd.jump + 1;
    } else {
        passesLeft_.push_back(passes);
    }
    return {kOk, {}};
}

Runner::Failure Runner::End(const Command& cmd) {
    // The innermost loop is on top, so nested ones count apart. With 3 passes the count falls to 2
    // and 1, each time going back to the command after the repeat, and at 0 the loop is dropped.
    if (--passesLeft_.back() > 0) {
        next_ = cmd.jump + 1;
    } else {
        passesLeft_.pop_back();
    }
    return {kOk, {}};
}

// --- Finding nodes ---

Node* Runner::FindNode(const std::string& target) const {
    engine::Engine& e = host_.engine();
    // Active nodes in both scenes are tried before inactive ones, so a hidden node of the same
    // name in the active scene does not win over a visible one in the kept scene.
    for (bool activeOnly : {true, false}) {
        if (Node* n = FindIn(e.activeScene(), target, activeOnly)) return n;
        if (Node* n = FindIn(e.keptScene(), target, activeOnly)) return n;
    }
    return nullptr;
}

}  // namespace hosts
