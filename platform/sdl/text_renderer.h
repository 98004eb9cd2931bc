#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/texture_cache.h"
#include "platform/ui/ui.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace rt {

// The fonts a text is set in: a proportional Latin font, a Japanese font and a font for the
// symbols neither has. SDL_ttf has no fallback between fonts, so each code point goes to the
// first of them that has the glyph; neighbouring code points of one font are rendered as one run.
struct FontFiles {
    std::filesystem::path latin, japanese, symbols;
};
// The font files an app asks for, by file name, each list in order of preference.
struct FontNames {
    std::vector<std::string> latin, japanese, symbols;
};
// The folders where the system keeps its fonts (searched with their subfolders):
// /usr/share/fonts, /usr/local/share/fonts, the user's ~/.local/share/fonts and ~/.fonts.
std::vector<std::filesystem::path> systemFontFolders();
// Each font from `folder` (the app's own fonts) when it holds a file of a wanted name, else the
// first file of a wanted name found under `systemFolders`; empty when neither has one.
FontFiles findFonts(const FontNames& names, const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& systemFolders);

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Label pictures: white text (tinted when drawn), lines broken at "\n" and aligned within the
// widest line. The Latin font's digits stand in cells of one width, so a running clock or a
// counter keeps its place whatever the font's own figures are. Cached by text, pixel size,
// weight and alignment.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, const FontFiles& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Whether any font opened (the fonts open on the first call that needs them).
    bool hasFonts() const;
    // Whether the fonts have been opened yet.
    bool fontsOpened() const { return opened_; }

    enum class Face { Latin, Japanese, Symbols, Missing };
    // The font that draws `cp`; Missing when neither has a glyph for it.
    Face faceFor(char32_t cp) const;

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The label picture, nullptr texture for an empty text or when there are no fonts.
    // With a `tint` (0xAARRGGBB) other than white, the text in that colour and opacity.
    Text get(const std::string& text, int pixelSize, bool bold, Label::Align align,
             uint32_t tint = 0xffffffffu);
    // The same picture as a new ARGB8888 surface (the caller frees it); nullptr when empty.
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, Label::Align align,
                        uint32_t tint = 0xffffffffu);

    // The columns [first, last) of the picture of `now` whose pixels may differ from those of
    // `before`, both set at one size, weight and alignment: known when the two are one line
    // alike but for figures (a running clock), each figure standing in its cell; nothing else.
    std::optional<std::pair<int, int>> changedColumns(const std::string& before,
                                                      const std::string& now, int pixelSize,
                                                      bool bold, Label::Align align);

    // The size of the picture render() would make, in pixels.
    struct Size {
        int width = 0, height = 0;
    };
    Size measure(const std::string& text, int pixelSize, bool bold);

    // A text as it is set in a box of `boxWidth` × `boxHeight` pixels: at `pixelSize` when it
    // fits; else a little smaller (down to kGentleFit of the size) with its lines as written;
    // else broken into more lines where a line break reads naturally (at a blank, after a
    // Japanese comma or full stop, then between Japanese characters a line may start with) at
    // the largest size, down to kSmallestFit, where the lines fit the box. A text that fits at
    // no size is set broken at the smallest. A single line is never too high.
    struct Fitted {
        std::string text;
        int pixelSize = 0;
    };
    static constexpr float kGentleFit = 0.85f;
    static constexpr float kSmallestFit = 0.7f;
    Fitted fit(const std::string& text, int pixelSize, bool bold, int boxWidth, int boxHeight);

    void nextFrame() { textures_.nextFrame(); }
    size_t bytes() const { return textures_.bytes(); }
    void clear();
    // Glyphs rasterised by FreeType since the renderer was made (a clock's new times reuse
    // the digits it has already drawn, so this stops growing once each has been seen).
    long glyphsRasterised() const { return glyphsRasterised_; }

  private:
    TTF_Font* font(Face f) const;
    void openFonts() const;
    void setSize(int pixelSize, bool bold) const;
    struct Metrics {
        int ascent = 0, lineSkip = 0, height = 0;
    };
    Metrics metrics() const;  // of the size set
    int lineWidth(const std::u32string& line) const;
    std::string broken(const std::u32string& text, int boxWidth, bool anywhereJapanese) const;
    Fitted fitAsWritten(const std::string& text, int pixelSize, bool bold, int boxWidth,
                        int boxHeight);

    SDL_Renderer* renderer_;
    FontFiles files_;
    // Opened on first use (see openFonts), hence mutable: asking about a glyph may open them.
    mutable bool opened_ = false, ttfStarted_ = false;
    mutable TTF_Font* latin_ = nullptr;
    mutable TTF_Font* japanese_ = nullptr;
    mutable TTF_Font* symbols_ = nullptr;
    mutable int figureWidth_ = 0;  // the Latin font's widest digit at the current size and weight
    mutable int size_ = 0;
    mutable bool bold_ = false;
    // A run of one code point (a digit, a colon) as rasterised at a size and weight, in a tint,
    // with its advance: a number label whose value changes (the clock's hundredths) is put
    // together from these, with no glyph rasterised, shaped or tinted again.
    struct Glyph {
        SDL_Surface* surface = nullptr;
        int advance = 0;  // as the run's width
        int figure = 0;   // as the glyph's own advance (a figure in its cell)
    };
    const Glyph* glyph(Face face, char32_t cp, uint32_t tint);
    static constexpr size_t kMostGlyphs = 512;
    struct GlyphKey {
        uint64_t glyph;
        uint32_t tint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& k) const {
            return std::hash<uint64_t>()(k.glyph ^ (static_cast<uint64_t>(k.tint) << 21));
        }
    };

    // Where each run of a text lies, before they are put together into one picture.
    struct Run {
        SDL_Surface* surface;
        int x, y, w;
        bool kept;    // one of glyphs_, freed with them
        size_t from;  // the run's first code point in the text
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;  // where the next run starts
        int reach = 0;  // where the last ink may end
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 1, height = 0, lineSkip = 0;
        bool whole = true;  // every run laid out (with `glyphsOnly`, runs of single glyphs alone)
    };
    // The runs of `text` at the size set; with `glyphsOnly`, runs of more than one code point
    // are left out rather than set (nothing to free).
    Layout layOut(const std::string& text, uint32_t tint, bool glyphsOnly);
    void trimGlyphs();

    TextureCache textures_;
    std::unordered_map<std::string, Fitted> fitted_;
    std::unordered_map<GlyphKey, Glyph, GlyphHash> glyphs_;
    long glyphsRasterised_ = 0;
    std::string key_;  // the cache key being looked up
};

}  // namespace rt
