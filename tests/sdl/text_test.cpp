// Labels: every code point of the game's texts finds a font, labels have ink where they stand,
// lines break at "\n" and follow their alignment.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/drawn_rects.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_renderer.h"
#include "tests/sdl/sdl_world.h"

namespace {

using Face = rt::TextRenderer::Face;

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Rows of the surface that hold any ink, and the ink's horizontal extent.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool any() const { return top >= 0; }
};
Ink inkOf(SDL_Surface* s, int fromRow = 0, int toRow = -1) {
    Ink ink;
    if (toRow < 0) toRow = s->h;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            if ((p >> 24) < 128) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
        }
    return ink;
}

TEST(Text, EveryCodePointOfJapaneseAndEnglishTextsHasAFont) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    ASSERT_TRUE(text.hasFonts());
    const char* samples[] = {
        "クリアタイム：12.34",               // U+FF1A fullwidth colon
        "ステージ\u3000クリア！",            // U+3000 ideographic space
        "1日1回〜",                          // U+301C wave dash
        "You\u2019ve cleared every stage!",  // U+2019 right single quotation mark
        "ころころくじらパズル「遊び方」…",
        "Diamonds ×5 — Watch a video?",
        "またあとで♡",  // U+2661, in neither the Latin nor the Japanese font
        "◆×3 ★",
    };
    for (const char* s : samples)
        for (char32_t cp : rt::decodeUtf8(s))
            EXPECT_NE(text.faceFor(cp), Face::Missing)
                << "U+" << std::hex << static_cast<uint32_t>(cp) << " in \"" << s << "\"";
    // Latin letters come from the proportional Latin font, kana from the Japanese one.
    EXPECT_EQ(text.faceFor(U'A'), Face::Latin);
    EXPECT_EQ(text.faceFor(U'ク'), Face::Japanese);
    EXPECT_EQ(text.faceFor(U'\u3000'), Face::Japanese);
    EXPECT_EQ(text.faceFor(U'7'), Face::Latin);
    EXPECT_EQ(text.faceFor(U'\u2661'), Face::Symbols);
}

// The clock counts up in the Latin font, whose own figures are proportional: set in cells of
// one width, every time of the same shape is equally wide, so the digits never shift.
TEST(Text, DigitsKeepOneWidthWhateverTheirShape) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    const std::vector<std::vector<const char*>> sameWidth = {
        {"000.00", "111.11", "987.65", "101.17"},
        {"Stage 11", "Stage 80"},
        {"ステージ１ 11", "ステージ１ 48"},
    };
    for (int size : {24, 56}) {
        for (bool bold : {false, true})
            for (const auto& group : sameWidth) {
                int width = -1;
                for (const char* s : group) {
                    SDL_Surface* surface = text.render(s, size, bold, rt::Label::Align::Left);
                    ASSERT_NE(surface, nullptr) << s;
                    if (width < 0) width = surface->w;
                    EXPECT_EQ(surface->w, width) << s << " at " << size << (bold ? " bold" : "");
                    SDL_FreeSurface(surface);
                }
            }
        // A narrow figure stands in the middle of its cell rather than at its left.
        SDL_Surface* one = text.render("1", size, true, rt::Label::Align::Left);
        ASSERT_NE(one, nullptr);
        const Ink ink = inkOf(one);
        ASSERT_TRUE(ink.any());
        EXPECT_NEAR((ink.left + ink.right) / 2.0, one->w / 2.0, one->w / 6.0);
        SDL_FreeSurface(one);
    }
}

// A running clock shows a new time every hundredth: once each digit has been drawn at its size,
// a new time is put together from those glyphs, pixel for pixel as a fresh renderer sets it.
TEST(Text, ANewTimeReusesTheDigitsAlreadyDrawn) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    auto pixels = [](SDL_Surface* s) {
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    };
    for (const char* warm : {"01:23.45", "67:89.00"})
        SDL_FreeSurface(text.render(warm, 40, true, rt::Label::Align::Center));
    const long before = text.glyphsRasterised();
    SDL_Surface* reused = text.render("59:08.17", 40, true, rt::Label::Align::Center);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(text.glyphsRasterised(), before) << "every glyph of the time was drawn before";

    SdlWorld fresh;
    ASSERT_TRUE(fresh.ready());
    SDL_Surface* first =
        fresh.backend->text().render("59:08.17", 40, true, rt::Label::Align::Center);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(reused->w, first->w);
    ASSERT_EQ(reused->h, first->h);
    EXPECT_EQ(pixels(reused), pixels(first));
    SDL_FreeSurface(first);
    SDL_FreeSurface(reused);

    // Another size or weight is drawn afresh.
    SDL_FreeSurface(text.render("59:08.17", 24, false, rt::Label::Align::Left));
    EXPECT_GT(text.glyphsRasterised(), before);
}

// A text in a colour is set from glyphs and runs in that colour: the same pixels as the white
// text tinted whole, wherever either can be seen.
TEST(Text, ATintedTextIsTheWhiteTextTinted) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    for (const char* s : {"007.25", "Clear 5 pages\nto play", "ステージ 12"}) {
        for (const uint32_t tint : {0xff33384bu, 0x80c02040u}) {
            SCOPED_TRACE(std::string(s) + " in " + std::to_string(tint));
            SDL_Surface* white = text.render(s, 36, false, rt::Label::Align::Center);
            SDL_Surface* tinted = text.render(s, 36, false, rt::Label::Align::Center, tint);
            ASSERT_TRUE(white && tinted);
            ASSERT_EQ(white->w, tinted->w);
            ASSERT_EQ(white->h, tinted->h);
            rt::tintPixels(white, tint);
            int differ = 0;
            for (int y = 0; y < white->h; ++y)
                for (int x = 0; x < white->w; ++x) {
                    const Uint32 a = pixelAt(white, x, y), b = pixelAt(tinted, x, y);
                    if (((a | b) >> 24) != 0 && a != b) ++differ;
                }
            EXPECT_EQ(differ, 0);
            SDL_FreeSurface(white);
            SDL_FreeSurface(tinted);
        }
    }
}

// A running clock's new time differs from the last in a few figures: the columns that may
// change hold every pixel that does, and little more; other changes are not narrowed down.
TEST(Text, ANewTimeChangesOnlyTheColumnsOfItsNewFigures) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    using Align = rt::Label::Align;
    struct Case {
        const char *before, *now;
        bool narrowed;
        float most = 1;  // of the picture's width
    };
    for (const Align align : {Align::Left, Align::Center, Align::Right})
        for (const Case& c :
             {Case{"001.31", "001.34", true, 0.5f}, Case{"009.99", "010.00", true},
              Case{"12:59", "13:00", true}, Case{"Stage 1", "Stage 2", false},
              Case{"1.5", "1:5", false}, Case{"12", "123", false}, Case{"1\n2", "1\n3", false}}) {
            SCOPED_TRACE(std::string(c.before) + " to " + c.now);
            const auto columns = text.changedColumns(c.before, c.now, 40, true, align);
            ASSERT_EQ(columns.has_value(), c.narrowed);
            if (!columns) continue;
            SDL_Surface* a = text.render(c.before, 40, true, align);
            SDL_Surface* b = text.render(c.now, 40, true, align);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->w, b->w);
            int first = a->w, last = 0;
            for (int y = 0; y < a->h; ++y)
                for (int x = 0; x < a->w; ++x)
                    if (pixelAt(a, x, y) != pixelAt(b, x, y)) {
                        first = std::min(first, x);
                        last = std::max(last, x + 1);
                    }
            EXPECT_LE(columns->first, first);
            EXPECT_GE(columns->second, last);
            EXPECT_LE(static_cast<float>(columns->second - columns->first),
                      c.most * static_cast<float>(a->w));
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
}

TEST(Text, LabelsHaveInkAndBreakAtNewlines) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"Stage 12", 1},
                 {"ステージ\u3000クリア", 1},
                 {"あと3回\nYou\u2019re close", 2},
                 {"a\n\nb", 3}};
    int oneLine = 0;
    for (const Case& c : cases) {
        SDL_Surface* s = text.render(c.text, 32, false, rt::Label::Align::Center);
        ASSERT_NE(s, nullptr) << c.text;
        EXPECT_TRUE(inkOf(s).any()) << c.text;
        if (c.lines == 1) {
            if (!oneLine) oneLine = s->h;
            EXPECT_EQ(s->h, oneLine) << "both fonts share one line height: " << c.text;
        } else {
            EXPECT_GT(s->h, oneLine * (c.lines - 1)) << c.text;
            EXPECT_LT(s->h, oneLine * c.lines + 1) << c.text;
        }
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(text.render("", 32, false, rt::Label::Align::Center), nullptr);
}

TEST(Text, LinesFollowTheirAlignment) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    using A = rt::Label::Align;
    for (A align : {A::Left, A::Center, A::Right}) {
        SDL_Surface* s = text.render("WWWWWWWW\ni", 32, false, align);
        ASSERT_NE(s, nullptr);
        const Ink second = inkOf(s, s->h / 2 + 4);
        ASSERT_TRUE(second.any());
        const int mid = (second.left + second.right) / 2;
        if (align == A::Left) {
            EXPECT_LT(mid, s->w / 4);
        } else if (align == A::Center) {
            EXPECT_NEAR(mid, s->w / 2, s->w / 8);
        } else {
            EXPECT_GT(mid, s->w * 3 / 4);
        }
        SDL_FreeSurface(s);
    }
}

TEST(Text, LabelIsDrawnInsideItsRectangleInItsColour) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Object& o = w.ui("Time", {400, 80}, {0, 300, 0});
    rt::Label& l = o.add<rt::Label>("クリアタイム：12.34", 40, rt::Color{1, 1, 0, 1});
    l.align = rt::Label::Align::Left;
    w.frame();
    // Yellow only in the label's band (UI y 300 ± 40 is canvas y 868 ± 40), from its left edge.
    const SdlWorld::Frame frame = w.capture();
    ASSERT_TRUE(frame.drawn());
    int yellow = 0, outside = 0;
    for (int y = 0; y < 1136; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const SDL_Color c = frame.at({static_cast<float>(x), static_cast<float>(y)});
            if (c.r < 128 || c.g < 128 || c.b > 100) continue;
            ++yellow;
            if (std::abs(y - 868) > 40 || x < 120 - 2 || x > 520) ++outside;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(outside, 0);
}

TEST(Text, ATextTooWideForItsBoxShrinksOrBreaksWhereALineReads) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::TextRenderer& text = w.backend->text();
    const int px = 30;
    const int oneLine = text.measure("Ag", px, false).height;
    const int wide = text.measure("Clear 20 pages of Turn Mode to play", px, false).width;
    struct Case {
        const char* what;
        std::string text;
        int boxWidth, boxHeight;
        std::string lines;  // as set; empty: as written
        bool smaller;       // set below the asked size
    } cases[] = {
        {"fits as it is", "Settings", 400, oneLine, "", false},
        {"one line a little too wide shrinks", "Clear 20 pages of Turn Mode to play", wide * 9 / 10,
         oneLine, "", true},
        {"room for two lines: broken at a blank", "Clear 20 pages of Turn Mode to play",
         wide * 6 / 10, 3 * oneLine, "Clear 20 pages of\nTurn Mode to play", false},
        {"Japanese breaks at its wide blank",
         "くるくるモードで\u3000２０ページ\u3000クリアすると\u3000あそべます",
         text.measure("くるくるモードで\u3000２０ページ\u3000クリアすると", px, false).width + 4,
         3 * oneLine, "くるくるモードで\u3000２０ページ\u3000クリアすると\nあそべます", false},
        {"a line that could only break before its stop shrinks instead", "ああああああああ。", 0,
         3 * oneLine, "", true},
    };
    for (Case& c : cases) {
        if (c.boxWidth == 0)  // all but the stop fit a line
            c.boxWidth = text.measure("ああああああああ", px, false).width + 2;
        const rt::TextRenderer::Fitted f = text.fit(c.text, px, false, c.boxWidth, c.boxHeight);
        EXPECT_EQ(f.text, c.lines.empty() ? c.text : c.lines) << c.what;
        EXPECT_EQ(f.pixelSize < px, c.smaller) << c.what;
        EXPECT_GE(f.pixelSize, std::lround(px * rt::TextRenderer::kSmallestFit)) << c.what;
        const rt::TextRenderer::Size set = text.measure(f.text, f.pixelSize, false);
        EXPECT_LE(set.width, c.boxWidth) << c.what;
    }
    // Nothing fits: the smallest size, broken, and nothing lost.
    const auto f = text.fit("Korokoro", px, false, 10, 10);
    EXPECT_EQ(f.pixelSize, std::lround(px * rt::TextRenderer::kSmallestFit));
    EXPECT_EQ(f.text, "Korokoro");
}

TEST(Text, TheDumpGivesALabelTheBoxOfItsInk) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Object& o = w.ui("Words", {600, 200}, {0, 300, 0});
    o.add<rt::Label>("Korokoro", 40);
    w.frame();
    rt::DrawnFrame frame;
    rt::collectDrawnFrame(*w.runtime, frame);
    ASSERT_EQ(frame.items.size(), 1u);
    const rt::DrawnItem& d = frame.items[0];
    EXPECT_TRUE(d.ink);
    // Centred on UI (0, 300), that is canvas (320, 268): far narrower and lower than its label.
    EXPECT_NEAR(d.rect.x + d.rect.w / 2, 320, 3);
    EXPECT_NEAR(d.rect.y + d.rect.h / 2, 268, 6);
    EXPECT_LT(d.rect.w, 250);
    EXPECT_GT(d.rect.w, 120);
    EXPECT_LT(d.rect.h, 40);
    EXPECT_GT(d.rect.h, 20);
    EXPECT_EQ(d.outside, rt::DrawnItem::Outside::No);
    // Against the frame as drawn: the ink box holds every text pixel.
    const SdlWorld::Frame shot = w.capture();
    int inside = 0, beyond = 0;
    for (int y = 0; y < 1136; ++y)
        for (int x = 0; x < 640; ++x) {
            const SDL_Color c = shot.at({x + 0.5f, 1136 - y - 0.5f});
            if (c.r + c.g + c.b < 60) continue;  // the black background
            const bool in = x >= d.rect.x - 1 && x <= d.rect.x + d.rect.w + 1 &&
                            y >= d.rect.y - 1 && y <= d.rect.y + d.rect.h + 1;
            (in ? inside : beyond)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(beyond, 0);
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string want;
    } cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE3\x80\x80", U"\u3000"},
        {"\xF0\x9F\x90\xB3", U"\U0001F433"},
        {"\xE3\x80", U"\uFFFD"},      // cut short at the end
        {"\xE3(", U"\uFFFD("},        // cut short by a new character
        {"\x80z", U"\uFFFDz"},        // stray continuation byte
        {"\xC0\xAF", U"\uFFFD"},      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(rt::decodeUtf8(c.bytes), c.want) << c.bytes;
}

TEST(Text, FontsComeFromTheAppsFolderByNameElseFromTheSystemFolders) {
    FixtureFolder folder;
    const std::filesystem::path own = folder.root() / "Fonts";
    const std::vector<std::filesystem::path> system{folder.root() / "system/a",
                                                    folder.root() / "system/b"};
    const rt::FontNames names{{"Latin.ttf"}, {"Nihongo.ttf", "Kana.ttf"}, {}};
    auto find = [&] { return rt::findFonts(names, own, system); };

    EXPECT_TRUE(find().latin.empty()) << "nothing anywhere";
    EXPECT_TRUE(find().japanese.empty());

    // In the system folders, at any depth; the first wanted name wins over a later one, and
    // another font's file is never taken.
    folder.write("system/a/truetype/kana/Kana.ttf", "x");
    folder.write("system/b/deep/er/Nihongo.ttf", "x");
    folder.write("system/a/Other.ttf", "x");
    EXPECT_TRUE(find().latin.empty());
    EXPECT_EQ(find().japanese, folder.root() / "system/b/deep/er/Nihongo.ttf");
    folder.write("system/b/Latin.ttf", "x");
    EXPECT_EQ(find().latin, folder.root() / "system/b/Latin.ttf");

    // The app's own folder comes first, font by font.
    folder.write("Fonts/Kana.ttf", "x");
    EXPECT_EQ(find().japanese, own / "Kana.ttf");
    EXPECT_EQ(find().latin, folder.root() / "system/b/Latin.ttf");
    folder.write("Fonts/Latin.ttf", "x");
    EXPECT_EQ(find().latin, own / "Latin.ttf");
}

TEST(Text, TheBundledFontsCoverTheGamesTextsOnTheirOwn) {
    // The game's resources alone give all three fonts, with no system folder to fall back on.
    const rt::FontFiles f =
        rt::findFonts(kBundledFonts, std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Fonts", {});
    EXPECT_EQ(f.latin.filename(), "Quicksand-Medium.ttf");
    EXPECT_EQ(f.japanese.filename(), "MTLmr3m.ttf");
    EXPECT_EQ(f.symbols.filename(), "DejaVuSans.ttf");
}

}  // namespace
