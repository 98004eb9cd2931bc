/*
 * Drives a running game from a text script and reports its state as JSON. ScriptRunner::run reads
 * one line of bounded length at a time, cuts off comments and hands the rest to execute, which
 * checks the arguments, then injects input, changes settings or writes a dump, and ticks the
 * runtime by a fixed frame step where time has to pass. A mistake in the script travels as
 * std::invalid_argument from bad to run, which stops there and returns code 2 with the script's
 * name and the line number.
 */
#include "platform/automation.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/rating_recorder.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace rt {

namespace {

// Script errors go through here because run catches this exception type alone and puts the
// script's name and line in front of the text.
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

enum class LineRead { Line, End, TooLong };

// The next line without its line end, read at most `limit` bytes far.
LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // Reads the buffer directly, one byte at a time, so an overlong line is noticed at the limit,
    // before the rest of it is stored. The stream's own end flag is not set this way, hence the
    // setstate below.
    std::streambuf* source = in.rdbuf();
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line end still counts as a line; the next call then finds
            // nothing and reports End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested after the line end, so a line of exactly limit bytes passes and only one more
        // byte fails.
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
        const auto c = static_cast<unsigned char>(text[taken]);
        char piece[8] = {static_cast<char>(c), '\0'};
        if (c == '"' || c == '\\') {
            piece[0] = '\\';
            piece[1] = static_cast<char>(c);
            piece[2] = '\0';
        } else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(piece, sizeof piece, "\\x%02X", c);
        }
        // An escape is taken whole or not at all. Fifty plain letters show the first 40, followed
        // by (50 bytes, cut); the surrounding quotes are not counted.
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

// Splits at blanks and tabs, a run of them counting as one. The views point into the text behind
// line, which must outlive them; a blank line gives an empty list.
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
    if (!parseReal(s, v) || !std::isfinite(v))
        bad(std::string(what) + " must be a number, not " + quoted(s));
    return v;
}

// from_chars accepts a leading minus but no plus or blanks, and stops at the first foreign
// character, so the end test rejects "12x". A number too large for a long sets ec and gets the
// same message.
long integer(std::string_view s, const char* what) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size())
        bad(std::string(what) + " must be an integer, not " + quoted(s));
    return v;
}

// n counts the arguments without the command word, so "tap 1 2" has n = 2 and three words. This
// check must run before the arguments are indexed.
void expectArgs(const std::vector<std::string_view>& w, size_t n, const char* usage) {
    if (w.size() != n + 1) bad(std::string("usage: ") + usage);
}

// The rest of the line after the first `skip` words (a string value may hold blanks).
std::string_view rest(std::string_view line, size_t skip) {
    size_t i = 0;
    for (size_t k = 0; k < skip; ++k) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Blanks inside and after the text are kept. i is at most line.size(), so a line with nothing
    // left gives an empty view.
    return line.substr(i);
}

// Appends s as a quoted JSON string. Bytes from 0x80 up pass through unchanged, so UTF-8 text
// stays UTF-8; the cast to unsigned keeps them from counting as control characters where char is
// signed.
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
    // JSON has no infinity or NaN, so these are written as 0.
    if (!std::isfinite(v)) v = 0;
    if (std::fabs(v) < 5e-7) v = 0;  // no "-0" or 1e-8 noise from float round-off
    char buf[32];
    // Six significant digits: 12345.678 becomes 12345.7 and 1234567 becomes 1.23457e+06, which
    // JSON also accepts.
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
    // The prefix is cut off before the lookup, so "shift+up" finds the entry of "up", while
    // "shift+back" finds none and is refused.
    KeyPress k;
    constexpr std::string_view kShift = "shift+";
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

std::string pathOf(const Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Appends one object as JSON. Fields of components the object lacks are left out, and hidden,
// focused and keyFocus are written only when true, so a reader must take a missing field as absent
// or false.
void dumpObject(std::string& out, const Object& o, const Object* keyFocus) {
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
    // Components add their own named values here, each a number, a flag or a string. An object
    // whose components add none gets no info field.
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
    runtime.forEach([&](Object& o) {
        if (!first) out += ',';
        first = false;
        out += "\n";
        dumpObject(out, o, keyFocus);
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

// A negative budget means no limit. The whole request is checked before the first tick: with 40
// frames left, a request for 50 fails and runs none.
void ScriptRunner::frames(long n) {
    if (frameBudget_ >= 0) {
        if (n > frameBudget_) bad("the script runs more frames than its limit");
        frameBudget_ -= n;
    }
    for (long i = 0; i < n; ++i) rt_.tick(frame_);
}

// Runs one command. The line must hold at least one word, which run ensures, and w holds views
// into it. Commands that inject input run a frame after each event, so the event has had its tick
// before the next one.
void ScriptRunner::execute(std::string_view line) {
    const auto w = words(line);
    const std::string_view cmd = w[0];
    // Script coordinates are world units on the plane z = 0. at is the index of X in w, so
    // expectArgs must have confirmed that both words exist.
    auto worldToScreen = [&](size_t at) {
        const Camera* cam = rt_.mainCamera();
        if (!cam) bad("the scene has no camera to place the pointer with");
        const Vec3 p{static_cast<float>(number(w[at], "X")),
                     static_cast<float>(number(w[at + 1], "Y")), 0};
        return cam->worldToScreen(p);
    };
    if (cmd == "scene") {
        expectArgs(w, 1, "scene NAME");
        if (!rt_.hasScene(w[1])) bad("no scene named " + quoted(w[1]));
        rt_.loadScene(w[1]);
        frames(1);
    } else if (cmd == "wait") {
        expectArgs(w, 1, "wait SECONDS");
        const double s = number(w[1], "SECONDS");
        if (s < 0) bad("SECONDS must not be negative");
        if (s > kMaxWaitSeconds) bad("SECONDS must be at most 86400 (a day)");
        // Rounded to the nearest whole frame: with a frame of 1/60 s, 0.5 s is 30 frames and 0.005
        // s is none.
        frames(std::lround(s / frame_));
    } else if (cmd == "frames") {
        expectArgs(w, 1, "frames N");
        const long n = integer(w[1], "N");
        if (n < 0) bad("N must not be negative");
        if (n > kMaxFrames) bad("N must be at most 10000000");
        frames(n);
    } else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "tap") {
        expectArgs(w, 2, "press|move|release|tap X Y");
        // Computed once, so a tap is released at the point where it was pressed even when the
        // camera moves in the frame between.
        const Vec2 s = worldToScreen(1);
        if (cmd == "press" || cmd == "tap") {
            backend_.inject({InputEvent::Type::PointerDown, s});
            frames(1);
        }
        if (cmd == "move") {
            backend_.inject({InputEvent::Type::PointerMove, s});
            frames(1);
        }
        if (cmd == "release" || cmd == "tap") {
            backend_.inject({InputEvent::Type::PointerUp, s});
            frames(1);
        }
    } else if (cmd == "click") {
        expectArgs(w, 1, "click PATH");
        Object* o = rt_.findPath(w[1]);
        if (!o) bad("no object at " + quoted(w[1]));
        if (!o->uiRect()) bad(quoted(w[1]) + " is not a UI object");
        if (!o->activeInHierarchy()) bad(quoted(w[1]) + " is not active");
        // The rectangle is measured from the screen's centre and the pointer from its corner, so
        // half the screen is added: x = -80 and w = 160 on a screen 640 wide give -80 + 80 + 320 =
        // 320.
        const UiRect::Rect r = o->uiRect()->worldRect();
        const ScreenInfo sc = rt_.screen();
        const Vec2 centre{r.x + r.w / 2 + sc.width / 2, r.y + r.h / 2 + sc.height / 2};
        backend_.inject({InputEvent::Type::PointerDown, centre});
        frames(1);
        backend_.inject({InputEvent::Type::PointerUp, centre});
        frames(1);
    } else if (cmd == "key") {
        expectArgs(w, 1, "key back|backspace|up|down|left|right|space|enter|tab (shift+KEY)");
        if (w[1] == "back" || w[1] == "backspace") {
            // Only backspace needs a field to erase in; back goes through without one.
            if (w[1] == "backspace" && !rt_.focusedField()) bad("no text field has the focus");
            backend_.inject(
                {w[1] == "back" ? InputEvent::Type::Back : InputEvent::Type::Erase, {}});
        } else {
            InputEvent e{InputEvent::Type::Key, {}};
            e.key = playKey(w[1]);
            backend_.inject(e);
        }
        frames(1);
    } else if (cmd == "type") {
        if (w.size() < 2) bad("usage: type TEXT");
        if (!rt_.focusedField()) bad("no text field has the focus (click one first)");
        backend_.inject({InputEvent::Type::Text, {}, std::string(rest(line, 1))});
        frames(1);
    } else if (cmd == "app") {
        expectArgs(w, 1, "app background|foreground|focus-lost|focus-gained");
        using T = InputEvent::Type;
        // Quit stands for an unknown word here; it is refused below and not injected.
        const T type = w[1] == "background"     ? T::Background
                       : w[1] == "foreground"   ? T::Foreground
                       : w[1] == "focus-lost"   ? T::FocusLost
                       : w[1] == "focus-gained" ? T::FocusGained
                                                : T::Quit;
        if (type == T::Quit)
            bad("the app states are background, foreground, focus-lost and focus-gained");
        backend_.inject({type, {}});
        frames(1);
    } else if (cmd == "set-int") {
        expectArgs(w, 2, "set-int KEY N");
        const long v = integer(w[2], "N");
        // A long may be 64 bits wide, so the range is tested before the cast can change the value.
        if (v < INT32_MIN || v > INT32_MAX) bad("N must fit in 32 bits");
        expectStored(rt_.settings().setInt(w[1], static_cast<int32_t>(v)));
    } else if (cmd == "set-float") {
        expectArgs(w, 2, "set-float KEY X");
        const float x = static_cast<float>(number(w[2], "X"));
        // A finite double can exceed a float: 1e39 lies beyond the largest float, about 3.4e38.
        if (!std::isfinite(x)) bad("X must fit in a float, not " + quoted(w[2]));
        expectStored(rt_.settings().setFloat(w[1], x));
    } else if (cmd == "set-string") {
        if (w.size() < 2) bad("usage: set-string KEY TEXT");
        expectStored(rt_.settings().setString(w[1], rest(line, 2)));
    } else if (cmd == "delete-all") {
        expectArgs(w, 0, "delete-all");
        rt_.settings().deleteAll();
        // The outcome of the deletion is judged by whether the store still holds unsaved writes.
        expectStored(!rt_.settings().hasUnsavedWrites());
    } else if (cmd == "dump") {
        if (w.size() > 2) bad("usage: dump [FILE]");
        const std::string json = dumpJson(rt_);
        if (w.size() == 2) {
            std::ofstream f{std::string(w[1]), std::ios::binary};
            if (!f) bad("cannot write " + quoted(w[1]));
            f << json;
        } else {
            out_ << json << std::flush;
        }
    } else if (cmd == "screenshot") {
        expectArgs(w, 1, "screenshot FILE");
        if (!backend_.saveScreenshot(std::string(w[1])))
            bad("no screenshot: this backend draws no picture (run the script in a window)");
    } else if (cmd == "advance-clock") {
        expectArgs(w, 1, "advance-clock SECONDS");
        const double seconds = number(w[1], "SECONDS");
        if (std::fabs(seconds) > 1e11) bad("SECONDS must lie within 1e11 of 0 (3,000 years)");
        // The shifted clock is put over the runtime's own on first use only. Later commands move
        // the same one, so shifts add up: 60 and then -20 leave 40 seconds.
        if (!clock_) {
            clock_ = std::make_unique<ShiftedClock>(rt_.clock());
            rt_.setClock(*clock_);
        }
        clock_->advanceSeconds(seconds);
    } else if (cmd == "rating") {
        expectArgs(w, 1, "rating refuse|postpone|feedback|rate|cancel");
        const std::string_view a = w[1];
        // postpone and cancel keep this starting value, so both give the same answer.
        RatingAnswer answer = RatingAnswer::Postpone;
        if (a == "refuse")
            answer = RatingAnswer::Refuse;
        else if (a == "feedback")
            answer = RatingAnswer::Feedback;
        else if (a == "rate")
            answer = RatingAnswer::Rate;
        else if (a != "postpone" && a != "cancel")
            bad("the answers are refuse, postpone, feedback, rate and cancel");
        // The cast gives null when the service is absent or of another kind, and both cases are
        // reported as no open request.
        auto* recorder = dynamic_cast<RatingRecorder*>(findRatingService(rt_));
        if (!recorder || !recorder->answer(answer)) bad("no rating request is open");
    } else {
        bad("unknown command " + quoted(cmd));
    }
}

// The runtime refers to clock_, which dies with this object, so the clock beneath it is put back
// first.
ScriptRunner::~ScriptRunner() {
    if (clock_) rt_.setClock(clock_->base());
}

// Runs the script line by line up to its end, the first error or a quit request. An error gives
// code 2 and a message, and what earlier lines did stays done. A quit request counts as success,
// with the rest of the script left unread.
ScriptRunner::Result ScriptRunner::run(std::istream& script, std::string_view sourceName) {
    std::string line;
    int number = 0;
    size_t read = 0;
    const auto where = [&] {
        return std::string(sourceName) + ":" + std::to_string(number) + ": ";
    };
    for (;;) {
        const LineRead got = readLine(script, line, kMaxLineBytes);
        if (got == LineRead::End) break;
        ++number;
        if (got == LineRead::TooLong) {
            return {2, where() + "the line is longer than " + std::to_string(kMaxLineBytes) +
                           " bytes, the longest a script line may be"};
        }
        // The 1 stands for the line end. The count is taken before comments are cut, so they use
        // up the limit as well.
        read += line.size() + 1;
        if (read > kMaxScriptBytes) {
            return {2, where() + "the script is longer than " +
                           std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                           " MiB, the most a script may hold"};
        }
        // A # starts a comment anywhere, even inside the text of type or set-string, so such text
        // cannot hold one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // Lets scripts with CRLF line ends run, since the carriage return would otherwise become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (words(line).empty()) continue;
        try {
            execute(line);
        } catch (const std::invalid_argument& e) {
            return {2, where() + e.what()};
        }
        if (rt_.quitRequested()) break;
    }
    if (script.bad()) return {2, std::string(sourceName) + ": the script could not be read"};
    return {};
}

}  // namespace rt
