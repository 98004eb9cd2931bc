// Keys of play: Tab walks the buttons a finger could press, Space and Enter press the focused
// one, the rest reach the game in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/kit/scene_kit.h"
#include "platform/ui/ui.h"
#include "test_world.h"

namespace {

using rt::Key;

// Four buttons in a column, of which "off" cannot be pressed, and a full-screen cover that starts
// inactive. A click adds the button's name to clicks, so a test sees both which buttons were
// pressed and in what order.
struct Buttons : TestWorld {
    std::vector<std::string> clicks;
    rt::Object* cover = nullptr;
    Buttons() {
        runtime.registerScene("S", [this](rt::Runtime& rt) {
            rt::Object& canvas = rt::kit::canvas(rt);
            for (const char* name : {"one", "two", "off", "three"}) {
                // The size of clicks serves as the index: 0 to 3 gives y = 200, 80, -40 and -160.
                // Steps of 120 keep buttons of height 80 apart.
                const float y = 200 - 120.0f * static_cast<float>(clicks.size());
                // name is captured as a pointer; it refers to a string literal, so it is still
                // valid when the click comes long after this loop.
                rt::Object& b = rt::kit::button(rt, name, canvas, "", {}, {100, 80}, {0.5f, 0.5f},
                                                {0, y}, [this, name] { clicks.push_back(name); });
                clicks.push_back(name);  // spaces the buttons out; cleared below
                if (std::string(name) == "off") b.get<rt::Button>()->interactable = false;
            }
            cover = &rt::kit::fullScreen(rt, "cover", canvas, "", {0, 0, 0, 0.5f});
            cover->setActive(false);
        });
        runtime.loadScene("S");
        frames(1);
        // Without this the four names added for spacing would look like clicks.
        clicks.clear();
    }
    // Runs exactly one frame, so keys() afterwards holds what this key passed on to the game.
    void press(Key k, bool shift = false) {
        backend.key(k, shift);
        frames(1);
    }
    std::string focus() const {
        const rt::Object* o = runtime.keyFocus();
        return o ? o->name() : "none";
    }
};

TEST(KeyFocus, TabWalksThePressableButtonsThenNoneAndShiftTabWalksBack) {
    Buttons w;
    std::vector<std::string> seen;
    // One step more than there are buttons to reach: after the last one the focus goes to nothing
    // before it would start again.
    for (int i = 0; i < 4; ++i) {
        w.press(Key::Tab);
        seen.push_back(w.focus());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", "none"}))
        << "a button that cannot be pressed is left out";
    // With no focus, walking back enters at the last button.
    w.press(Key::Tab, true);
    EXPECT_EQ(w.focus(), "three");
    w.press(Key::Tab, true);
    EXPECT_EQ(w.focus(), "two");
    EXPECT_TRUE(w.runtime.keys().empty()) << "Tab is the buttons' own";
}

TEST(KeyFocus, SpaceAndEnterPressTheFocusedButtonOtherwiseTheyReachTheGame) {
    Buttons w;
    w.press(Key::Space);
    EXPECT_TRUE(w.clicks.empty());
    EXPECT_EQ(w.runtime.keys(), (std::vector<rt::KeyPress>{{Key::Space, false}}));
    // The key press leaves the focus where it is, so the second Tab goes on from "one" to "two"
    // and each button is clicked once.
    w.press(Key::Tab);
    w.press(Key::Enter);
    w.press(Key::Tab);
    w.press(Key::Space);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(w.runtime.keys().empty());
    // An arrow goes back to the game, taking the focus away.
    w.press(Key::Left, true);
    EXPECT_EQ(w.focus(), "none");
    EXPECT_EQ(w.runtime.keys(), (std::vector<rt::KeyPress>{{Key::Left, true}}));
    w.frames(1);
    EXPECT_TRUE(w.runtime.keys().empty()) << "keys last one frame";
}

TEST(KeyFocus, ACoverTakesTheFocusAwayAndTheFocusedButtonIsFramed) {
    Buttons w;
    // Switched on before the frames whose drawn items are read back through lastFrame().
    w.backend.setRecording(true);
    w.press(Key::Tab);
    // Counts the horizontal bars of the focus frame: items drawn for button "one" with an empty
    // picture and a height of 5. The picture pointer is tested before it is followed, and each
    // match adds 1 as a bool.
    auto framed = [&] {
        int bars = 0;
        for (const rt::DrawItem& d : w.backend.lastFrame().ui)
            bars += d.object == w.runtime.findPath("Canvas/one") && d.picture &&
                    d.picture->empty() && d.size.y == 5;
        return bars;
    };
    EXPECT_EQ(framed(), 2) << "the top and bottom bars of the frame";
    w.cover->setActive(true);
    // No key is sent in this frame, so the focus has to go because of the cover alone and not at
    // the next key.
    w.frames(1);
    EXPECT_EQ(w.focus(), "none");
    w.press(Key::Enter);
    EXPECT_TRUE(w.clicks.empty()) << "a button under a cover cannot be pressed by a key either";
    w.press(Key::Tab);
    EXPECT_EQ(w.focus(), "none") << "nothing to reach";
}

}  // namespace
