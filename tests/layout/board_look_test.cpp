// The puzzle board as a player sees it: the rotate buttons beside it and the halves on its rim.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/drawn_rects.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "tests/layout/layout_game.h"
#include "tests/layout/screens.h"

namespace {

// The mode and stage are stored before the scene command; the wait lets the scene run on before
// the board is measured.
std::string puzzle(int stage) {
    return "set-int GAMEMODE 0\nset-int STAGENO " + std::to_string(stage) +
           "\nscene Puzzle\nwait 4.5";
}

bool isTile(const rt::DrawnItem& d) {
    return d.item->picture && *d.item->picture == "Tile/tile_04";
}

TEST(BoardLook, TheRotateButtonsLieClearOfEveryBoardAndOfTheBanner) {
    for (const auto& shape : layout::kCanvasShapes)
        for (const layout::BoardStage& b : layout::kBoardStages) {
            SCOPED_TRACE(std::string(shape.name) + " " + b.size);
            // Cleared before the game is built, so that a value from the surrounding shell cannot
            // reach it.
            unsetenv("KOROKUJI_DEBUG");
            layout::Game game(shape, "en");
            ASSERT_TRUE(game.window);
            // The key press brings out the cursor, and with it the rotate buttons checked below.
            ASSERT_TRUE(game.play(puzzle(b.stage) + "\nkey right\nwait 0.3"));
            rt::DrawnFrame frame;
            rt::collectDrawnFrame(*game.runtime, frame);
            std::vector<rt::DrawnRect> tiles, buttons, banners;
            for (const rt::DrawnItem& d : frame.items) {
                const std::string& name = d.item->object->name();
                if (isTile(d)) tiles.push_back(d.rect);
                if (d.item->kind == rt::DrawItem::Kind::Image &&
                    (name == "RotateLeftButton" || name == "RotateRightButton"))
                    buttons.push_back(d.rect);
                if (name == "AdBannerView" && d.item->kind == rt::DrawItem::Kind::Image)
                    banners.push_back(d.rect);
            }
            // Without two buttons and at least one tile the loops below would compare nothing and
            // pass. Banners may be missing; that check then has nothing to do.
            ASSERT_EQ(buttons.size(), 2u) << "the cursor shows the rotate buttons";
            ASSERT_FALSE(tiles.empty());
            for (const rt::DrawnRect& button : buttons) {
                EXPECT_TRUE(frame.canvasRect().contains(button));
                for (const rt::DrawnRect& t : tiles)
                    EXPECT_FALSE(button.overlaps(t)) << "a rotate button over a tile";
                for (const rt::DrawnRect& ad : banners)
                    EXPECT_FALSE(button.overlaps(ad)) << "a rotate button under the banner";
            }
        }
}

// A half on the board's rim is cut straight where it meets the edge of its tile's square; the
// tile must reach that line beneath it, or the cut shows as a hard edge standing off the tile.
TEST(BoardLook, HalvesOnTheRimEndOnTheirTile) {
    // One canvas shape and two stages, picked by index, so the table must hold at least sixteen.
    for (const layout::BoardStage& b : {layout::kBoardStages[0], layout::kBoardStages[15]}) {
        SCOPED_TRACE(b.size);
        layout::Game game(layout::kCanvasShapes[0], "en");
        ASSERT_TRUE(game.window);
        ASSERT_TRUE(game.play(puzzle(b.stage)));
        rt::DrawnFrame frame;
        rt::collectDrawnFrame(*game.runtime, frame);
        // The board's outline, and the halves that touch it.
        rt::DrawnRect board{1e9f, 1e9f, 0, 0};
        // Right and bottom are tracked as edges and become a size only after the loop, because x
        // and y still move while tiles are added.
        float right = -1e9f, bottom = -1e9f;
        for (const rt::DrawnItem& d : frame.items)
            if (isTile(d)) {
                board.x = std::min(board.x, d.rect.x);
                board.y = std::min(board.y, d.rect.y);
                right = std::max(right, d.rect.x + d.rect.w);
                bottom = std::max(bottom, d.rect.y + d.rect.h);
            }
        board.w = right - board.x;
        board.h = bottom - board.y;
        struct Probe {
            float x, y, dx, dy;  // on the cut line, and the way out of the board
        };
        std::vector<Probe> probes;
        std::vector<rt::Sprite*> halves;
        for (const rt::DrawnItem& d : frame.items) {
            if (!d.item->picture || d.item->picture->rfind("Character/", 0) != 0) continue;
            halves.push_back(d.item->object->get<rt::Sprite>());
            const rt::DrawnRect& r = d.rect;
            const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            // A side within one unit of the board's outline gives a probe at its middle, pointing
            // outwards; one half can give several. A half at x 100, y 200, 40 wide and 20 high on
            // the left rim gives (100, 210) heading (-1, 0).
            if (std::fabs(r.x - board.x) < 1) probes.push_back({r.x, cy, -1, 0});
            if (std::fabs(r.x + r.w - right) < 1) probes.push_back({r.x + r.w, cy, 1, 0});
            if (std::fabs(r.y - board.y) < 1) probes.push_back({cx, r.y, 0, -1});
            if (std::fabs(r.y + r.h - bottom) < 1) probes.push_back({cx, r.y + r.h, 0, 1});
        }
        ASSERT_GE(probes.size(), 4u);
        // What lies beneath the halves.
        for (rt::Sprite* s : halves) s->visible = false;
        game.window->invalidate();
        game.window->present(*game.runtime);
        SDL_Surface* shot = game.window->captureFrame();
        ASSERT_TRUE(shot);
        auto at = [&](float x, float y) {
            const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
            // The pitch is in bytes and a pixel takes four. Canvas units are used as pixels one to
            // one, so the points must fall inside the shot.
            const Uint32 p = static_cast<const Uint32*>(shot->pixels)[py * (shot->pitch / 4) + px];
            return std::array<int, 3>{int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
        };
        auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
            return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        };
        for (const Probe& p : probes) {
            // Just inside the cut: the tile, as further in, not the sea beyond the board.
            const auto inside = at(p.x - 1.5f * p.dx, p.y - 1.5f * p.dy);
            // On a right rim at x 500 the three samples fall in pixel columns 498, 492 and 502.
            const auto tile = at(p.x - 8 * p.dx, p.y - 8 * p.dy);
            const auto outside = at(p.x + 2.5f * p.dx, p.y + 2.5f * p.dy);
            // Judged by which colour is nearer, so no fixed tile or sea colour is needed.
            EXPECT_LT(distance(inside, tile), distance(inside, outside))
                << "no tile under the cut of the half at " << p.x << ", " << p.y;
        }
        // Each round takes its own shot and has to free it.
        SDL_FreeSurface(shot);
    }
}

}  // namespace
