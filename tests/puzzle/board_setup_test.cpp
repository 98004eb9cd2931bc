// Creation and first frame of the scene: the board as generated, laid out and shuffled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board_solver.h"
#include "platform/scene/hit_area.h"
#include "puzzle_world.h"

namespace {

// The generated arrangement: tile "n" on the n-th cell in reading order, upright.
SceneBoard asGenerated(SceneBoard b) {
    // Gaps are skipped, so the n-th entry is the home of tile "n". On the mask 101 010 101 the
    // entries are 0, 2, 4, 6, 8, and tile "3" goes to position 4.
    std::vector<int> cells;
    for (int k = 0; k < b.shape.positions(); ++k)
        if (b.shape.cells[static_cast<size_t>(k)]) cells.push_back(k);
    for (size_t t = 0; t < b.tiles.size(); ++t) {
        b.cellOf[t] = cells[static_cast<size_t>(std::stoi(b.tiles[t]->name()) - 1)];
        b.turns[t] = 0;
    }
    return b;
}

// Takes the middle of the bounding box, not the mean of the points, so an uneven spread of tiles
// does not pull it to one side. The list must not be empty, as the first point seeds the limits.
rt::Vec3 boxCentre(const std::vector<rt::Vec3>& points) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const rt::Vec3& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2, 0};
}

int childrenNamed(const rt::Object& parent, const std::string& name) {
    return static_cast<int>(std::count_if(parent.children().begin(), parent.children().end(),
                                          [&](const rt::Object* c) { return c->name() == name; }));
}

TEST(BoardSetup, TilesSlotsAndHalvesCarryTheirNamesTagsAndLayers) {
    PuzzleWorld w;
    w.useStageList("23111110\n");
    w.load(1, 0);
    const auto tiles = w.tiles();
    ASSERT_EQ(tiles.size(), 5u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const rt::Object& t = *tiles[i];
        EXPECT_EQ(t.name(), std::to_string(i + 1));
        EXPECT_EQ(t.layer(), 8);
        EXPECT_EQ(t.parent()->name(), "TileContainer");
        // The slots are fetched by child index, so their order under the tile has to follow their
        // numbers. The board reader and the solver rely on the same order.
        for (size_t s = 0; s < 4; ++s) {
            const rt::Object& slot = *t.child(s);
            EXPECT_EQ(slot.name(), "slot" + std::to_string(s));
            const rt::Object& half = *slot.child(0);
            EXPECT_TRUE(half.name() == "big" || half.name() == "small") << half.name();
            EXPECT_TRUE(puzzle::colourFromTag(half.tag()).has_value()) << half.tag();
            EXPECT_EQ(half.layer(), 9);
            EXPECT_EQ(half.get<play::Half>()->small, half.name() == "small");
            EXPECT_NE(half.get<rt::Sprite>()->picture.find("Character/tilePattern0"),
                      std::string::npos);
        }
    }
    // Five tiles with four halves each give 20, while the slot records cover all six grid
    // positions, 6 * 4 = 24.
    EXPECT_EQ(w.gc().Halves.size(), 20u) << "every half hit area of the board";
    EXPECT_EQ(w.gc().Slots.size(), 24u) << "one record per generated slot, gaps included";
}

TEST(BoardSetup, GeneratedBoardIsSolvedAndEveryHalfFacesOnlyItsNeighboursHalf) {
    PuzzleWorld w;
    w.useStageList("5711111111111010111111101011111110101\n");
    w.load(1, 0);
    const SceneBoard shown = readSceneBoard(w.runtime);
    // Sending the tiles home with no turns must give a solved board, which shows that the shuffle
    // only moved and turned tiles and left their halves as generated.
    EXPECT_TRUE(asGenerated(shown).model().isSolved());
    EXPECT_FALSE(shown.model().isSolved());

    // At rest on the grid, the hit box of a half meets the box of the half it faces and no
    // other half's box.
    const puzzle::Board board = shown.model();
    for (size_t t = 0; t < shown.tiles.size(); ++t) {
        for (int s = 0; s < 4; ++s) {
            const rt::Object& half = *shown.tiles[t]->child(static_cast<size_t>(s))->child(0);
            const rt::Box box = half.get<rt::BoxHitArea>()->bounds();
            int touching = 0;
            for (const rt::BoxHitArea* other : w.gc().Halves)
                if (&other->object() != &half && other->bounds().intersects(box)) ++touching;
            // The slot number is fixed to the tile, so the shown turns are needed to find the side
            // it faces now. A side at the border or next to a gap is free and expects no contact;
            // any other side expects exactly one.
            const int side = puzzle::sideOfSlot(s, shown.turns[t]);
            EXPECT_EQ(touching, board.isFree(shown.cellOf[t], side) ? 0 : 1);
        }
    }
}

struct LayoutCase {
    std::string stage;
    float scale;
};

// The centring counts only cells that hold tiles. With 011 011 011 the two filled columns must be
// centred on x = 0 by themselves, as if the empty left column were not there.
TEST(BoardSetup, BoardIsScaledByItsSizeAndCentredOnItsRemainingTiles) {
    const LayoutCase cases[] = {
        {"1211", 1},
        {"2511111111111", 0.8f},
        {"36111111111111111111", 0.6667f},
        {"4511111111111111111111", 0.575f},
        {"57" + std::string(35, '1'), 0.46f},
        {"33011011011", 0.7667f},  // the left column is empty
        {"34000000011111", 0.7667f},
    };
    for (const LayoutCase& c : cases) {
        PuzzleWorld w;
        w.useStageList(c.stage + "\n");
        w.load(1, 0);
        const rt::Object* container = w.object("TileContainer");
        EXPECT_NEAR(container->localScale().x, c.scale, 1e-3) << c.stage;
        const rt::Vec3 centre = boxCentre(w.gc().Positions);
        EXPECT_NEAR(centre.x, 0, 1e-4) << c.stage;
        EXPECT_NEAR(centre.y, 0.2, 1e-4) << c.stage;
        // Shadows and pins hang under this second container, so it needs the same scale as the
        // tiles' container to stay in line with them.
        EXPECT_EQ(w.object("TilePartsContainer")->localScale(), container->localScale());
    }
}

TEST(BoardSetup, ShadowsUnderEveryTileAndPinsOnlyInTurnOnlyPlay) {
    for (int mode : {0, 1}) {
        PuzzleWorld w;
        w.useStageList("33110111011\n");
        w.load(mode, 0);
        const rt::Object& parts = *w.object("TilePartsContainer");
        // The mask 110 111 011 has seven filled cells, so seven shadows are due in both modes, and
        // seven pins in mode 0 alone.
        EXPECT_EQ(childrenNamed(parts, "tileShadow(Clone)"), 7);
        EXPECT_EQ(childrenNamed(parts, "centerPin(Clone)"), mode == 0 ? 7 : 0);
        for (const rt::Object* c : parts.children()) {
            if (c->name() != "centerPin(Clone)") continue;
            // The pin is compared with the tile prefab's colour, not with the colour of the tile
            // it belongs to.
            EXPECT_EQ(c->get<rt::Sprite>()->color, w.gc().TilePrefab->get<rt::Sprite>()->color);
        }
    }
}

TEST(BoardSetup, TurnOnlyShuffleTurnsButNeverMovesATile) {
    PuzzleWorld w;
    w.useStageList("45" + std::string(20, '1') + "\n");
    w.load(0, 0);
    const auto& gc = w.gc();
    // Entry i must still be tile i on position i. With every tile at home, the unsolved board
    // checked after the loop can only come from turns.
    for (size_t i = 0; i < gc.Tiles.size(); ++i) {
        EXPECT_EQ(PuzzleWorld::tileOf(gc.Tiles[i]).originalIdx, static_cast<int>(i));
        EXPECT_EQ(gc.Tiles[i]->position(), gc.Positions[i]);
    }
    EXPECT_FALSE(readSceneBoard(w.runtime).model().isSolved());
}

TEST(BoardSetup, ExchangeShuffleKeepsEveryListEntryOnItsPositionAndRecordsHomes) {
    PuzzleWorld w;
    w.useStageList("45" + std::string(20, '1') + "\n");
    w.load(1, 0);
    const auto& gc = w.gc();
    int away = 0;
    // List index and position stay paired while the tiles themselves are permuted: entry i is
    // whichever tile now stands on position i. Its home travels with it in originalIdx, so tile
    // "7" carries 6 wherever it lands. The turns drawn on screen must also agree with the tile's
    // own count.
    for (size_t i = 0; i < gc.Tiles.size(); ++i) {
        const play::Tile& t = PuzzleWorld::tileOf(gc.Tiles[i]);
        EXPECT_EQ(gc.Tiles[i]->position(), gc.Positions[i]);
        EXPECT_EQ(t.currentPos, gc.Positions[i]);
        EXPECT_EQ(t.originalIdx, std::stoi(gc.Tiles[i]->name()) - 1);
        EXPECT_EQ(PuzzleWorld::drawnTurns(*gc.Tiles[i]), t.quarterTurns());
        away += t.originalIdx != static_cast<int>(i);
    }
    EXPECT_GT(away, 0) << "the tiles were permuted";
}

TEST(BoardSetup, FirstFrameShowsTheShuffledStateWithoutSoundsOrPulses) {
    PuzzleWorld w;
    w.useStageList("45" + std::string(20, '1') + "\n");
    w.load(1, 0);
    w.frames(1);  // the tiles' own first frame
    EXPECT_TRUE(w.sounds().empty());
    const puzzle::Board board = readSceneBoard(w.runtime).model();
    for (const rt::Object* o : w.gc().Tiles) {
        const play::Tile& t = PuzzleWorld::tileOf(const_cast<rt::Object*>(o));
        const rt::Color shown = o->get<rt::Sprite>()->color;
        const rt::Color own = t.tileCol;
        // A tile that is not good is drawn at 80% of its own colour, so a channel of 0.5 shows as
        // 0.4, with alpha kept at 1. Halves use alpha instead: 1 when matched and 0.5 otherwise.
        if (t.good)
            EXPECT_EQ(shown, own);
        else
            EXPECT_EQ(shown, (rt::Color{own.r * 0.8f, own.g * 0.8f, own.b * 0.8f, 1}));
        for (int s = 0; s < 4; ++s) {
            const play::Half& h = *t.half(s);
            EXPECT_FALSE(h.isAnimeting);
            EXPECT_EQ(h.object().get<rt::Sprite>()->color.a, h.good ? 1.0f : 0.5f);
        }
    }
    // The expected count is worked out from the board as read back from the scene, so the
    // controller's counter is not compared with itself.
    int good = 0;
    for (int k : board.cellPositions()) good += board.isGood(k);
    EXPECT_EQ(w.gc().goodTiles, good);
}

// With no neighbouring tiles every side is free, so all five tiles count as good from the start.
// Completion still waits for a check, and a check follows a release.
TEST(BoardSetup, AllFreeBoardStartsSolvedAndIsDeclaredSolvedAtTheFirstCheck) {
    PuzzleWorld w;
    w.useStageList("33101010101\n");  // five cells, no two side by side
    w.startPlay(1, 0);
    EXPECT_EQ(w.gc().goodTiles, 5);
    EXPECT_FALSE(w.gc().complete);
    // This turns the centre tile, which cannot spoil the solution because it has no neighbours.
    // The 0.6 s run then outlasts the half second between release and check.
    w.tap(*w.tileNamed("3"));
    w.run(0.6);
    EXPECT_TRUE(w.gc().complete);
    // Play in mode 1 records its progress under this key. The fallback -1 tells a missing entry
    // from a recorded 0.
    EXPECT_EQ(w.settings->getInt("LASTCLEAR2", -1), 0);
}

}  // namespace
