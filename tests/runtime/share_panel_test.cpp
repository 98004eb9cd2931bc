/*
 * Tests the panel that shows a share's picture and words over the running game. Each test builds a
 * world with the panel, a picture file on disk and a game button filling the screen, opens the
 * panel and steps frames before looking its objects up by path. Results are read from the labels,
 * from the headless backend's record of made pictures and from the button's press counter.
 */
#include "platform/services/share/share_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kit/scene_kit.h"
#include "platform/ui/ui.h"
#include "png_bytes.h"
#include "test_world.h"
#include "tests/support/press_ui.h"

namespace {

struct ShareWorld : TestWorld {
    rt::SharePanel& panel = rt::installSharePanel(runtime, "Copied!");
    // Each world writes and removes this same path, so two of them must not be alive at once.
    std::filesystem::path shot =
        std::filesystem::path(::testing::TempDir()) / "korokuji-share-panel.png";
    int gamePresses = 0;

    ShareWorld() {
        // The stream is a temporary that closes with this statement, so the file is complete
        // before a panel opens it.
        std::ofstream(shot, std::ios::binary) << pngHeaderBytes(640, 1136);
        // The game behind the panel: a button over the whole screen.
        rt::Object& canvas = rt::kit::canvas(runtime);
        rt::kit::button(runtime, "Game", canvas, "", {}, {640, 1136}, {0.5f, 0.5f}, {},
                        [this] { ++gamePresses; });
        frames(1);
    }
    ~ShareWorld() { std::filesystem::remove(shot); }

    std::string text(const char* name) {
        rt::Object* o = runtime.findPath(std::string("SharePanel/ShareBox/") + name);
        return o ? o->get<rt::Label>()->text : "<none>";
    }
};

TEST(SharePanel, ShowsThePictureTheWordsAsAPersonReadsThemAndTheCaption) {
    ShareWorld w;
    w.panel.show(w.shot, "Cleared in 12.34 s!\n#whales\n\n.", "");
    w.frames(1);
    ASSERT_TRUE(w.panel.isOpen());
    EXPECT_EQ(w.text("ShareMessage"), "Cleared in 12.34 s!\n#whales") << "no lone \".\" line";
    EXPECT_EQ(w.text("ShareCaption"), "Copied!");
    rt::Object* picture = w.runtime.findPath("SharePanel/ShareBox/SharePicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(w.backend.madePictures().count(picture->get<rt::Image>()->picture), 1u);
    // In the picture's proportions, the words beside it inside the panel.
    const rt::Vec2 size = picture->uiRect()->size;
    EXPECT_NEAR(size.x / size.y, 640.0f / 1136, 1e-3f);

    // A heading goes above the message; an unreadable picture leaves the words the whole width.
    w.panel.show(w.shot.string() + ".missing", "Message", "Heading");
    w.frames(1);
    EXPECT_EQ(w.text("ShareMessage"), "Heading\nMessage");
    EXPECT_EQ(w.runtime.findPath("SharePanel/ShareBox/SharePicture"), nullptr);
    EXPECT_TRUE(w.backend.madePictures().empty()) << "the first panel's picture went with it";
}

TEST(SharePanel, APressAnywhereClosesItAndGoesNoFurtherAndTimeClosesItToo) {
    ShareWorld w;
    w.panel.show(w.shot, "Message", "");
    w.frames(1);
    support::pressUi(w, *w.runtime.findPath("SharePanel/ShareBox"));
    EXPECT_FALSE(w.panel.isOpen());
    EXPECT_EQ(w.gamePresses, 0) << "the press that closes the panel is not the game's";
    EXPECT_TRUE(w.backend.madePictures().empty());
    support::pressUi(w, *w.runtime.findPath("Canvas/Game"));
    EXPECT_EQ(w.gamePresses, 1) << "the next press is the game's again";

    w.panel.show(w.shot, "Message", "");
    // `run` stops on the first frame at or past its target, up to 1/60 s late; the 0.1 s margin on
    // either side of the limit absorbs that.
    w.run(rt::SharePanel::kShownFor - 0.1);
    EXPECT_TRUE(w.panel.isOpen());
    w.run(0.2);
    EXPECT_FALSE(w.panel.isOpen());
    EXPECT_TRUE(w.backend.madePictures().empty());
}

}  // namespace
