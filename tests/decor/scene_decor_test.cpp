/*
 * Plays one puzzle stage headlessly, once bare and once with decorations, and checks that the
 * extras bring music and moving scenery but leave the board alone. Each Game builds its own store,
 * backend and runtime, plays 200 ticks in its constructor and is then ready to inspect; board()
 * turns the tiles into text that two games can compare.
 */
#include "decor/scene_decor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "decor/bgm_manager.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "puzzle/puzzle_scene.h"

namespace {

struct Game {
    // Declared ahead of the runtime, which is built from the store and the backend: members are
    // made in this order.
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 11};
    explicit Game(bool decorated) {
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        registerPuzzleScene(runtime);
        if (decorated) decor::decorateScenes(runtime);
        // Mode 1 is the one whose track the first test expects, kExchangeMusic.
        store->setInt("GAMEMODE", 1);
        store->setInt("STAGENO", 12);
        runtime.loadScene("Puzzle");
        for (int i = 0; i < 200; ++i) runtime.tick(0.02);
    }
    // Every tile by name: where it stands, how it is turned and the halves it carries.
    std::map<std::string, std::string> board() const {
        // Keyed by name, so the order in which the tiles are found does not matter.
        std::map<std::string, std::string> out;
        for (const rt::Object* tile : runtime.findAllWithTag("tile")) {
            std::string d = std::to_string(tile->position().x) + "," +
                            std::to_string(tile->position().y) + "," +
                            std::to_string(tile->eulerAngles().z);
            for (const rt::Object* slot : tile->children())
                for (const rt::Object* half : slot->children())
                    d += " " + half->name() + ":" + half->tag();
            out[tile->name()] = d;
        }
        return out;
    }
};

TEST(SceneDecor, ThePuzzlePlaysTheModesMusicAmongBubblesAndASeedStillPlaysTheSameBoard) {
    Game plain(false), decorated(true);
    EXPECT_EQ(decorated.runtime.audio().music(), decor::kExchangeMusic);
    EXPECT_EQ(plain.runtime.audio().music(), "");
    ASSERT_NE(decorated.runtime.find("Bubbles"), nullptr);
    EXPECT_GT(decorated.runtime.find("Bubbles")->childCount(), 0u);
    ASSERT_NE(decorated.runtime.find("Whale"), nullptr);
    // Two empty boards would be equal too, so the comparison below needs this first.
    EXPECT_FALSE(plain.board().empty());
    EXPECT_EQ(plain.board(), decorated.board());
}

TEST(SceneDecor, DecorationsMoveAndTakeNoPointer) {
    Game g(true);
    rt::Object* bubble = g.runtime.find("Bubbles")->child(0);
    const rt::Vec3 before = bubble->position();
    g.runtime.tick(0.5);
    EXPECT_NE(bubble->position(), before);
    g.runtime.forEach([](rt::Object& o) {
        // A match at position 0 only, so the Bubbles parent is checked too.
        if (o.name().rfind("Bubble", 0) == 0 || o.name().rfind("Whale", 0) == 0) {
            EXPECT_FALSE(o.hasHitArea()) << o.name();
        }
    });
}

}  // namespace
