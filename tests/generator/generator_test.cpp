/*
 * Drives the board workbench through scripted clicks, typing and taps, then checks what it built:
 * tile layout, matching halves, removal, shuffling, refused input and the copied stage string.
 * Each test makes its own Bench, whose constructor registers and opens the scene; its helpers turn
 * a step into command lines for the script runner and read results back from the live objects. A
 * board has to be generated before its tiles can be tapped, and a tap goes to the place where the
 * named tile stands at that moment.
 */
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "generator/generator_scene.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/ui/ui.h"
#include "puzzle/board_generation.h"
#include "puzzle/stage_string.h"

namespace {

// The workbench driven as a designer drives it: clicks, typing and taps through QA commands.
struct Bench {
    // The members depend on one another in this order: the runtime takes the store and backend,
    // the recorder is installed into the runtime, and the script runner uses runtime, backend and
    // out.
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 9};
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    std::ostringstream out;
    rt::ScriptRunner qa{runtime, backend, out};

    Bench() {
        generator::registerGeneratorScene(runtime);
        qa.execute("scene Generator");
    }
    void run(const std::string& line) { qa.execute(line); }
    // Replaces a field's text by typing.
    void enter(const char* field, const std::string& text) {
        // The click gives the field the keyboard; the loop then deletes one character at a time
        // until the field reads empty, so it relies on that focus.
        run(std::string("click ") + field);
        while (!input(field).empty()) run("key backspace");
        run("type " + text);
    }
    void generate(int w, int h) {
        enter("iWidth", std::to_string(w));
        enter("iHeight", std::to_string(h));
        run("click GenerateButton");
    }
    std::string input(const char* field) const {
        return runtime.find(field)->get<rt::InputField>()->text;
    }
    generator::Generator& g() const {
        return *runtime.find("Generator")->get<generator::Generator>();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const rt::Object* t : g().Tiles) out.push_back(t->name());
        return out;
    }
    void tapTile(const std::string& name) {
        const rt::Object* tile = runtime.find("TileContainer")->find(name);
        // A failed ASSERT leaves only this helper, not the calling test, which carries on without
        // the tap.
        ASSERT_NE(tile, nullptr) << name;
        run("tap " + std::to_string(tile->position().x) + " " + std::to_string(tile->position().y));
    }
    std::string message() const { return runtime.find("Message")->get<rt::Label>()->text; }
};

TEST(Generator, EveryBoardSizeFitsOnScreenAboveTheControls) {
    for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 7; ++h) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            Bench b;
            b.generate(w, h);
            ASSERT_EQ(b.g().Tiles.size(), static_cast<size_t>(w * h));
            const rt::ScreenInfo screen = b.runtime.screen();
            const float perWorld = screen.height / 20;  // the camera shows 20 units of height
            const rt::UiRect::Rect controls = b.runtime.find("Controls")->uiRect()->worldRect();
            const float floor = (controls.y + controls.h) / perWorld;
            // Half the visible width in world units: a 1080 x 1920 screen has 96 pixels to a unit,
            // so 5.625.
            const float side = screen.width / perWorld / 2;
            float scale = 0;
            for (const rt::Object* tile : b.g().Tiles) {
                const rt::Sprite* sprite = tile->get<rt::Sprite>();
                const float half = sprite->size.x * tile->lossyScale().x / 2;
                const rt::Vec3 p = tile->position();
                EXPECT_GE(p.y - half, floor) << tile->name();
                EXPECT_LE(p.y + half, 10) << tile->name();
                EXPECT_GE(p.x - half, -side) << tile->name();
                EXPECT_LE(p.x + half, side) << tile->name();
                scale = tile->lossyScale().x;
            }
            // As large as it fits: never above life size, and filling the room one way.
            EXPECT_LE(scale, 1.0f);
            const float across = w * b.g().delta * scale, down = h * b.g().delta * scale;
            // A shrunken board must come within 1.5 units of filling the room across or down; at
            // scale 1 it may leave more free.
            if (scale < 1) {
                EXPECT_TRUE(across > 2 * side - 1.5f || down > 10 - floor - 1.5f)
                    << across << " x " << down;
            }
        }
}

TEST(Generator, LaysTheSolvedBoardOfThePuzzlesOwnAlgorithm) {
    Bench b;
    b.run("click GenerateButton");  // the fields start at 3 x 4
    // 12 tiles with four slots each, stored tile by tile.
    ASSERT_EQ(b.g().Slots.size(), 48u);
    // Every shared edge joins a big and a small half of one colour.
    auto slot = [&](int tile, int s) { return b.g().Slots[static_cast<size_t>(4 * tile + s)]; };
    for (int k = 0; k < 12; ++k) {
        // Tiles run row by row, three to a row, so k % 3 == 2 is the last column and has no right
        // neighbour. Tile 4's slot 1 meets tile 5's slot 3, and its slot 2 meets tile 7's slot 0.
        if (k % 3 != 2) {
            EXPECT_EQ(slot(k, 1).color, slot(k + 1, 3).color);
            EXPECT_NE(slot(k, 1).name, slot(k + 1, 3).name);
        }
        if (k < 9) {
            EXPECT_EQ(slot(k, 2).color, slot(k + 3, 0).color);
            EXPECT_NE(slot(k, 2).name, slot(k + 3, 0).name);
        }
    }
    // The halves on the tiles are what the records say.
    const rt::Object* tile = b.g().Tiles[4];
    for (int s = 0; s < 4; ++s) {
        const rt::Object* half = tile->child(static_cast<size_t>(s))->child(0);
        EXPECT_EQ(half->name(), slot(4, s).name);
        EXPECT_EQ(half->tag(), slot(4, s).color);
    }
}

TEST(Generator, ClickingTilesAwayRenumbersTheRest) {
    Bench b;
    b.generate(3, 1);
    b.tapTile("2");
    EXPECT_EQ(b.names(), (std::vector<std::string>{"1", "2"}));
    b.tapTile("2");  // the third tile, renumbered
    EXPECT_EQ(b.names(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(b.g().Positions.size(), 1u);
    // A frame runs before the container is counted, so a removal put off to the end of a frame is
    // still seen.
    b.run("frames 1");
    EXPECT_EQ(b.runtime.find("TileContainer")->childCount(), 1u);
}

TEST(Generator, AClickThroughTheToolsInterfaceRemovesNothing) {
    Bench b;
    b.generate(3, 3);
    // A button of the tool lying over the middle tile.
    const rt::Object* middle = b.g().Tiles[4];
    const rt::Vec2 at = b.runtime.mainCamera()->worldToScreen(middle->position());
    const rt::ScreenInfo s = b.runtime.screen();
    // The button is anchored at the canvas centre, so half the screen is taken off the tile's
    // screen point.
    rt::kit::button(b.runtime, "Overlay", *b.runtime.find("Canvas"), "", {}, {80, 80}, {0.5f, 0.5f},
                    {at.x - s.width / 2, at.y - s.height / 2}, [] {});
    b.tapTile("5");
    EXPECT_EQ(b.g().Tiles.size(), 9u);
    // Shows that the overlay stopped the first tap, not something that blocks every tap.
    b.tapTile("4");  // beside it: gone
    EXPECT_EQ(b.g().Tiles.size(), 8u);
}

TEST(Generator, AShuffledBoardKeepsItsTilesUntilTheNextGenerate) {
    Bench b;
    b.generate(4, 4);
    b.tapTile("1");
    b.run("click ShuffleButton");
    ASSERT_TRUE(b.g().shuffled);
    // Every tile stands on one of the home places, turned by quarter turns.
    std::set<std::pair<long, long>> homes, places;
    // Rounded to hundredths so that float noise cannot split equal places. Two tiles on one home
    // would leave places a member short, and the sets would differ.
    for (const rt::Vec3& p : b.g().Positions)
        homes.insert({std::lround(p.x * 100), std::lround(p.y * 100)});
    for (const rt::Object* t : b.g().Tiles) {
        places.insert(
            {std::lround(t->localPosition().x * 100), std::lround(t->localPosition().y * 100)});
        const float z = t->localEulerAngles().z;
        // The remainder lies between -45 and 45, so 269.9999 gives about -0.0001 and passes, where
        // fmod would give nearly 90.
        EXPECT_NEAR(std::remainder(z, 90.0f), 0, 1e-3);
    }
    EXPECT_EQ(places, homes);
    // These taps land on tiles but must remove none while the board is shuffled.
    for (const char* name : {"1", "5", "9"}) b.tapTile(name);
    EXPECT_EQ(b.g().Tiles.size(), 15u);
    b.run("click GenerateButton");
    EXPECT_FALSE(b.g().shuffled);
    b.tapTile("1");
    EXPECT_EQ(b.g().Tiles.size(), 15u);  // 16 again, one clicked away
}

TEST(Generator, AFieldThatIsNoNumberChangesNothing) {
    Bench b;
    b.generate(3, 3);
    const std::vector<rt::Object*> before = b.g().Tiles;
    b.enter("iWidth", "three");
    b.run("click WidthPlus");
    EXPECT_EQ(b.input("iWidth"), "three");
    b.run("click GenerateButton");
    // Compares the tile pointers: the same objects must still be there, not a look-alike board.
    EXPECT_EQ(b.g().Tiles, before);
    EXPECT_EQ(b.g().width, 3);
    EXPECT_NE(b.message().find("number"), std::string::npos);
    b.run("click HeightMinus");  // the other field still works
    EXPECT_EQ(b.input("iHeight"), "2");
}

TEST(Generator, SizeButtonsAreUnboundedButGenerateRefusesWhatNoBoardCanBe) {
    Bench b;
    b.generate(3, 3);
    const std::vector<rt::Object*> before = b.g().Tiles;
    for (int i = 0; i < 4; ++i) b.run("click WidthMinus");
    EXPECT_EQ(b.input("iWidth"), "-1");
    // Each case breaks the limit of 5 across or 7 down, or falls below 1. The product of -2 and -2
    // is 4, so a check on the tile count alone would let it in.
    for (const auto& [w, h] :
         {std::pair{"-1", "3"}, {"0", "3"}, {"6", "3"}, {"3", "8"}, {"-2", "-2"}}) {
        b.enter("iWidth", w);
        b.enter("iHeight", h);
        b.run("click GenerateButton");
        EXPECT_EQ(b.g().Tiles, before) << w << " x " << h;
        EXPECT_NE(b.message().find("1 to 5"), std::string::npos) << b.message();
    }
    // A step past what the six-character field holds is refused, not cut to six characters.
    for (const auto& [start, button, after] : {std::tuple{"999999", "WidthPlus", "999999"},
                                               {"-99999", "WidthMinus", "-99999"},
                                               {"999998", "WidthPlus", "999999"},
                                               {"-99998", "WidthMinus", "-99999"}}) {
        // 999999 plus one and -99999 minus one both need seven characters; the last two cases end
        // exactly on the longest number that fits.
        b.enter("iWidth", start);
        b.run(std::string("click ") + button);
        EXPECT_EQ(b.input("iWidth"), after) << start << " " << button;
    }
    EXPECT_EQ(generator::fieldNumber(" +12 "), 12);
    EXPECT_EQ(generator::fieldNumber("-3"), -3);
    for (const char* bad : {"", "+", "+-3", "1.5", "12a", "99999999999"})
        EXPECT_EQ(generator::fieldNumber(bad), std::nullopt) << bad;
}

TEST(Generator, TheCopiedStageStringParsesBackToTheCarvedShape) {
    Bench b;
    b.run("click CopyButton");
    EXPECT_EQ(b.phone.clipboard(), "");  // no board yet
    // Rows hold 1-4, 5-8 and 9-12. Taking 12, 8 and 4 from the back keeps the smaller names valid;
    // after that the old 5 is called 4, so the second tap on 4 removes the first tile of the
    // middle row.
    b.generate(4, 3);
    // Carve away the whole right column and the middle of the left one.
    for (const char* name : {"12", "8", "4", "4"}) b.tapTile(name);  // names close up
    b.run("click CopyButton");
    const std::string copied = b.phone.clipboard();
    // A 3 by 3 box, then the rows 111, 011 and 111: the emptied fourth column is dropped and the
    // hole is a 0.
    EXPECT_EQ(copied, "33111011111");
    EXPECT_EQ(b.runtime.find("StageString")->get<rt::Label>()->text, copied);
    const puzzle::StageParse parsed = puzzle::parseStageString(copied);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.shape->cells,
              (std::vector<bool>{true, true, true, false, true, true, true, true, true}));
    EXPECT_TRUE(parsed.shape->fillsItsBox());
    // After a shuffle the shape is the same.
    b.run("click ShuffleButton");
    b.run("click CopyButton");
    EXPECT_EQ(b.phone.clipboard(), copied);
}

}  // namespace
