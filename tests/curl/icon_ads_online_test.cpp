// Icon adverts against a real (and sometimes hostile) server: whatever it sends, the advert
// ends in its failure behaviour, nothing unsafe opens and the game goes on.
#include <gtest/gtest.h>

#include "ads/icon_ad_manager.h"
#include "ads/icon_advert.h"
#include "platform/kit/scene_kit.h"
#include "platform/ui/ui.h"
#include "test_server.h"
#include "tests/support/press_ui.h"

namespace {

// Given to both platform defaults, so a press that falls back opens this address whichever of the
// two is read.
constexpr const char* kDefaultLink = "https://store.example/default";

// A scene with one icon advert on the list at `list`, rotating every 2 s; each frame waits for
// the network, so game time runs exactly.
struct IconScene : OnlineWorld {
    // Static because it builds the argument of the base constructor, when no member of IconScene
    // exists yet.
    static rt::CurlWebConfig settled() {
        rt::CurlWebConfig c;
        c.settle = true;
        c.limits.totalSeconds = 1.5;  // the silent server ends sooner than the game's 10 s
        return c;
    }
    explicit IconScene(const std::string& list) : OnlineWorld(settled()) {
        // The list is captured by value: the runtime keeps the builder, which may run after the
        // constructor's reference has ended.
        runtime.registerScene("Icons", [list](rt::Runtime& rt) {
            rt::Object& canvas = rt::kit::canvas(rt);
            rt::Object& card = ads::buildIconAdvert(rt, canvas, {0.5f, 0.5f}, {0, 0});
            auto& m = *card.get<ads::IconAdManager>();
            m.textURL = list;
            m.reflashTime = 2;
            m.default_Android_URL = m.default_iOS_URL = kDefaultLink;
        });
        runtime.loadScene("Icons");
        frames(1);
    }
    ads::IconAdManager& manager() { return *runtime.find("IconAD")->get<ads::IconAdManager>(); }
    rt::Image& image() { return *runtime.findPath("Canvas/IconAD/IconImage")->get<rt::Image>(); }
    rt::Object& caption() { return *runtime.findPath("Canvas/IconAD/IconText"); }
    std::string captionText() { return caption().get<rt::Label>()->text; }
    // Needs both the picture and its caption, so a false answer says only that at least one of
    // them is hidden.
    bool iconShown() { return image().enabled && caption().activeSelf(); }
    void pressAdvert() { support::pressUi(*this, *runtime.find("IconAD")); }
};

TEST(OnlineIconAds, TwoAdvertsAlternateAndAPressOpensTheOneShown) {
    TestServer server;
    ASSERT_TRUE(server.running());
    IconScene w(server.url("/list.txt"));
    w.frames(3);
    ASSERT_TRUE(w.iconShown());
    // Either advert may come first, so the test remembers the starting caption and judges the rest
    // against it.
    const std::string first = w.captionText();
    // Each run of 2.1 s passes one 2 s turn: the four frames so far take about 0.07 s, so the runs
    // end near 2.17 s and 4.27 s, after one turn and after two.
    w.run(2.1);
    ASSERT_TRUE(w.iconShown());
    EXPECT_NE(w.captionText(), first);
    w.run(2.1);
    EXPECT_EQ(w.captionText(), first);
    EXPECT_EQ(w.backend.madePictures().size(), 1u) << "the picture shown before is released";

    w.pressAdvert();
    ASSERT_EQ(w.phone.openedUrls().size(), 1u);
    EXPECT_EQ(w.phone.openedUrls()[0],
              first == "A\nfirst" ? "https://android.example/a" : "https://android.example/b");
}

TEST(OnlineIconAds, AHostileListLeavesTheAdvertHiddenAndAPressOpensTheDefault) {
    TestServer server;
    ASSERT_TRUE(server.running());
    for (const char* path : {"/big.txt", "/big-chunked.txt", "/silent", "/trickle", "/to-file",
                             "/to-other-scheme", "/loop", "/missing"}) {
        IconScene w(server.url(path));
        // The frames wait for the network, so these 120 ticks are enough even for the silent
        // server, whose real wait falls inside a frame.
        w.run(2);
        EXPECT_EQ(w.manager().numOfLine, -1) << path;
        EXPECT_FALSE(w.iconShown()) << path;
        w.pressAdvert();
        ASSERT_EQ(w.phone.openedUrls().size(), 1u) << path;
        EXPECT_EQ(w.phone.openedUrls()[0], kDefaultLink) << path;
    }
}

TEST(OnlineIconAds, AnIconThatIsNoPictureEndsTheRotationAndKeepsTheAdvertShown) {
    TestServer server;
    ASSERT_TRUE(server.running());
    // A's icon is fine; B's is a web page. Whichever comes first, after B the rotation stops.
    IconScene w(server.url("/list-bad-icon.txt"));
    w.run(10);
    EXPECT_FALSE(w.manager().isInvoking("changeIconAD"));
    w.pressAdvert();
    ASSERT_EQ(w.phone.openedUrls().size(), 1u);
    // Two outcomes are right. With A first, its picture, caption and link outlast B's failure.
    // With B first no icon is on screen, yet the press opens B's own link and not the default.
    if (w.iconShown()) {
        EXPECT_EQ(w.captionText(), "A");
        EXPECT_EQ(w.phone.openedUrls()[0], "https://android.example/a")
            << "the advert on screen and its link stay";
    } else {
        EXPECT_EQ(w.phone.openedUrls()[0], "https://android.example/b");
    }
}

TEST(OnlineIconAds, AbsurdAndEmptyPicturesShowNothing) {
    TestServer server;
    ASSERT_TRUE(server.running());
    IconScene w(server.url("/list-huge-icon.txt"));  // 100,000 x 100,000 pixels; no bytes
    w.run(10);
    // Both lines were counted, so the list itself arrived and the advert is hidden because of its
    // pictures.
    EXPECT_EQ(w.manager().numOfLine, 2);
    EXPECT_FALSE(w.iconShown());
    EXPECT_TRUE(w.backend.madePictures().empty());
    EXPECT_FALSE(w.manager().isInvoking("changeIconAD"));
}

TEST(OnlineIconAds, StoreLinksThatAreNotWebPagesNeverOpen) {
    TestServer server;
    ASSERT_TRUE(server.running());
    IconScene w(server.url("/list-unsafe-links.txt"));
    w.frames(3);
    ASSERT_TRUE(w.iconShown());
    w.pressAdvert();
    // Goes past the 2 s turn, so the second press tries the next advert's link. The empty record
    // also shows that kDefaultLink does not step in for a refused link.
    w.run(2.1);
    w.pressAdvert();
    EXPECT_TRUE(w.phone.openedUrls().empty());
}

TEST(OnlineIconAds, InvalidUtf8CaptionsShowReplacementCharacters) {
    TestServer server;
    ASSERT_TRUE(server.running());
    IconScene w(server.url("/list-invalid-utf8.txt"));
    w.frames(3);
    ASSERT_TRUE(w.iconShown());
    // If B came first, one turn brings up A, whose caption holds the broken bytes.
    if (w.captionText() == "B") w.run(2.1);
    // EF BF BD is U+FFFD in UTF-8, expected four times. The line break stands where the list's
    // text has '#', as the web service test of the same list shows.
    EXPECT_EQ(w.captionText(), "A\xEF\xBF\xBD\xEF\xBF\xBD\nfi\xEF\xBF\xBD\xEF\xBF\xBDrst");
}

TEST(OnlineIconAds, AListOfAHundredThousandLinesIsReadAndRotates) {
    TestServer server;
    ASSERT_TRUE(server.running());
    IconScene w(server.url("/list-100k.txt"));
    w.frames(3);
    EXPECT_EQ(w.manager().numOfLine, 100000);
    ASSERT_TRUE(w.iconShown());
    const std::string first = w.captionText();
    w.run(2.1);
    EXPECT_NE(w.captionText(), first) << "the rotation skips the adverts without a store link";
    EXPECT_TRUE(w.captionText() == "A\nfirst" || w.captionText() == "B") << w.captionText();
}

TEST(OnlineIconAds, LeavingTheSceneCancelsItsDownloads) {
    TestServer server;
    ASSERT_TRUE(server.running());
    rt::CurlWebConfig config;  // not settled: the frames do not wait for the silent server
    OnlineWorld w(config);
    w.runtime.registerScene("Icons", [&](rt::Runtime& rt) {
        rt::Object& canvas = rt::kit::canvas(rt);
        ads::buildIconAdvert(rt, canvas, {0.5f, 0.5f}, {0, 0}).get<ads::IconAdManager>()->textURL =
            server.url("/silent");
    });
    w.runtime.registerScene("Empty", [](rt::Runtime&) {});
    w.runtime.loadScene("Icons");
    w.frames(3);
    // One request must be in flight first, or the zero at the end would prove nothing.
    EXPECT_EQ(w.web.busy(), 1u);
    w.runtime.loadScene("Empty");
    // At most 300 rounds of 5 ms, a little over 1.5 s of real time: far below the game's 10 s
    // limit, so a count of zero comes from the cancel and not from a timeout.
    for (int i = 0; i < 300 && w.web.busy() > 0; ++i) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(w.web.busy(), 0u);
}

}  // namespace
