/*
 * Drives a runtime from a text script and writes its state as JSON. The runner reads a line,
 * strips the comment, splits it into words, finds the command in one table, checks the argument
 * count and calls the handler. Handlers act through a Call, which injects input events and ticks
 * frames, or they change settings and the clock directly. Bad input is thrown as
 * std::invalid_argument and becomes exit code 2 with the line's number. Frames run only when a
 * command asks for them, so nothing advances between lines.
 */
#include "platform/headless/automation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"
#include "platform/core/backend.h"
#include "platform/core/drawn_rects.h"
#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite.h"
#include "platform/services/phone/phone.h"
#include "platform/services/rating/rating_recorder.h"
#include "platform/ui/ui.h"

namespace rt {

namespace {

// The one way a handler refuses its input. The runner catches just this exception type, so an
// error thrown as another type would leave run() instead of becoming a message with a line number.
[[noreturn]] void bad(const std::string& what) {
    throw std::invalid_argument(what);
}

// Bounds that keep a script from running for ever: a day of play, and about 46 hours of
// frames at 60 a second.
constexpr double kMaxWaitSeconds = 86'400;
constexpr long kMaxFrames = 10'000'000;
// Bounds on what is read: a file without line ends (or a stream without end) stops with a
// message instead of filling memory.
constexpr size_t kMaxLineBytes = 64 * 1024;
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

// After TooLong the rest of the line is still in the stream, so the caller must stop: reading on
// would take that remainder for a new command.
enum class LineRead { Line, End, TooLong };

// The next line without its line end, read at most `limit` bytes far.
LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // Reading from the buffer itself goes round the stream's own bookkeeping, which is why the
    // end-of-file bit is set by hand below.
    std::streambuf* source = in.rdbuf();
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line end still counts as a line; the next call then finds
            // nothing and reports End. An empty line in the middle returns Line from the test
            // below.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested after the line end, so a line of exactly `limit` bytes passes and only one more
        // byte makes it too long.
        if (line.size() == limit) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

// Script text quoted in a message: at most a short excerpt, with control bytes, quotes and
// bytes outside ASCII escaped, so that no input can flood or drive the terminal.
std::string quoted(std::string_view text) {
    constexpr size_t kMaxShown = 40;  // characters of the excerpt, escapes included
    std::string shown;
    size_t taken = 0;
    for (; taken < text.size(); ++taken) {
        // Unsigned, so that bytes from 0x80 up compare as large values and get escaped, also where
        // char is signed.
        const auto c = static_cast<unsigned char>(text[taken]);
        char piece[8] = {static_cast<char>(c), '\0'};
        if (c == '"' || c == '\\') {
            piece[0] = '\\';
            piece[1] = static_cast<char>(c);
            piece[2] = '\0';
        } else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(piece, sizeof piece, "\\x%02X", c);
        }
        // Pieces go in whole or not at all, so an escape is never cut in the middle: with 38
        // characters shown, a four-character escape would make 42 and ends the excerpt. Fifty
        // plain letters show 40 and the note "(50 bytes, cut)".
        if (shown.size() + std::strlen(piece) > kMaxShown) break;
        shown += piece;
    }
    std::string out = "\"" + shown + "\"";
    if (taken < text.size()) out += " (" + std::to_string(text.size()) + " bytes, cut)";
    return out;
}

// Reports a write the store did not take. The game keeps it in memory, but a QA run must
// not pass with progress that never reached the disk.
void expectStored(bool stored) {
    if (!stored) bad("the store refused the write: progress could not be saved");
}

// Splits at blanks and tabs; runs of them count as one gap and an empty line gives no words. The
// words are views into `line`, which must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

double number(std::string_view s, const char* what) {
    double v = 0;
    // The finite test matters to the callers: their range checks use < and >, which a NaN would
    // pass.
    if (!parseReal(s, v) || !std::isfinite(v))
        bad(std::string(what) + " must be a number, not " + quoted(s));
    return v;
}

long integer(std::string_view s, const char* what) {
    long v = 0;
    // Accepts a leading minus but no plus sign. The end test refuses text with something left
    // over, such as "12x", and a value too large for long comes back as an error code, not a
    // wrapped number.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size())
        bad(std::string(what) + " must be an integer, not " + quoted(s));
    return v;
}

// The rest of the line after the first `skip` words (a string value may hold blanks).
std::string_view rest(std::string_view line, size_t skip) {
    // Steps over the words as words() splits them, then over the blanks that follow. For
    // "set-string name  two words" and skip 2 the result is "two words"; blanks inside and at the
    // end stay. With nothing left the result is empty.
    size_t i = 0;
    for (size_t k = 0; k < skip; ++k) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

void jsonString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, the bytes of a UTF-8 character would be negative where char is
                // signed and would be escaped as control characters. Such bytes pass through
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void jsonNumber(std::string& out, double v) {
    // JSON has no infinity or NaN, so either is written as 0.
    if (!std::isfinite(v)) v = 0;
    if (std::fabs(v) < 5e-7) v = 0;  // no "-0" or 1e-8 noise from float round-off
    char buf[32];
    // Six significant digits, so large values are rounded: 1234567 becomes 1.23457e+06, which is
    // still a valid JSON number.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

void jsonVec(std::string& out, std::initializer_list<float> v) {
    out += '[';
    bool first = true;
    for (float f : v) {
        if (!first) out += ',';
        first = false;
        jsonNumber(out, f);
    }
    out += ']';
}

// "up", "shift+left", "enter", ...: a key of play as the script names it.
KeyPress playKey(std::string_view name) {
    KeyPress k;
    constexpr std::string_view kShift = "shift+";
    // One prefix is taken off, so "shift+left" is looked up as "left" with shift held, while
    // "shift+back" ends at the error below because back is not in the table.
    if (name.substr(0, kShift.size()) == kShift) {
        k.shift = true;
        name.remove_prefix(kShift.size());
    }
    constexpr std::pair<std::string_view, Key> kNames[] = {
        {"up", Key::Up},       {"down", Key::Down},   {"left", Key::Left}, {"right", Key::Right},
        {"space", Key::Space}, {"enter", Key::Enter}, {"tab", Key::Tab}};
    for (const auto& [n, key] : kNames)
        if (n == name) {
            k.key = key;
            return k;
        }
    bad("the keys are back, backspace, up, down, left, right, space, enter and tab, the last "
        "seven also with shift+");
}

// Names from the root down joined by '/', as "Canvas/Panel/Title". Siblings with the same name get
// the same path, so a path need not be unique.
std::string pathOf(const Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// What an object draws, as placed on the canvas this frame.
struct Drawn {
    const DrawnItem* picture = nullptr;  // its sprite or image
    const DrawnItem* text = nullptr;     // its label
};

// "rect":[x,y,w,h] (canvas units, top left, y down) with "outside" and "pastParent" when so;
// the key names are given, as a text beside a picture has its own.
void dumpRect(std::string& out, const DrawnItem& d, const char* rect, const char* outside,
              const char* pastParent, const char* ink) {
    out += ",\"";
    out += rect;
    out += "\":";
    jsonVec(out, {d.rect.x, d.rect.y, d.rect.w, d.rect.h});
    if (d.outside != DrawnItem::Outside::No) {
        out += ",\"";
        out += outside;
        out += d.outside == DrawnItem::Outside::All ? "\":\"all\"" : "\":\"part\"";
    }
    if (d.pastParent) {
        out += ",\"";
        out += pastParent;
        out += "\":true";
    }
    // Only a label whose ink is unknown gets this key, so the name passed for a picture goes
    // unused.
    if (d.item->kind == DrawItem::Kind::Label && !d.ink) {
        out += ",\"";
        out += ink;
        out += "\":false";
    }
}

void dumpDrawn(std::string& out, const Drawn& d) {
    if (d.picture) dumpRect(out, *d.picture, "rect", "outside", "pastParent", "ink");
    if (d.text && d.picture)
        dumpRect(out, *d.text, "textRect", "textOutside", "textPastParent", "textInk");
    else if (d.text)
        dumpRect(out, *d.text, "rect", "outside", "pastParent", "ink");
}

// The path opens the JSON object, so every later field can begin with a comma and any component
// may be missing. `drawn` is null for an object that draws nothing this frame, which then has no
// rectangle.
void dumpObject(std::string& out, const Object& o, const Object* keyFocus, const Drawn* drawn) {
    out += "{\"path\":";
    jsonString(out, pathOf(o));
    out += ",\"name\":";
    jsonString(out, o.name());
    out += ",\"tag\":";
    jsonString(out, o.tag());
    out += ",\"layer\":" + std::to_string(o.layer());
    out += ",\"active\":";
    out += o.activeInHierarchy() ? "true" : "false";
    const Vec3 p = o.position(), r = o.eulerAngles(), s = o.lossyScale();
    out += ",\"pos\":";
    jsonVec(out, {p.x, p.y, p.z});
    out += ",\"rot\":";
    jsonVec(out, {r.x, r.y, r.z});
    out += ",\"scale\":";
    jsonVec(out, {s.x, s.y, s.z});
    // Takes the colour of the sprite or, failing that, of the image; an object with both is
    // reported by its sprite alone.
    const Color* color = nullptr;
    if (const Sprite* sp = o.get<Sprite>()) {
        color = &sp->color;
        out += ",\"order\":" + std::to_string(sp->order);
    } else if (const Image* img = o.get<Image>()) {
        color = &img->color;
        out += ",\"picture\":";
        jsonString(out, img->picture);
        if (!img->enabled) out += ",\"hidden\":true";
    }
    if (color) {
        out += ",\"color\":";
        jsonVec(out, {color->r, color->g, color->b, color->a});
    }
    if (const Label* l = o.get<Label>()) {
        out += ",\"text\":";
        jsonString(out, l->text);
    }
    if (const InputField* f = o.get<InputField>()) {
        out += ",\"input\":";
        jsonString(out, f->text);
        out += f->focused ? ",\"focused\":true" : "";
    }
    if (const Button* b = o.get<Button>()) {
        out += ",\"enabled\":";
        out += b->interactable ? "true" : "false";
        if (keyFocus == &o) out += ",\"keyFocus\":true";
    }
    if (const CanvasGroup* g = o.get<CanvasGroup>()) {
        out += ",\"alpha\":";
        jsonNumber(out, g->alpha);
    }
    if (drawn) dumpDrawn(out, *drawn);
    // The components all add to one Inspection, so an object has a single "info" however many of
    // them report something.
    Inspection info;
    for (const auto& c : o.components()) c->inspect(info);
    if (!info.fields.empty()) {
        out += ",\"info\":{";
        bool first = true;
        for (const auto& [key, value] : info.fields) {
            if (!first) out += ',';
            first = false;
            jsonString(out, key);
            out += ':';
            if (const double* d = std::get_if<double>(&value))
                jsonNumber(out, *d);
            else if (const bool* b = std::get_if<bool>(&value))
                out += *b ? "true" : "false";
            else
                jsonString(out, std::get<std::string>(value));
        }
        out += '}';
    }
    out += '}';
}

}  // namespace

// Matches this frame's drawn items to their objects first, then writes the objects, settings and
// sounds. It is not a pure read: taking the sound log means a second dump lists only sounds played
// after this one.
std::string dumpJson(Runtime& runtime) {
    std::string out = "{\"scene\":";
    jsonString(out, runtime.activeScene());
    out += ",\"time\":";
    jsonNumber(out, runtime.time().time);
    out += ",\"music\":";
    jsonString(out, runtime.audio().music());
    out += ",\"objects\":[";
    bool first = true;
    const Object* keyFocus = runtime.keyFocus();
    DrawnFrame frame;
    collectDrawnFrame(runtime, frame);
    // Holds pointers into frame.items, so the frame must stay alive and unchanged until the
    // objects are written.
    std::unordered_map<const Object*, Drawn> drawn;
    for (const DrawnItem& d : frame.items) {
        Drawn& entry = drawn[d.item->object];
        // The first picture of an object is its own; a key-focus frame follows its children.
        if (d.item->kind == DrawItem::Kind::Label) {
            if (!entry.text) entry.text = &d;
        } else if (!entry.picture) {
            entry.picture = &d;
        }
    }
    runtime.forEach([&](Object& o) {
        if (!first) out += ',';
        first = false;
        out += "\n";
        // Looked up with find, since operator[] would add an empty entry for each object that
        // draws nothing.
        const auto it = drawn.find(&o);
        dumpObject(out, o, keyFocus, it == drawn.end() ? nullptr : &it->second);
    });
    out += "],\"settings\":{";
    first = true;
    for (const auto& e : runtime.settings().entries()) {
        if (!first) out += ',';
        first = false;
        jsonString(out, e.key);
        out += ':';
        if (const auto* i = std::get_if<int32_t>(&e.value))
            out += std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&e.value))
            jsonNumber(out, *f);
        else
            jsonString(out, std::get<std::string>(e.value));
    }
    out += "},\"sounds\":[";
    first = true;
    for (const auto& clip : runtime.audio().takeLog()) {
        if (!first) out += ',';
        first = false;
        jsonString(out, clip);
    }
    out += "]}\n";
    return out;
}

// The whole request is checked before the first tick, so one that is too large runs no frames at
// all. With a limit of 100, "frames 60" leaves 40 and a following "frames 50" is refused.
void ScriptRunner::frames(long n) {
    if (frameBudget_ >= 0) {
        if (n > frameBudget_) bad("the script runs more frames than its limit");
        frameBudget_ -= n;
    }
    for (long i = 0; i < n; ++i) rt_.tick(frame_);
}

// One command line being run: its words, the whole line, and the runner it drives.
struct ScriptRunner::Call {
    // The words and the line are views into the text given to execute(), so a Call is good only
    // while that command runs.
    ScriptRunner& runner;
    std::vector<std::string_view> w;  // w[0] is the command's name
    std::string_view line;

    Runtime& rt() const { return runner.rt_; }
    double frameLength() const { return runner.frame_; }
    std::ostream& out() const { return runner.out_; }
    ShiftedClock& clock() const { return runner.shiftedClock(); }
    Backend& backend() const { return runner.backend_; }
    void frames(long n) const { runner.frames(n); }
    // Injects the event, then runs one frame.
    void step(InputEvent e) const {
        // Each event gets a frame of its own, so a press and its release never reach the game in
        // the same tick.
        runner.backend_.inject(std::move(e));
        frames(1);
    }
    // The screen point of the world point given by the words at `at` and `at + 1`.
    Vec2 worldPoint(size_t at) const {
        // Uses the camera as it stands before the command's first frame and places the point at z
        // 0.
        const Camera* cam = rt().mainCamera();
        if (!cam) bad("the scene has no camera to place the pointer with");
        const Vec3 p{static_cast<float>(number(w[at], "X")),
                     static_cast<float>(number(w[at + 1], "Y")), 0};
        return cam->worldToScreen(p);
    }
};

namespace {

using Call = ScriptRunner::Call;

void scene(const Call& c) {
    // Checked before loading, so that a misspelt name stops the script with a message.
    if (!c.rt().hasScene(c.w[1])) bad("no scene named " + quoted(c.w[1]));
    c.rt().loadScene(c.w[1]);
    c.frames(1);
}

void wait(const Call& c) {
    const double s = number(c.w[1], "SECONDS");
    if (s < 0) bad("SECONDS must not be negative");
    if (s > kMaxWaitSeconds) bad("SECONDS must be at most 86400 (a day)");
    // Rounds to the nearest whole frame: at 60 frames a second 0.5 gives 30 frames, 0.01 gives 1
    // and 0.005 gives none.
    c.frames(std::lround(s / c.frameLength()));
}

void frames(const Call& c) {
    const long n = integer(c.w[1], "N");
    // A negative count must not reach the runner, where subtracting it would raise the remaining
    // frame limit.
    if (n < 0) bad("N must not be negative");
    if (n > kMaxFrames) bad("N must be at most 10000000");
    c.frames(n);
}

void pointer(const Call& c) {
    const std::string_view cmd = c.w[0];
    // Worked out once, so both halves of a tap land on the same screen point even if the press
    // moves the camera.
    const Vec2 s = c.worldPoint(1);
    if (cmd == "press" || cmd == "tap") c.step({InputEvent::Type::PointerDown, s});
    if (cmd == "move") c.step({InputEvent::Type::PointerMove, s});
    if (cmd == "release" || cmd == "tap") c.step({InputEvent::Type::PointerUp, s});
}

void click(const Call& c) {
    Object* o = c.rt().findPath(c.w[1]);
    if (!o) bad("no object at " + quoted(c.w[1]));
    if (!o->uiRect()) bad(quoted(c.w[1]) + " is not a UI object");
    if (!o->activeInHierarchy()) bad(quoted(c.w[1]) + " is not active");
    // The click is an ordinary pointer press and release at this point, not a call on the object
    // itself. The centre is taken before the press, so an object that moves during that frame is
    // released at its old place.
    const Vec2 centre = screenCentre(c.rt(), *o->uiRect());
    c.step({InputEvent::Type::PointerDown, centre});
    c.step({InputEvent::Type::PointerUp, centre});
}

void key(const Call& c) {
    const std::string_view name = c.w[1];
    // These two have event types of their own; other names must be in the table of playKey(). Only
    // backspace needs a focused field.
    if (name == "back" || name == "backspace") {
        if (name == "backspace" && !c.rt().focusedField()) bad("no text field has the focus");
        c.step({name == "back" ? InputEvent::Type::Back : InputEvent::Type::Erase, {}});
    } else {
        InputEvent e{InputEvent::Type::Key, {}};
        e.key = playKey(name);
        c.step(e);
    }
}

void type(const Call& c) {
    if (!c.rt().focusedField()) bad("no text field has the focus (click one first)");
    // The text goes in as one event in one frame, with the blanks between its words kept. A '#'
    // cannot be typed from a script file, as run() cuts the line there first.
    c.step({InputEvent::Type::Text, {}, std::string(rest(c.line, 1))});
}

void app(const Call& c) {
    using T = InputEvent::Type;
    constexpr std::pair<std::string_view, T> kStates[] = {{"background", T::Background},
                                                          {"foreground", T::Foreground},
                                                          {"focus-lost", T::FocusLost},
                                                          {"focus-gained", T::FocusGained}};
    // A match returns at once, so the error below is reached only by an unknown state.
    for (const auto& [name, type] : kStates)
        if (name == c.w[1]) return c.step({type, {}});
    bad("the app states are background, foreground, focus-lost and focus-gained");
}

void setInt(const Call& c) {
    const long v = integer(c.w[2], "N");
    // Where long has 64 bits, 3000000000 parses well but would change its value in the cast, so
    // the range is tested first.
    if (v < INT32_MIN || v > INT32_MAX) bad("N must fit in 32 bits");
    expectStored(c.rt().settings().setInt(c.w[1], static_cast<int32_t>(v)));
}

void setFloat(const Call& c) {
    const float x = static_cast<float>(number(c.w[2], "X"));
    // Tested again after the narrowing: 1e39 is finite as a double but not as a float.
    if (!std::isfinite(x)) bad("X must fit in a float, not " + quoted(c.w[2]));
    expectStored(c.rt().settings().setFloat(c.w[1], x));
}

void setString(const Call& c) {
    // The table asks for the key alone, so "set-string KEY" with no text stores an empty string.
    expectStored(c.rt().settings().setString(c.w[1], rest(c.line, 2)));
}

void deleteAll(const Call& c) {
    c.rt().settings().deleteAll();
    // Success is judged by whether the store still has unsaved writes, not by a result of the
    // deletion itself.
    expectStored(!c.rt().settings().hasUnsavedWrites());
}

void dump(const Call& c) {
    // Built before the file is opened, so the sound log is used up even when the file cannot be
    // written.
    const std::string json = dumpJson(c.rt());
    if (c.w.size() == 2) {
        // Binary mode keeps the line ends as they were built on every platform.
        std::ofstream f{std::string(c.w[1]), std::ios::binary};
        if (!f) bad("cannot write " + quoted(c.w[1]));
        f << json;
    } else {
        c.out() << json << std::flush;
    }
}

void screenshot(const Call& c) {
    Phone* phone = c.rt().service<Phone>();
    if (!phone || !phone->saveScreenshot(std::string(c.w[1])))
        bad("no screenshot: this backend draws no picture (run the script in a window)");
}

void advanceClock(const Call& c) {
    const double seconds = number(c.w[1], "SECONDS");
    if (std::fabs(seconds) > 1e11) bad("SECONDS must lie within 1e11 of 0 (3,000 years)");
    // The clock is asked for after the checks, so a refused argument does not install a shifted
    // clock.
    c.clock().advanceSeconds(seconds);
}

void rating(const Call& c) {
    constexpr std::pair<std::string_view, RatingAnswer> kAnswers[] = {
        {"refuse", RatingAnswer::Refuse},
        {"postpone", RatingAnswer::Postpone},
        {"feedback", RatingAnswer::Feedback},
        {"rate", RatingAnswer::Rate},
        {"cancel", RatingAnswer::Postpone}};
    const auto* found = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                     [&](const auto& a) { return a.first == c.w[1]; });
    if (found == std::end(kAnswers))
        bad("the answers are refuse, postpone, feedback, rate and cancel");
    // Only a RatingRecorder can be given an answer. The cast yields null for another rating
    // service, or for none, and both end in the same message as a recorder with no open request.
    auto* recorder = dynamic_cast<RatingRecorder*>(c.rt().service<RatingService>());
    if (!recorder || !recorder->answer(found->second)) bad("no rating request is open");
}

// As a maximum it switches off the upper check in execute(), for commands whose last value may
// hold blanks.
constexpr size_t kRestOfLine = SIZE_MAX;

// The language, one row a command: its names, what follows them, how many words may follow,
// what it does, and who runs it. Usage lines, argument-count errors and the help come from here.
const ScriptCommand kCommands[] = {
    {"scene", "NAME", 1, 1, "load a scene (runs the frame that applies the load)", scene},
    {"wait", "SECONDS", 1, 1, "run frames for that much simulated time (at most 86400)", wait},
    {"frames", "N", 1, 1, "run N frames (at most 10,000,000)", frames},
    {"press|move|release|tap", "X Y", 2, 2,
     "the pointer at a world point of the main camera, one frame each (tap: press, release)",
     pointer},
    {"click", "PATH", 1, 1,
     "press and release on the centre of a UI object ('/'-separated names from the scene "
     "root; a lone name is the first object of that name)",
     click},
    {"key", "back|backspace|up|down|left|right|space|enter|tab (shift+KEY)", 1, 1,
     "the back key, backspace in the focused text field, or a key of play; one frame", key},
    {"type", "TEXT", 1, kRestOfLine, "types the rest of the line into the focused text field",
     type},
    {"app", "background|foreground|focus-lost|focus-gained", 1, 1,
     "the app goes to the background or comes back, or its window loses or regains the focus", app},
    {"set-int", "KEY N", 2, 2, "stores a whole number in the settings store", setInt},
    {"set-float", "KEY X", 2, 2, "stores a number in the settings store", setFloat},
    {"set-string", "KEY TEXT", 1, kRestOfLine, "stores the rest of the line in the settings store",
     setString},
    {"delete-all", "", 0, 0, "empties the settings store", deleteAll},
    {"dump", "[FILE]", 0, 1, "the state as JSON, to FILE or to standard output", dump},
    {"screenshot", "FILE", 1, 1, "a PNG of the last drawn frame (in a window only)", screenshot},
    {"advance-clock", "SECONDS", 1, 1,
     "moves the real (UTC) clock on, or back when negative, without running frames", advanceClock},
    {"rating", "refuse|postpone|feedback|rate|cancel", 1, 1,
     "answers the open rating request of a headless run, heard on the next frame", rating},
};

// Compares whole alternatives, so "press" matches "press|move" but "pre" does not. At the last
// alternative find() gives npos, substr then takes all that is left, and the loop ends.
bool named(const ScriptCommand& c, std::string_view name) {
    std::string_view names = c.names;
    while (!names.empty()) {
        const size_t bar = names.find('|');
        if (names.substr(0, bar) == name) return true;
        names = bar == std::string_view::npos ? std::string_view{} : names.substr(bar + 1);
    }
    return false;
}

}  // namespace

std::span<const ScriptCommand> scriptCommands() {
    return kCommands;
}

std::string ScriptCommand::usage() const {
    // A command without arguments gets no trailing blank.
    return arguments.empty() ? std::string(names)
                             : std::string(names) + " " + std::string(arguments);
}

void ScriptRunner::execute(std::string_view line) {
    Call call{*this, words(line), line};
    // Needs at least one word: a blank line would read past the end of an empty vector, which is
    // why run() skips such lines before calling.
    const std::string_view name = call.w[0];
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const ScriptCommand& c) { return named(c, name); });
    if (command == std::end(kCommands)) bad("unknown command " + quoted(name));
    // Handlers index their words without checking, so this test has to come before the call.
    // "set-int a" has one argument where two are needed and reports "usage: set-int KEY N".
    const size_t given = call.w.size() - 1;
    if (given < command->minArguments ||
        (command->maxArguments != kRestOfLine && given > command->maxArguments))
        bad("usage: " + command->usage());
    command->run(call);
}

ShiftedClock& ScriptRunner::shiftedClock() {
    // Wraps the runtime's clock once; later advance-clock commands move that same wrapper instead
    // of stacking another on it.
    if (!clock_) {
        clock_ = std::make_unique<ShiftedClock>(rt_.clock());
        rt_.setClock(*clock_);
    }
    return *clock_;
}

ScriptRunner::~ScriptRunner() {
    // Runs before clock_ is destroyed, so the runtime is not left with a clock that is gone. The
    // runtime must therefore outlive the runner.
    if (clock_) rt_.setClock(clock_->base());
}

ScriptRunner::Result ScriptRunner::run(std::istream& script, std::string_view sourceName) {
    std::string line;
    int number = 0;
    size_t read = 0;
    // Captures by reference, so it gives the line number at the moment of the call.
    const auto where = [&] {
        return std::string(sourceName) + ":" + std::to_string(number) + ": ";
    };
    for (;;) {
        const LineRead got = readLine(script, line, kMaxLineBytes);
        if (got == LineRead::End) break;
        // Counted before anything is skipped, so blank and comment lines count too and the number
        // matches the one an editor shows.
        ++number;
        if (got == LineRead::TooLong) {
            return {2, where() + "the line is longer than " + std::to_string(kMaxLineBytes) +
                           " bytes, the longest a script line may be"};
        }
        // The extra 1 stands for the line end, so a script of nothing but empty lines reaches the
        // limit as well.
        read += line.size() + 1;
        if (read > kMaxScriptBytes) {
            return {2, where() + "the script is longer than " +
                           std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                           " MiB, the most a script may hold"};
        }
        // Cuts at the first '#' wherever it stands, also inside a value: "set-string k a#b" stores
        // "a".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // words() does not split at a carriage return, so in a file with CRLF line ends it would
        // stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (words(line).empty()) continue;
        try {
            execute(line);
        } catch (const std::invalid_argument& e) {
            // The run stops here, but what earlier lines did to the scene, settings and clock
            // stays done.
            return {2, where() + e.what()};
        }
        // A game that asks to quit ends the script early with exit code 0; the lines after it are
        // not read.
        if (rt_.quitRequested()) break;
    }
    if (script.bad()) return {2, std::string(sourceName) + ": the script could not be read"};
    return {};
}

}  // namespace rt
