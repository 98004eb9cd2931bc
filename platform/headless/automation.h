#pragma once
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/clock.h"

namespace rt {

class Runtime;
class Backend;

// Runs a QA script against a runtime (headless, or in a window to watch it), one command a line
// ('#' starts a comment). The commands are the table scriptCommands() lists. Frames are 1/fps
// seconds long. An unknown command, a bad argument or a write the store refused stops the run;
// messages quote at most a short, escaped excerpt of the script.
class ScriptRunner {
  public:
    ScriptRunner(Runtime& runtime, Backend& backend, std::ostream& out, double fps = 60)
        : rt_(runtime), backend_(backend), out_(out), frame_(1.0 / fps) {}
    // Gives the runtime back the clock it had before any advance-clock.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    struct Result {
        int exitCode = 0;     // 0 done, 2 a bad line or a script that could not be read
        std::string message;  // "FILE:LINE: what was wrong" when exitCode is 2
    };
    Result run(std::istream& script, std::string_view sourceName);
    // One command (no comment, not empty); throws std::invalid_argument with a message when bad.
    void execute(std::string_view line);
    // Stops the run as a bad line once the script has asked for more than `frames` frames in
    // all (fuzzing and soak runs bound their time with it); unlimited by default.
    void limitFrames(long frames) { frameBudget_ = frames; }

    struct Call;  // one command line being run

  private:
    void frames(long n);
    // The clock advance-clock moves, installed on its first use.
    ShiftedClock& shiftedClock();
    Runtime& rt_;
    Backend& backend_;
    std::ostream& out_;
    double frame_;
    long frameBudget_ = -1;                // -1: no limit
    std::unique_ptr<ShiftedClock> clock_;  // installed by the first advance-clock
};

// A command of the script language: "NAMES ARGUMENTS" is its usage line (NAMES may offer
// alternatives, "press|move"); between minArguments and maxArguments words follow the name
// (SIZE_MAX: the rest of the line is one value).
struct ScriptCommand {
    std::string_view names;
    std::string_view arguments;
    size_t minArguments;
    size_t maxArguments;
    std::string_view effect;
    void (*run)(const ScriptRunner::Call&);
    std::string usage() const;
};
// Every command of the language (the game's --help lists them).
std::span<const ScriptCommand> scriptCommands();

// The JSON dump: {"scene", "time", "objects": [...], "settings": {...}, "sounds": [...]}.
// An object that is drawn this frame carries "rect": [x, y, width, height] of its picture (or
// of its text when it draws only a text), in canvas units from the canvas's top-left corner, y
// down, after every transform and anchor; a text's rectangle is the box of its ink where the
// backend sets text (else its label's box, marked "ink": false). "outside" is "part" or "all"
// when it reaches past the canvas, "pastParent" true when it reaches past its parent's
// rectangle. An object that draws both gives its text as "textRect" (with "textOutside",
// "textPastParent", "textInk").
// Takes the sounds played since the last dump from the runtime's log.
std::string dumpJson(Runtime& runtime);

}  // namespace rt
