#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace rt {

class Runtime;
class Backend;

// Runs a QA script against a runtime (headless, or in a window to watch it), one command a line
// ('#' starts a comment):
//   scene NAME            load a scene (and run the frame that applies the load)
//   wait SECONDS          run frames for that much simulated time (at most 86400)
//   frames N              run N frames (at most 10,000,000)
//   press X Y             pointer down at world point (X, Y) of the main camera, then one frame
//   move X Y              pointer moves there, then one frame
//   release X Y           pointer up there, then one frame
//   tap X Y               press, one frame, release, one frame
//   click PATH            press and release on the centre of a UI object ('/'-separated names
//                         from the scene root; a lone name is the first object of that name)
//   key back|backspace    the back key, or backspace in the focused text field; one frame
//   type TEXT             types the rest of the line into the focused text field; one frame
//   app STATE             the app goes to the background or comes back (background,
//                         foreground) or its window loses or regains the focus (focus-lost,
//                         focus-gained), then one frame
//   set-int KEY N | set-float KEY X | set-string KEY TEXT | delete-all
//   dump [FILE]           the state as JSON, to FILE or to the output stream
//   screenshot FILE       a PNG of the last drawn frame (needs a window)
//   advance-clock SECONDS moves the real (UTC) clock on, or back when negative; frame time
//                         does not move
//   rating ANSWER         answers the open rating request of a headless run (refuse,
//                         postpone, feedback, rate or cancel), heard on the next frame
// Frames are 1/fps seconds long. An unknown command, a bad argument or a write the store
// refused stops the run; messages quote at most a short, escaped excerpt of the script.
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

  private:
    void frames(long n);
    Runtime& rt_;
    Backend& backend_;
    std::ostream& out_;
    double frame_;
    long frameBudget_ = -1;                // -1: no limit
    std::unique_ptr<ShiftedClock> clock_;  // installed by the first advance-clock
};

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
