// Tile handling through pointer input: taps, drags, drops and when tiles ignore the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/hit_area.h"
#include "puzzle_world.h"

namespace {

constexpr int kTurnOnly = 0;
constexpr int kExchange = 1;

// A 3x3 board already in play, with the sound log emptied so that the tests count just the sounds
// of their own input.
struct Board3x3 : PuzzleWorld {
    explicit Board3x3(int mode, const char* stage = "33111111111") {
        useStageList(std::string(stage) + "\n");
        startPlay(mode, 0);
        backend.clearSounds();
    }
    // The index names a cell, not a lasting tile: after an exchange the same index gives the other
    // tile. The entry is dereferenced unchecked, so the cell must hold one.
    play::Tile& tile(size_t i) const { return *gc().Tiles[i]->get<play::Tile>(); }
    rt::Object& obj(size_t i) const { return *gc().Tiles[i]; }
};

TEST(TileInput, ATapTurnsTheTileClockwiseWithTheTapSoundInBothKinds) {
    for (int mode : {kTurnOnly, kExchange}) {
        Board3x3 w(mode);
        rt::Object& o = w.obj(4);
        const rt::Vec3 home = o.position();
        const int before = w.tile(4).quarterTurns();
        w.tap(o);
        // The logical turn counts at once, while the picture needs the next 0.2 s to catch up. The
        // count wraps, so a tile at 3 goes to 0.
        EXPECT_EQ(w.tile(4).quarterTurns(), (before + 1) % 4) << "mode " << mode;
        EXPECT_EQ(w.sounds(), std::vector<std::string>{"Sound/tap"});
        w.run(0.2);
        // Clockwise turns lower z, so a tile drawn at 270 degrees reads as (360 - 270) / 90 = 1
        // turn.
        EXPECT_EQ(PuzzleWorld::drawnTurns(o), (before + 1) % 4);
        EXPECT_EQ(o.position(), home);
    }
}

TEST(TileInput, DropOnAnotherTileExchangesTheTwoAtOnceAndNeverTurns) {
    Board3x3 w(kExchange);
    rt::Object& a = w.obj(0);
    rt::Object& b = w.obj(1);
    const rt::Vec3 pa = a.position(), pb = b.position();
    const int qa = w.tile(0).quarterTurns(), qb = w.tile(1).quarterTurns();

    // Let go 0.1 off the centre of the other tile: the drop need not be exact, yet the tile must
    // later rest exactly on the cell.
    w.drag(pa, {pb.x + 0.1f, pb.y, 0}, 2);
    EXPECT_EQ(w.gc().Tiles[0], &b) << "the list changes on release, before the slides";
    EXPECT_EQ(w.gc().Tiles[1], &a);
    EXPECT_TRUE(w.gc().replaceing);
    EXPECT_EQ(w.soundCount("Sound/move"), 1);
    EXPECT_EQ(w.soundCount("Sound/tap"), 0);
    // The drawing orders are read one frame after the release. The dropped tile stays at 10, above
    // the pushed one at 5, while they cross.
    w.frames(1);
    EXPECT_EQ(b.get<rt::Sprite>()->order, 5) << "the pushed tile passes under";
    EXPECT_EQ(a.get<rt::Sprite>()->order, 10);

    w.run(0.2);
    EXPECT_EQ(a.position(), pb);
    EXPECT_EQ(b.position(), pa);
    EXPECT_EQ(PuzzleWorld::tileOf(&a).currentPos, pb);
    EXPECT_FALSE(w.gc().replaceing);
    // The cells have swapped tiles by now, so cell 1 holds the dragged tile and must show the
    // turns it had in cell 0.
    EXPECT_EQ(w.tile(1).quarterTurns(), qa);
    EXPECT_EQ(w.tile(0).quarterTurns(), qb);
    EXPECT_EQ(a.get<rt::Sprite>()->order, 0);
    EXPECT_EQ(b.get<rt::Sprite>()->order, 0);
    // The parts on a tile sit one order above it: 1 over 0 at rest, 11 over 10 while dragged.
    EXPECT_EQ(a.child(0)->child(0)->get<rt::Sprite>()->order, 1);
}

TEST(TileInput, ADropOnAGapOutsideOrOnAFixedTileSlidesBackWithoutTurning) {
    enum class Drop { Gap, Outside, FixedTile };
    for (Drop drop : {Drop::Gap, Drop::Outside, Drop::FixedTile}) {
        Board3x3 w(kExchange, "33111101111");  // the centre is a gap
        rt::Object& a = w.obj(0);
        const rt::Vec3 home = a.position();
        // A copy of the list, so that the check after the drop compares against the arrangement
        // before it.
        const auto before = w.gc().Tiles;
        const int turns = w.tile(0).quarterTurns();
        rt::Vec3 target{6, 0, 0};
        if (drop == Drop::Gap) target = {0, 0.2f, 0};  // the middle of the board
        if (drop == Drop::FixedTile) {
            // Fixing runs as a routine on the controller, and the frame after it lets it take
            // effect before the drop.
            w.gc().startRoutine(w.gc().FixTile(7, 0));
            w.frames(1);
            target = w.obj(7).position();
        }
        w.drag(home, target);
        EXPECT_EQ(w.gc().Tiles, before);
        // Five frames land in the middle of the slide and five more finish it, which tells a slide
        // from a jump straight home.
        w.run(0.1);
        EXPECT_NE(a.position(), home) << "still sliding";
        w.run(0.1);
        EXPECT_EQ(a.position(), home);
        EXPECT_EQ(w.tile(0).quarterTurns(), turns);
        EXPECT_EQ(w.soundCount("Sound/tap"), 0);
    }
}

TEST(TileInput, APressThatMovesLessThanThreeTenthsIsATap) {
    struct Case {
        int mode;
        float moved;
        bool turns;
    };
    // The distances lie on either side of the 0.3 limit, in both modes. A longer press does not
    // turn the tile even in turning play, where the tile never leaves its cell.
    for (const Case c : {Case{kTurnOnly, 0.25f, true}, Case{kTurnOnly, 0.35f, false},
                         Case{kExchange, 0.25f, true}, Case{kExchange, 0.35f, false}}) {
        Board3x3 w(c.mode);
        rt::Object& o = w.obj(4);
        const rt::Vec3 home = o.position();
        const int before = w.tile(4).quarterTurns();
        const rt::Vec3 to{home.x, home.y + c.moved, 0};
        w.press(home);
        w.moveTo(to);
        EXPECT_NEAR(o.position().y, c.mode == kTurnOnly ? home.y : to.y, 1e-5)
            << "follows in exchange play";
        w.release(to);
        EXPECT_EQ(w.tile(4).quarterTurns(), c.turns ? (before + 1) % 4 : before)
            << "mode " << c.mode << " moved " << c.moved;
        // Ten frames are enough for either outcome in exchange play: the turn with its small slide
        // home, or the slide home alone.
        w.run(0.2);
        EXPECT_EQ(o.position(), home);
    }
}

TEST(TileInput, ADragBeginsBeyondFiveHundredthsAndDrawsTheTileOnTop) {
    Board3x3 w(kExchange);
    rt::Object& o = w.obj(4);
    const rt::Vec3 home = o.position();
    w.press(home);
    // 0.04 and 0.06 lie on either side of the 0.05 limit. Below it the tile already follows, but
    // neither the controller nor the tile counts as dragging.
    w.moveTo({home.x + 0.04f, home.y, 0});
    EXPECT_FALSE(w.gc().inDrag);
    EXPECT_FALSE(w.tile(4).dragging);
    // The point goes to screen coordinates and back, so the position is compared with a tolerance.
    EXPECT_NEAR(o.position().x, home.x + 0.04f, 1e-4) << "it follows the pointer at once";
    w.moveTo({home.x + 0.06f, home.y, 0});
    EXPECT_TRUE(w.gc().inDrag);
    EXPECT_TRUE(w.tile(4).dragging);
    // The flags change in the frame of the move, while the drawing order is read one frame later.
    w.frames(1);
    EXPECT_EQ(o.get<rt::Sprite>()->order, 10);
    EXPECT_EQ(o.child(2)->child(0)->get<rt::Sprite>()->order, 11);
    w.release({home.x + 0.06f, home.y, 0});
    EXPECT_FALSE(w.gc().inDrag);
}

TEST(TileInput, ACarriedTileIsDrawnLiftedOverItsShadowWhileItsOwnSizeStays) {
    Board3x3 w(kExchange);
    w.backend.setRecording(true);
    rt::Object& o = w.obj(4);
    const rt::Vec3 home = o.position();
    // Finds an object's picture in the last recorded frame, or nullptr if it was not drawn. The
    // result points into that frame's list, so it is looked up again after more frames have run.
    auto drawn = [&](const rt::Object* of, const std::string& picture) -> const rt::DrawItem* {
        for (const rt::DrawItem& d : w.backend.lastFrame().world)
            if (d.object == of && *d.picture == picture) return &d;
        return nullptr;
    };
    // Measures the width as drawn, scale included. Taking the length of the transformed edge keeps
    // it independent of rotation: a tile on its side has its width along y.
    auto width = [](const rt::DrawItem& d) {
        const rt::Vec3 x = d.transform.vector({d.size.x, 0, 0});
        return std::sqrt(x.x * x.x + x.y * x.y);
    };
    // Counts the cell shadows that are visible, not those that exist, because the one under a
    // carried tile is hidden rather than missing from the board.
    auto cellShadowsShown = [&] {
        int n = 0;
        for (const rt::Object* c : w.object("TilePartsContainer")->children())
            if (c->name() == "tileShadow(Clone)") n += c->child(0)->get<rt::Sprite>()->visible;
        return n;
    };
    w.frames(1);
    const float onBoard = width(*drawn(&o, "Tile/tile_04"));
    EXPECT_FALSE(drawn(&o, "Puzzle/tileShadow")) << "no lift shadow on the board";
    EXPECT_EQ(cellShadowsShown(), 9);

    w.press(home);
    w.moveTo({home.x + 0.5f, home.y + 0.5f, 0});
    w.moveTo({home.x + 1.0f, home.y + 1.0f, 0});
    w.run(0.2);
    const rt::DrawItem* tile = drawn(&o, "Tile/tile_04");
    const rt::DrawItem* shadow = drawn(&o, "Puzzle/tileShadow");
    ASSERT_TRUE(tile && shadow);
    // The enlargement exists in the drawing alone. The object's scale stays 1 and its hit area
    // keeps the sprite's size, as checked below, so lifting a tile does not change where it can be
    // touched.
    EXPECT_GT(width(*tile), onBoard * 1.05f) << "drawn larger while carried";
    EXPECT_GT(width(*shadow), width(*tile)) << "over a larger shadow";
    EXPECT_LT(shadow->order, tile->order);
    for (const rt::DrawItem& d : w.backend.lastFrame().world) {
        if (d.object->tag() == "tile" && d.object != &o) {
            EXPECT_LT(d.order, shadow->order) << "above every other tile";
        }
    }
    EXPECT_EQ(o.localScale().x, 1) << "the tile's own scale stays";
    EXPECT_EQ(o.get<rt::BoxHitArea>()->size.x, o.get<rt::Sprite>()->size.x) << "and its hit area";
    EXPECT_EQ(cellShadowsShown(), 8) << "its empty cell shows the board, not a grey hole";

    w.release({home.x + 1.0f, home.y + 1.0f, 0});
    // Thirty frames cover both the slide and the setting down. The checks that follow look at the
    // drawing, not at which cell the tile ended in.
    w.run(0.6);
    EXPECT_FALSE(drawn(&o, "Puzzle/tileShadow")) << "set down again";
    EXPECT_NEAR(width(*drawn(&o, "Tile/tile_04")), onBoard, 1e-3);
    EXPECT_EQ(cellShadowsShown(), 9);
}

TEST(TileInput, TilesIgnoreThePointerBeforePlayWhilePausedAfterSolvingAndInTheQuitDialog) {
    enum class Block { BeforeStart, Paused, Solved, QuitDialog };
    for (Block block : {Block::BeforeStart, Block::Paused, Block::Solved, Block::QuitDialog}) {
        // Board3x3 always runs on into play, which would make the case before the start
        // impossible, so the world is set up by hand.
        PuzzleWorld w;
        w.useStageList("33111111111\n");
        if (block == Block::BeforeStart) {
            w.load(kExchange, 0);
            // Play starts 3 s after the first frame, so this stops half a second short of it.
            w.run(2.5);  // the cover is fading, play has not started
        } else {
            w.startPlay(kExchange, 0);
        }
        if (block == Block::Paused) w.gc().pause = true;
        if (block == Block::Solved) w.gc().LevelComplete();
        if (block == Block::QuitDialog) {
            w.backend.backKey();
            w.frames(1);
            ASSERT_TRUE(w.object("Canvas/QuitUI")->activeSelf());
        }
        // Emptied after the blocking state is set up, so sounds from reaching that state are not
        // mistaken for a tile's.
        w.backend.clearSounds();
        rt::Object& o = *w.gc().Tiles[4];
        const int before = PuzzleWorld::tileOf(&o).quarterTurns();
        const rt::Vec3 home = o.position();
        // Exchange play offers both a tap and a drag, so both are tried; either one getting
        // through would change a turn, a position or a sound count.
        w.tap(o);
        w.drag(home, w.gc().Tiles[0]->position());
        w.run(0.3);
        EXPECT_EQ(PuzzleWorld::tileOf(&o).quarterTurns(), before) << static_cast<int>(block);
        EXPECT_EQ(o.position(), home);
        EXPECT_EQ(w.soundCount("Sound/tap"), 0);
        EXPECT_EQ(w.soundCount("Sound/move"), 0);
    }
}

TEST(TileInput, BackKeyDuringADragStillPutsTheTileBackOnRelease) {
    Board3x3 w(kExchange);
    rt::Object& o = w.obj(4);
    const rt::Vec3 home = o.position();
    w.press(home);
    w.moveTo({home.x + 1, home.y, 0});
    // The key is handled in the frame that the next move runs, so the dialog opens while the tile
    // is still held. The release must still reach that tile, or it would hang off its cell.
    w.backend.backKey();
    w.moveTo({home.x + 1.5f, home.y, 0});
    w.release({home.x + 1.5f, home.y, 0});
    // 0.25 s is 12.5 frames, which run() rounds up to 13, more than the ten a slide takes.
    w.run(0.25);
    EXPECT_EQ(o.position(), home);
    EXPECT_FALSE(w.gc().inDrag);
    EXPECT_EQ(o.get<rt::Sprite>()->order, 0);

    w.backend.backKey();  // close the dialog: play goes on
    w.frames(1);
    const int before = w.tile(4).quarterTurns();
    w.tap(o);
    EXPECT_EQ(w.tile(4).quarterTurns(), (before + 1) % 4);
}

TEST(TileInput, TheTurningControlsTurnOnlyASelectedTileAndAPressOnNothingLetsItGo) {
    Board3x3 w(kTurnOnly);
    w.gc().RotateRight();
    EXPECT_TRUE(w.sounds().empty()) << "no tile is selected";

    rt::Object& o = w.obj(2);
    const int before = w.tile(2).quarterTurns();
    // Selection goes by object id, and 0 stands for no selection.
    w.gc().setActive(o.id());
    EXPECT_TRUE(w.tile(2).focused);
    EXPECT_TRUE(w.object("Canvas/RotateUI")->activeSelf());
    w.gc().RotateLeft();
    // A left turn is three right turns modulo 4, which keeps the count from going negative: 0
    // becomes 3.
    EXPECT_EQ(w.tile(2).quarterTurns(), (before + 3) % 4);
    EXPECT_EQ(w.sounds(), std::vector<std::string>{"Sound/rotate"});
    w.run(0.2);
    EXPECT_GT(o.localScale().x, 1.0f) << "a selected tile pulses";

    w.press({-5, 5, 0});  // empty sky
    // Checked before the release, because the press alone drops the selection.
    EXPECT_EQ(w.gc().activeTileID, 0u);
    EXPECT_FALSE(w.object("Canvas/RotateUI")->activeSelf());
    w.release({-5, 5, 0});
    // Time for the pulse to settle, since deselecting eases the scale back to 1.
    w.run(0.2);
    EXPECT_FLOAT_EQ(o.localScale().x, 1.0f);
}

}  // namespace
