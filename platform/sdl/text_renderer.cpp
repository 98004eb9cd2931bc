/*
 * Turns label texts into SDL textures, picking for each character the first of three fonts that
 * has it. A texture request looks in a cache and on a miss lays the text out in runs, draws these
 * into one surface and uploads it; fitting and measuring follow the same run rules without
 * drawing. The fonts open on first use and are shared, and so is their current size and weight:
 * whatever measures or lays out text must set these first, since an earlier call may have left
 * others. Glyph surfaces, fitted texts and textures are each kept between calls.
 */
#include "platform/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/picture_cache.h"

namespace rt {

namespace {

constexpr size_t kTextBudget = 512u << 10;  // texts no label shows (a clock's past times)

// The lead byte tells the length and each further byte carries six bits: U+3042 becomes E3 81 82.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Runs sit side by side and a glyph may reach into its neighbour's margin: each pixel keeps the
// stronger coverage of the two, where blending would darken the white and copying would erase.
void addCoverage(SDL_Surface& out, SDL_Surface& run, int x, int y) {
    // The loop below reads 32-bit ARGB words, so a run in another format goes through SDL's blit,
    // which converts it. With blending off, the run's pixels replace what was there, alpha
    // included.
    if (run.format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_SetSurfaceBlendMode(&run, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, y, run.w, run.h};
        SDL_BlitSurface(&run, nullptr, &out, &dst);
        return;
    }
    // Starting at -y, and at -x below, skips the rows and columns that fall outside `out`: at x =
    // -2 the first column read is 2.
    for (int ry = std::max(0, -y); ry < run.h && y + ry < out.h; ++ry) {
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run.pixels) + ry * run.pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels) + (y + ry) * out.pitch);
        for (int rx = std::max(0, -x); rx < run.w && x + rx < out.w; ++rx)
            if ((src[rx] >> 24) > (dst[x + rx] >> 24)) dst[x + rx] = src[rx];
    }
}

constexpr uint32_t kWhite = 0xffffffffu;

}  // namespace

std::vector<std::filesystem::path> systemFontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    // An empty variable counts as unset. The `.local/share` folder is the fallback for
    // XDG_DATA_HOME alone; `.fonts` is added in either case.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folders.push_back(std::filesystem::path(data) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    if (const char* home = std::getenv("HOME"); home && *home)
        folders.push_back(std::filesystem::path(home) / ".fonts");
    return folders;
}

FontFiles findFonts(const FontNames& names, const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& systemFolders) {
    namespace fs = std::filesystem;
    auto inFolder = [&](const std::vector<std::string>& wanted) -> fs::path {
        // With an error code, a missing or unreadable folder counts as "not found" instead of
        // throwing.
        std::error_code ec;
        for (const std::string& name : wanted)
            if (!name.empty() && fs::is_regular_file(folder / name, ec)) return folder / name;
        return {};
    };
    auto inSystem = [&](const std::vector<std::string>& wanted) -> fs::path {
        // Names are in order of preference, and the name outranks the folder: the first name is
        // sought under all the roots before the second is tried.
        for (const std::string& name : wanted) {
            if (name.empty()) continue;
            for (const fs::path& root : systemFolders) {
                std::error_code ec;
                // Sorted, so the same machine always gives the same font.
                std::vector<fs::path> found;
                for (fs::recursive_directory_iterator
                         it(root, fs::directory_options::skip_permission_denied, ec),
                     end;
                     !ec && it != end; it.increment(ec))
                    if (it->path().filename() == name && it->is_regular_file(ec))
                        found.push_back(it->path());
                if (!found.empty()) return *std::min_element(found.begin(), found.end());
            }
        }
        return {};
    };
    // Each font is settled by itself, so one may come from the folder and another from the system.
    // One found nowhere stays an empty path, which openFonts() turns into a null font.
    FontFiles f{inFolder(names.latin), inFolder(names.japanese), inFolder(names.symbols)};
    if (f.latin.empty()) f.latin = inSystem(names.latin);
    if (f.japanese.empty()) f.japanese = inSystem(names.japanese);
    if (f.symbols.empty()) f.symbols = inSystem(names.symbols);
    return f;
}

// Bad input does not fail: a malformed sequence becomes U+FFFD and decoding goes on behind it.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // How many continuation bytes the lead byte announces; 4 marks a byte that cannot begin a
        // character.
        const size_t more = c < 0x80             ? 0
                            : (c & 0xE0) == 0xC0 ? 1
                            : (c & 0xF0) == 0xE0 ? 2
                            : (c & 0xF8) == 0xF0 ? 3
                                                 : 4;
        if (more == 4) {  // a stray continuation byte or an invalid lead byte
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
        size_t j = 1;
        for (; j <= more && i + j < s.size(); ++j) {
            const unsigned char d = static_cast<unsigned char>(s[i + j]);
            if ((d & 0xC0) != 0x80) break;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (j <= more) {  // cut short
            out += U'\uFFFD';
            // Skips the lead and the continuation bytes that were good, so the byte that broke the
            // sequence is read again as a new start: E3 81 41 gives U+FFFD and then 'A'.
            i += j;
            continue;
        }
        // The least value each length may encode. C0 80 decodes to 0, below 0x80, and is refused
        // as overlong; surrogates and values past 0x10FFFF are refused too.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        out += cp;
        i += more + 1;
    }
    return out;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const FontFiles& fonts)
    : renderer_(renderer), files_(fonts), textures_(kTextBudget) {}

// The fonts open when the first text needs them, not with the window: a start whose first frame
// shows no text (the splash) does not wait for them.
void TextRenderer::openFonts() const {
    if (opened_) return;
    // Set before the work, so a failed start is not tried again for every text; the fonts then
    // stay null and hasFonts() says no.
    opened_ = true;
    if (TTF_Init() != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "fonts cannot be used: %s", TTF_GetError());
        return;
    }
    // Lets the destructor pair TTF_Quit with a TTF_Init that succeeded.
    ttfStarted_ = true;
    auto open = [](const std::filesystem::path& p, const char* what) -> TTF_Font* {
        if (p.empty()) {
            if (*what) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no %s font found", what);
            return nullptr;
        }
        TTF_Font* f = TTF_OpenFont(p.string().c_str(), 16);
        if (!f)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s font %s: %s", what, p.string().c_str(),
                        TTF_GetError());
        return f;
    };
    latin_ = open(files_.latin, "Latin");
    japanese_ = open(files_.japanese, "Japanese");
    // The symbol font is optional: without a path it gets an empty name, for which `open` logs
    // nothing.
    symbols_ = open(files_.symbols, files_.symbols.empty() ? "" : "symbol");
    // The fonts were just opened at 16, but a size of 0 gets setSize() past its early return, so
    // that it also works out the digit cell.
    size_ = 0;
    setSize(16, false);
}

bool TextRenderer::hasFonts() const {
    // Asking opens the fonts, which is why measure(), render(), get() and changedColumns() ask
    // before they touch a font.
    openFonts();
    return latin_ || japanese_ || symbols_;
}

TextRenderer::~TextRenderer() {
    clear();
    textures_.clear();
    // The fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    if (latin_) TTF_CloseFont(latin_);
    if (japanese_) TTF_CloseFont(japanese_);
    if (symbols_) TTF_CloseFont(symbols_);
    if (ttfStarted_) TTF_Quit();
}

void TextRenderer::clear() {
    textures_.clear();
    // The map owns these surfaces, so a Glyph pointer or a Run taken from it must not be used
    // after this. Fitted texts stay, as they hold strings and sizes but no surfaces.
    for (auto& [key, g] : glyphs_) SDL_FreeSurface(g.surface);
    glyphs_.clear();
}

// Gives the glyph at the size and weight now set, drawing it on first use. The surface stays the
// map's; a caller must not free it. A failure returns null and is not stored, so the next call
// tries again.
const TextRenderer::Glyph* TextRenderer::glyph(Face face, char32_t cp, uint32_t tint) {
    // The code point fills the low 32 bits, the face starts at bit 32, the weight is bit 39 and
    // the size starts at bit 40. The fields stay apart as long as a face's value is below 128.
    const GlyphKey key{(static_cast<uint64_t>(size_) << 40) ^ (static_cast<uint64_t>(bold_) << 39) ^
                           (static_cast<uint64_t>(face) << 32) ^ cp,
                       tint};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Glyph g;
    if (tint != kWhite) {
        // The white glyph in the tint, as the whole text would have been tinted.
        const Glyph* white = glyph(face, cp, kWhite);
        if (!white) return nullptr;
        g = *white;
        // A new surface, as the white one stays in the map and must keep its colour for other
        // tints.
        g.surface = SDL_ConvertSurfaceFormat(white->surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!g.surface) return nullptr;
        tintPixels(g.surface, tint);
    } else {
        std::string one;
        appendUtf8(one, cp);
        TTF_Font* f = font(face);
        g.surface = TTF_RenderUTF8_Blended(f, one.c_str(), {255, 255, 255, 255});
        ++glyphsRasterised_;
        if (!g.surface) return nullptr;
        TTF_SizeUTF8(f, one.c_str(), &g.advance, nullptr);
        // The digit's advance by the same measure setSize() uses for the cell, so that layOut()
        // centres it with matching numbers.
        if (cp < 0x80) TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &g.figure);
    }
    return &glyphs_.emplace(key, g).first->second;
}

TextRenderer::Face TextRenderer::faceFor(char32_t cp) const {
    // The order decides for characters that several fonts have: Latin comes before Japanese, and
    // Japanese before symbols.
    openFonts();
    if (latin_ && TTF_GlyphIsProvided32(latin_, cp)) return Face::Latin;
    if (japanese_ && TTF_GlyphIsProvided32(japanese_, cp)) return Face::Japanese;
    if (symbols_ && TTF_GlyphIsProvided32(symbols_, cp)) return Face::Symbols;
    return Face::Missing;
}

TTF_Font* TextRenderer::font(Face f) const {
    // faceFor() names a face only when its font is open. The fallback for Missing can still be
    // null when no font opened at all.
    switch (f) {
        case Face::Latin:
            return latin_;
        case Face::Japanese:
            return japanese_;
        case Face::Symbols:
            return symbols_;
        case Face::Missing:
            break;
    }
    return latin_ ? latin_ : japanese_ ? japanese_ : symbols_;  // draws its "missing" box
}

void TextRenderer::setSize(int pixelSize, bool bold) const {
    // Called before nearly every measurement, often with the values already set; the digit cell
    // then still holds.
    if (pixelSize == size_ && bold == bold_) return;
    for (TTF_Font* f : {latin_, japanese_, symbols_}) {
        if (!f) continue;
        if (pixelSize != size_) TTF_SetFontSize(f, pixelSize);
        if (bold != bold_) TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    size_ = pixelSize;
    bold_ = bold;
    // The cell is as wide as the widest digit: if "1" advances 5 and the others up to 9, each
    // digit takes 9 and a running clock does not shift. It stays 0 without a Latin font.
    figureWidth_ = 0;
    for (char32_t d = U'0'; latin_ && d <= U'9'; ++d) {
        int advance = 0;
        if (TTF_GlyphMetrics32(latin_, d, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            figureWidth_ = std::max(figureWidth_, advance);
    }
}

// As render() sets lines: one shared baseline and line height for all the fonts.
TextRenderer::Metrics TextRenderer::metrics() const {
    Metrics m;
    for (TTF_Font* f : {latin_, japanese_, symbols_}) {
        if (!f) continue;
        m.ascent = std::max(m.ascent, TTF_FontAscent(f));
        m.lineSkip = std::max(m.lineSkip, TTF_FontLineSkip(f));
    }
    // A second pass, since it needs the final ascent. Latin with ascent 15 and height 19 beside
    // Japanese with 18 and 23: the shared ascent is 18, Latin reaches down to 18 - 15 + 19 = 22,
    // Japanese to 23, so the height is 23.
    for (TTF_Font* f : {latin_, japanese_, symbols_})
        if (f) m.height = std::max(m.height, m.ascent - TTF_FontAscent(f) + TTF_FontHeight(f));
    return m;
}

// The advance of one line, in the runs render() sets it in (a Latin digit in its cell).
int TextRenderer::lineWidth(const std::u32string& line) const {
    int width = 0;
    std::string run;
    Face runFace = Face::Latin;
    // Measures the collected run as one string, as it will be drawn; adding up single characters
    // could miss kerning.
    auto flush = [&] {
        if (run.empty()) return;
        int advance = 0;
        if (TTF_Font* f = font(runFace)) TTF_SizeUTF8(f, run.c_str(), &advance, nullptr);
        width += std::max(advance, 0);
        run.clear();
    };
    for (char32_t cp : line) {
        if (cp == U'\r') continue;
        const Face face = faceFor(cp);
        // A digit ends the run before it and adds a full cell: with a cell of 9 and a colon of 4,
        // "10:5" is 9 + 9 + 4 + 9 = 31 wide.
        if (face == Face::Latin && cp >= U'0' && cp <= U'9') {
            flush();
            width += figureWidth_;
            runFace = face;
            continue;
        }
        if (face != runFace) flush();
        runFace = face;
        appendUtf8(run, cp);
    }
    flush();
    return width;
}

TextRenderer::Size TextRenderer::measure(const std::string& text, int pixelSize, bool bold) {
    if (!hasFonts() || text.empty() || pixelSize <= 0) return {};
    // The same cap as in render(), so both work at the same size.
    setSize(std::min(pixelSize, 1024), bold);
    const Metrics m = metrics();
    int width = 1, lines = 0;
    const std::u32string all = decodeUtf8(text);
    // `<=` lets a trailing newline count as an empty last line: "a\n" has two lines.
    for (size_t start = 0; start <= all.size(); ++lines) {
        const size_t end = std::min(all.find(U'\n', start), all.size());
        width = std::max(width, lineWidth(all.substr(start, end - start)));
        start = end + 1;
    }
    // The last line takes its full height and the others one skip each: three lines with a skip of
    // 20 and a height of 23 make 63.
    return {width, std::max((lines - 1) * m.lineSkip + m.height, 1)};
}

namespace {

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}
bool isJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
// Characters a Japanese line does not start with: closing marks, small kana, the long vowel.
bool opensNoLine(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"、。，．・：；！？）」』】〉》ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ～…!?),.:;";
    return kMarks.find(c) != std::u32string_view::npos;
}
// Opening brackets and quotes, which have to stay with the text they open.
bool endsNoLine(char32_t c) {
    static constexpr std::u32string_view kMarks = U"（「『【〈《(";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Whether a line may break after line[i]: at a blank, after a Japanese comma or stop, or (when
// `anywhereJapanese`) between two Japanese characters where neither rule forbids it.
bool breaksAfter(const std::u32string& line, size_t i, bool anywhereJapanese) {
    if (i + 1 >= line.size()) return false;
    const char32_t c = line[i], next = line[i + 1];
    // In a row of blanks only the last one is a break, so the next piece does not begin with a
    // blank.
    if (isBlank(c)) return !isBlank(next);
    // Tested before the comma and stop rule, so a stop followed by a closing quote is not parted
    // from it.
    if (opensNoLine(next) || endsNoLine(c)) return false;
    if (c == U'、' || c == U'。' || c == U'！' || c == U'？') return true;
    return anywhereJapanese && isJapanese(c) && isJapanese(next);
}

// Blanks at either end of a piece are neither drawn nor counted, so one at a break cannot make the
// piece too wide.
std::u32string trimmed(std::u32string s) {
    while (!s.empty() && isBlank(s.back())) s.pop_back();
    size_t lead = 0;
    while (lead < s.size() && isBlank(s[lead])) ++lead;
    return s.substr(lead);
}

}  // namespace

// Each line broken greedily at its last break that keeps the piece within `boxWidth`.
std::string TextRenderer::broken(const std::u32string& text, int boxWidth,
                                 bool anywhereJapanese) const {
    // Widths are taken at the size now set, so the caller has to call setSize() first.
    std::u32string out;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string line = text.substr(start, end - start);
        size_t from = 0;
        do {
            size_t to = line.size();
            if (lineWidth(trimmed(line.substr(from))) > boxWidth) {
                // `best` is the last break whose piece fits, `first` the earliest break of all.
                // With room for five equal letters, "ab cd ef" breaks after "ab cd".
                size_t first = std::u32string::npos, best = std::u32string::npos;
                for (size_t i = from; i + 1 < line.size(); ++i) {
                    if (!breaksAfter(line, i, anywhereJapanese)) continue;
                    if (first == std::u32string::npos) first = i;
                    if (lineWidth(trimmed(line.substr(from, i + 1 - from))) > boxWidth) break;
                    best = i;
                }
                // If even the shortest piece is too wide, breaking there keeps the overflow small.
                // With no break at all, the rest of the line stays in one piece.
                const size_t at = best != std::u32string::npos ? best : first;
                if (at != std::u32string::npos) to = at + 1;
            }
            // A newline goes before each piece but the very first. The test on `start` covers a
            // text that begins with empty lines, where `out` is still empty on the second line.
            if (!out.empty() || from > 0 || start > 0) out += U'\n';
            out += trimmed(line.substr(from, to - from));
            // `to` lies past `from` unless the line is empty, so the loop moves on; an empty line
            // passes through once and keeps its newline.
            from = to;
            while (from < line.size() && isBlank(line[from])) ++from;
        } while (from < line.size());
        start = end + 1;
    }
    std::string utf8;
    for (char32_t c : out) appendUtf8(utf8, c);
    return utf8;
}

TextRenderer::Fitted TextRenderer::fit(const std::string& text, int pixelSize, bool bold,
                                       int boxWidth, int boxHeight) {
    // Latin digits stand in cells of one width, so every time of a running clock fits as its
    // shape ("00:00.00") does: one fitting per shape, not one per hundredth at every size tried.
    std::string shape = text;
    // Digits from another font have no common cell, so their widths may differ and the text is
    // fitted as it stands.
    if (faceFor(U'0') == Face::Latin)
        for (char& c : shape)
            if (c >= '0' && c <= '9') c = '0';
    if (shape != text) {
        const Fitted f = fitAsWritten(shape, pixelSize, bold, boxWidth, boxHeight);
        // A shape that came back with breaks holds zeros in place of the digits and cannot be
        // shown, so the real text is then fitted itself.
        if (f.text == shape) return {text, f.pixelSize};  // kept on its lines
    }
    return fitAsWritten(text, pixelSize, bold, boxWidth, boxHeight);
}

TextRenderer::Fitted TextRenderer::fitAsWritten(const std::string& text, int pixelSize, bool bold,
                                                int boxWidth, int boxHeight) {
    // Every label is fitted every frame: the key is set in a buffer kept for it.
    std::string& key = key_;
    key.clear();
    appendNumber(key, pixelSize);
    key += bold ? 'b' : 'r';
    appendNumber(key, boxWidth);
    key += 'x';
    appendNumber(key, boxHeight);
    key += ':';
    // The text comes last, behind the colon, so digits in it cannot be mistaken for the size or
    // the box.
    key += text;
    if (const auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    // Drops everything at once. Results are returned by value, so no caller is left holding an
    // entry.
    if (fitted_.size() > 4096) fitted_.clear();  // a clock's past times
    Fitted result{text, pixelSize};
    if (hasFonts() && !text.empty() && pixelSize > 0 && boxWidth > 0) {
        const std::u32string all = decodeUtf8(text);
        auto fits = [&](const std::string& t, int size) {
            const Size s = measure(t, size, bold);
            // The box height counts only for several lines; one line passes on its width alone.
            const bool oneLine = t.find('\n') == std::string::npos;
            return s.width <= boxWidth && (oneLine || s.height <= boxHeight);
        };
        const int smallest = std::max(1, static_cast<int>(std::lround(pixelSize * kSmallestFit)));
        const int gentle = std::max(1, static_cast<int>(std::lround(pixelSize * kGentleFit)));
        // Steps of about 4%, but at least 1 so that the loops end: 50 goes to 48, 20 to 19.
        auto smaller = [](int size) { return size - std::max(1, size / 25); };
        bool found = false;
        // A little smaller keeps the lines as written; past that, break them where they read.
        for (int size = pixelSize; !found && size >= gentle; size = smaller(size))
            if (fits(text, size)) {
                result = {text, size};
                found = true;
            }
        // Starts again from the full size, because broken lines may fit where the unbroken text
        // did not.
        for (int size = pixelSize; !found && size >= smallest; size = smaller(size)) {
            // Sizes from `gentle` up were already tried unbroken in the first loop.
            if (size < gentle && fits(text, size)) {
                result = {text, size};
                found = true;
                break;
            }
            // Breaks at blanks and after Japanese stops are preferred; breaks between any two
            // Japanese characters come second, at the same size.
            for (const bool anywhere : {false, true}) {
                // broken() measures at the current size, and the first loop left a smaller one
                // behind.
                setSize(size, bold);
                std::string lines = broken(all, boxWidth, anywhere);
                // Lines equal to the text mean that nothing was broken, and that case has been
                // tested already.
                if (lines != text && fits(lines, size)) {
                    result = {std::move(lines), size};
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            // Nothing fitted: the smallest size with the freest breaks is taken, even if it still
            // overflows the box.
            setSize(smallest, bold);
            result = {broken(all, boxWidth, true), smallest};
        }
    }
    return fitted_.emplace(key, result).first->second;
}

// Places runs without drawing them together. Runs of one character borrow their surface from the
// glyph map, longer ones are drawn afresh and belong to the caller, who frees those not marked
// `kept`. With `glyphsOnly` longer runs are left out and `whole` turns false, so nothing needs
// freeing.
TextRenderer::Layout TextRenderer::layOut(const std::string& text, uint32_t tint, bool glyphsOnly) {
    Layout out;
    // One shared baseline and line height for all the fonts keeps mixed lines level.
    int ascent = 0, height = 0;
    for (TTF_Font* f : {latin_, japanese_, symbols_}) {
        if (!f) continue;
        ascent = std::max(ascent, TTF_FontAscent(f));
        out.lineSkip = std::max(out.lineSkip, TTF_FontLineSkip(f));
    }
    for (TTF_Font* f : {latin_, japanese_, symbols_})
        if (f) height = std::max(height, ascent - TTF_FontAscent(f) + TTF_FontHeight(f));

    std::vector<Line>& lines = out.lines;
    lines.resize(1);
    size_t index = 0, runFrom = 0;  // code points of the text, and where the run began
    // A run of one font; a digit of the Latin font is a run of its own, centred in its cell.
    auto flush = [&](std::string& run, Face face, int cell = 0) {
        if (run.empty()) return;
        TTF_Font* f = font(face);
        const std::u32string points = decodeUtf8(run);
        const bool single = points.size() == 1;
        const Glyph* g = single ? glyph(face, points[0], tint) : nullptr;
        SDL_Surface* s = g ? g->surface : nullptr;
        if (!single && glyphsOnly) {
            out.whole = false;
        } else if (!single) {
            s = TTF_RenderUTF8_Blended(f, run.c_str(), {255, 255, 255, 255});
            if (s && tint != kWhite) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = argb;
                if (s) tintPixels(s, tint);
            }
        }
        // A run whose surface could not be made is dropped and takes no width.
        if (s) {
            int advance = 0;
            if (g)
                advance = cell > 0 ? g->figure : g->advance;
            else
                TTF_SizeUTF8(f, run.c_str(), &advance, nullptr);
            advance = std::max(advance, 0);
            Line& line = lines.back();
            // A digit of advance 5 in a cell of 9 starts 2 pixels in.
            const int x = line.width + (cell > advance ? (cell - advance) / 2 : 0);
            // Lowering each run by the difference in ascent puts all the fonts on one baseline.
            line.runs.push_back({s, x, ascent - TTF_FontAscent(f), s->w, single, runFrom});
            line.width += cell > 0 ? cell : advance;
            line.reach = std::max(line.reach, x + s->w);
        }
        run.clear();
    };
    std::string run;
    Face runFace = Face::Latin;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            flush(run, runFace);
            lines.emplace_back();
        } else if (cp != U'\r') {
            const Face face = faceFor(cp);
            const bool figure = face == Face::Latin && cp >= U'0' && cp <= U'9';
            // A digit closes the run before it and, once appended, is flushed at once in its own
            // cell.
            if (face != runFace || figure) flush(run, runFace);
            runFace = face;
            if (run.empty()) runFrom = index;
            appendUtf8(run, cp);
            if (figure) flush(run, face, figureWidth_);
        }
        // Newlines and carriage returns count as well, so `runFrom` is an index into the decoded
        // text, as changedColumns() uses it.
        ++index;
    }
    flush(run, runFace);

    out.width = 1;
    // `reach` covers a glyph whose surface extends past its advance, so its right edge is not cut
    // off.
    for (const Line& l : lines) out.width = std::max({out.width, l.width, l.reach});
    out.height = static_cast<int>(lines.size() - 1) * out.lineSkip + height;
    return out;
}

// To be called before layOut() and not between it and the use of its runs, since those point at
// the surfaces freed here.
void TextRenderer::trimGlyphs() {
    if (glyphs_.size() < kMostGlyphs) return;
    for (auto& [key, g] : glyphs_) SDL_FreeSurface(g.surface);  // many sizes or scripts seen
    glyphs_.clear();
}

// Gives the pixel columns, from first up to but not including last, in which two one-line texts
// differ. nullopt means that it cannot tell; {0, 0} means that no column changed.
std::optional<std::pair<int, int>> TextRenderer::changedColumns(const std::string& before,
                                                                const std::string& now,
                                                                int pixelSize, bool bold,
                                                                Label::Align align) {
    if (!hasFonts() || pixelSize <= 0) return std::nullopt;
    const std::u32string a = decodeUtf8(before), b = decodeUtf8(now);
    if (a.size() != b.size() || a.empty()) return std::nullopt;
    setSize(std::min(pixelSize, 1024), bold);
    // Only figures changed, each in a cell of one width: every other run stays where it was.
    auto figure = [this](char32_t cp) {
        return cp >= U'0' && cp <= U'9' && faceFor(cp) == Face::Latin;
    };
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] == U'\n' || (a[i] != b[i] && (!figure(a[i]) || !figure(b[i]))))
            return std::nullopt;
    if (figureWidth_ <= 0) return std::nullopt;
    trimGlyphs();
    const Layout was = layOut(before, kWhite, true), is = layOut(now, kWhite, true);
    // `whole` holds only if each run is a single character: "12:34.56" passes, "Time 12:34" does
    // not because of its first word.
    if (!was.whole || !is.whole || was.width != is.width || was.height != is.height)
        return std::nullopt;
    const Line &l0 = was.lines[0], &l1 = is.lines[0];
    if (l0.runs.size() != l1.runs.size() || l0.width != l1.width) return std::nullopt;
    // The same offset as in render(), so the columns match the drawn picture.
    const int x0 = align == Label::Align::Left    ? 0
                   : align == Label::Align::Right ? is.width - l1.width
                                                  : (is.width - l1.width) / 2;
    int first = is.width, last = 0;
    for (size_t k = 0; k < l1.runs.size(); ++k) {
        const Run &r0 = l0.runs[k], &r1 = l1.runs[k];
        if (r0.from != r1.from) return std::nullopt;
        if (a[r1.from] == b[r1.from]) continue;
        // Joins the extents of the old and the new digit, as a narrow one may replace a wide one.
        // With a cell of 9, a colon of 4 and digits 7 wide, "0:12" to "0:13" gives columns 23 to
        // 30.
        first = std::min({first, x0 + r0.x, x0 + r1.x});
        last = std::max({last, x0 + r0.x + r0.w, x0 + r1.x + r1.w});
    }
    if (first >= last) return std::pair{0, 0};
    return std::pair{std::max(first, 0), std::min(last, is.width)};
}

SDL_Surface* TextRenderer::render(const std::string& text, int pixelSize, bool bold,
                                  Label::Align align, uint32_t tint) {
    if (!hasFonts() || text.empty() || pixelSize <= 0) return nullptr;
    setSize(std::min(pixelSize, 1024), bold);
    trimGlyphs();
    const Layout layout = layOut(text, tint, false);
    const std::vector<Line>& lines = layout.lines;
    const int width = layout.width, total = layout.height, lineSkip = layout.lineSkip;
    // If this fails, the loop below still runs, because the runs that are not kept have to be
    // freed.
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(total, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    // A new surface comes cleared to transparent.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // Each line is aligned within the widest one, not within the label's box.
        const int x0 = align == Label::Align::Left    ? 0
                       : align == Label::Align::Right ? width - l.width
                                                      : (width - l.width) / 2;
        for (const Run& r : l.runs) {
            if (out) addCoverage(*out, *r.surface, x0 + r.x, static_cast<int>(i) * lineSkip + r.y);
            if (!r.kept) SDL_FreeSurface(r.surface);
        }
    }
    return out;
}

TextRenderer::Text TextRenderer::get(const std::string& text, int pixelSize, bool bold,
                                     Label::Align align, uint32_t tint) {
    if (!hasFonts() || text.empty() || pixelSize <= 0) return {};
    std::string& key = key_;
    key.clear();
    appendNumber(key, pixelSize);
    key += bold ? 'b' : 'r';
    appendNumber(key, static_cast<int>(align));
    // White, the usual case, adds nothing to the key; a tint stands behind '#', so the two cannot
    // collide.
    if (tint != kWhite) {
        key += '#';
        appendNumber(key, tint);
    }
    key += ':';
    key += text;
    if (const TextureCache::Entry* e = textures_.find(key))
        return {e->texture, e->width, e->height};
    SDL_Surface* s = render(text, pixelSize, bold, align, tint);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    // Read before the surface is freed. The texture has its own copy of the pixels and does not
    // need the surface afterwards.
    int w = s ? s->w : 0, h = s ? s->h : 0;
    if (s) SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // render() does not touch the shared buffer, so `key` still holds this text's key.
    const TextureCache::Entry* e = textures_.insert(key, t, w, h);
    return {e->texture, e->width, e->height};
}

}  // namespace rt
