// The cheer over a solved board: confetti in the four colours and hopping whales, which neither
// hold the win panel's buttons back nor take a draw from the game's random source.
#include "puzzle/win_celebration.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "puzzle_world.h"

namespace {

using play::WinCelebration;

struct Won : PuzzleWorld {
    explicit Won(int mode = 1, uint64_t seed = 7) : PuzzleWorld(seed) {
        useStageList("33111111111\n");
        runtime.registerScene("Select", [](rt::Runtime& rt) { rt.create("SelectManager"); });
        runtime.registerScene("Title", [](rt::Runtime& rt) { rt.create("TitleManager"); });
        runUntilPlay(mode, 0);
        run(1.0);
        gc().LevelComplete();
    }
    // Runs until the win panel is up; returns the seconds since the board was solved.
    double untilPanel() {
        double t = 0;
        while (!object("Canvas/WinUI")->activeSelf() && t < 5) {
            frames(1);
            t += kFrame;
        }
        return t;
    }
    rt::Object* confetti() const { return object("Canvas/WinEffects/Confetti"); }
    rt::Object& whale(int k) const {
        return *object("Canvas/WinEffects/WinWhale" + std::to_string(k));
    }
};

TEST(WinCelebration, ConfettiInTheFourColoursAndHoppingWhalesThenEverythingSettles) {
    Won w;
    std::vector<float> rest;
    for (int k = 1; k <= 4; ++k) rest.push_back(w.whale(k).localPosition().y);
    w.untilPanel();
    rt::Object* confetti = w.confetti();
    ASSERT_NE(confetti, nullptr) << "the burst comes with the panel";
    EXPECT_EQ(static_cast<int>(confetti->childCount()), WinCelebration::kPieces);
    std::set<std::tuple<float, float, float>> colours;
    for (const rt::Object* piece : confetti->children()) {
        const rt::Image& look = *piece->get<rt::Image>();
        colours.insert({look.color.r, look.color.g, look.color.b});
        EXPECT_FALSE(look.raycastTarget);
    }
    EXPECT_EQ(colours.size(), 4u);

    w.run(0.3);
    for (int k = 1; k <= 4; ++k)
        EXPECT_GT(w.whale(k).localPosition().y, rest[static_cast<size_t>(k - 1)] + 5) << k;
    w.run(0.5);
    bool spread = false;
    for (const rt::Object* piece : w.confetti()->children())
        spread |= std::abs(piece->localPosition().x) > 150;
    EXPECT_TRUE(spread) << "the pieces fly out";

    w.run(1.7);  // a short burst: everything is back at rest well within three seconds
    EXPECT_EQ(w.confetti(), nullptr);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(w.whale(k).localPosition().y, rest[static_cast<size_t>(k - 1)]);
        EXPECT_FLOAT_EQ(w.whale(k).localScale().y, 1);
    }
}

// The panel opens 1.5 s after the solve, as it always has, and its buttons take a press on the
// very next frame with the confetti flying over them.
TEST(WinCelebration, ThePanelsButtonsTakePressesTheMomentItOpens) {
    struct Case {
        int mode;
        const char* button;
        const char* next;
    };
    for (const Case c : {Case{0, "StageSelectButton", "Select"}, Case{1, "ShareButton", ""},
                         Case{2, "NextStageButton", "Puzzle"}}) {
        SCOPED_TRACE(c.button);
        Won w(c.mode);
        EXPECT_NEAR(w.untilPanel(), 1.5, 0.03);
        ASSERT_NE(w.confetti(), nullptr);
        w.click(std::string("Canvas/WinUI/WinPanel/") + c.button);
        if (*c.next) {
            EXPECT_TRUE(w.object("Canvas/whiteFade")->activeSelf()) << "the way out has begun";
            EXPECT_EQ(w.gc().nextScene, c.next);
        } else {
            EXPECT_EQ(w.phone.shares().size(), 1u);
        }
    }
}

TEST(WinCelebration, LeavesTheGamesRandomSourceAsTheSeedHasIt) {
    Won cheered(2, 99);
    Won plain(2, 99);
    plain.object("Canvas/WinEffects")->get<WinCelebration>()->setEnabled(false);
    cheered.untilPanel();
    plain.untilPanel();
    cheered.run(1);
    plain.run(1);
    EXPECT_EQ(cheered.runtime.random().next(), plain.runtime.random().next());
    EXPECT_NE(cheered.confetti(), nullptr);
    EXPECT_EQ(plain.confetti(), nullptr);
}

}  // namespace
