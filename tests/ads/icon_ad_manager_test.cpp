// Icon adverts on the table-driven web service: the list, the rotation, the press, and what
// happens when a download fails. Presses go through the pointer.
#include "ads/icon_ad_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include "../runtime/png_bytes.h"
#include "ads/icon_advert.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/services/web/fake_web.h"
#include "platform/ui/ui.h"
#include "tests/support/press_ui.h"

namespace {

constexpr const char* kList = "http://ads.example/list.txt";
constexpr const char* kDefaultAndroid = "https://store.example/android-default";
constexpr const char* kDefaultIos = "https://store.example/ios-default";

std::string advert(const std::string& name, bool android = true, bool ios = true) {
    return name + ",http://ads.example/" + name + ".png," +
           (ios ? "https://ios.example/" + name : "") + "," +
           (android ? "https://android.example/" + name : "");
}

// Members are built in the order declared, so the settings and backend must stay above the runtime
// that takes them, and the runtime above the web and phone services installed into it. The plain
// values below are read later: iconLatency by serve(), the others when start() loads the scene. A
// test must change them before those calls.
struct IconWorld {
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};
    rt::FakeWebService& web = rt::installFakeWeb(runtime);
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    // 07:08:09.123 UTC on 5 March 2024, seen from nine hours ahead, so local stamps read 16:08:09.
    rt::FixedClock clock{1709622489'123000, 9 * 3600};
    int reflashTime = 5;
    double iconLatency = 0.5;
    std::string listAddress = kList;
    std::string defaultAndroid = kDefaultAndroid;

    // The scene builder captures this and reads the fields when the scene loads, not here. That
    // lets a test adjust them after construction, and it ties the world to its address: it must
    // not be moved.
    IconWorld() {
        runtime.setClock(clock);
        runtime.registerScene("Icons", [this](rt::Runtime& rt) {
            rt::Object& canvas = rt::kit::canvas(rt);
            auto& m =
                *ads::buildIconAdvert(rt, canvas, {0.5f, 0}, {0, 200}).get<ads::IconAdManager>();
            m.textURL = listAddress;
            m.reflashTime = reflashTime;
            m.default_Android_URL = defaultAndroid;
            m.default_iOS_URL = kDefaultIos;
            // Set explicitly so that the tests can expect Android links; one test switches it
            // while the scene is running.
            m.platform = ads::StorePlatform::Android;
        });
    }
    // Serves the list (after 0.2 s) and an icon for every advert named in it.
    void serve(const std::vector<std::string>& lines, const std::string& lineEnd = "\n") {
        // The parser drops the first line whatever it holds, so without this header the first
        // advert would be lost.
        std::string text = "text,iconURL,iOSURL,androidURL" + lineEnd;
        for (const std::string& l : lines) {
            text += l + lineEnd;
            // The icon's route comes from the caption, not from the address in the line. A line
            // whose two names differ needs them to be matched up by the test.
            const std::string name = l.substr(0, l.find(','));
            web.route("http://ads.example/" + name + ".png",
                      {200, pngHeaderBytes(64, 64), iconLatency, {}});
        }
        web.route(kList, {200, text, 0.2, {}});
    }
    void start() {
        // The frame that follows sends the request for the list, so the delays in the tests count
        // from about here.
        runtime.loadScene("Icons");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The wall clock and the runtime's time are separate and have to move together. The
            // clock goes first, so code run by the tick sees the new time: the first frame adds
            // 16,666 microseconds and turns .123 into .139.
            clock.advance(1'000'000 / 60);
            runtime.tick(1.0 / 60);
        }
    }
    void run(double seconds) {
        // Summed frame times carry rounding errors. The small margin stops a total that falls a
        // hair short of the end from costing one more frame.
        const double end = runtime.time().time + seconds - 1e-9;
        while (runtime.time().time < end) frames(1);
    }
    // Looked up afresh on each call, so no pointer outlives its scene. The result is dereferenced
    // unchecked, so call this and the two accessors below only once the scene is loaded.
    ads::IconAdManager& manager() { return *runtime.find("IconAD")->get<ads::IconAdManager>(); }
    rt::Image& image() { return *runtime.findPath("Canvas/IconAD/IconImage")->get<rt::Image>(); }
    rt::Object& caption() { return *runtime.findPath("Canvas/IconAD/IconText"); }
    // Picture and caption must both be on; if just one of them is, the advert counts as hidden.
    bool shown() { return image().enabled && caption().activeSelf(); }
    std::string text() { return shown() ? caption().get<rt::Label>()->text : "(hidden)"; }
    // Presses where a player would, and returns what opened.
    std::vector<std::string> press() {
        // The recorder keeps adding to one list, so the count taken before the press separates the
        // new addresses from those of earlier presses. A press that opens nothing gives an empty
        // list.
        const size_t before = phone.openedUrls().size();
        support::pressUi(*this, *runtime.find("IconAD"));
        return {phone.openedUrls().begin() + static_cast<long>(before), phone.openedUrls().end()};
    }
    // Every caption shown over `seconds`, each time it changed.
    std::vector<std::string> watch(double seconds) {
        std::vector<std::string> seen;
        const double end = runtime.time().time + seconds - 1e-9;
        while (runtime.time().time < end) {
            frames(1);
            // The first frame always adds an entry, so an unchanging caption gives a list of one.
            // An advert that is loaded again with the same caption adds nothing, and a hidden
            // advert shows up as "(hidden)".
            if (seen.empty() || seen.back() != text()) seen.push_back(text());
        }
        return seen;
    }
};

using Opened = std::vector<std::string>;

TEST(IconAds, HiddenUntilTheFirstIconArrives) {
    IconWorld w;
    w.serve({advert("A"), advert("B")});
    w.start();
    EXPECT_FALSE(w.image().enabled);
    EXPECT_FALSE(w.caption().activeSelf());
    // -1 means that no list has been read yet; a list without adverts gives 0.
    EXPECT_EQ(w.manager().numOfLine, -1);
    // The list lands at 0.2 s and the icon at 0.7 s, so 0.3 s falls between the two and 0.8 s
    // after both.
    w.run(0.3);
    EXPECT_EQ(w.manager().numOfLine, 2) << "the list arrived";
    EXPECT_FALSE(w.shown()) << "its icon is still on its way";
    w.run(0.5);
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.image().picture, *w.backend.madePictures().begin());
}

TEST(IconAds, EveryDownloadCarriesTheLocalTimeStamp) {
    IconWorld w;
    w.serve({advert("A"), advert("B")});
    w.start();
    // The requests go out at about 0, 0.2 and 5.7 s: the first icon shows at 0.7 s and stays for 5
    // s. Six seconds therefore take in the third request and stop before a fourth.
    w.run(6);
    const std::vector<std::string>& asked = w.web.requested();
    ASSERT_EQ(asked.size(), 3u) << "the list, an icon, the next icon";
    EXPECT_EQ(asked[0], std::string(kList) + "?p=240305160809139") << "local time, first frame";
    const std::regex stamped(R"(http://ads\.example/[AB]\.png\?p=\d{15})");
    EXPECT_TRUE(std::regex_match(asked[1], stamped)) << asked[1];
    EXPECT_TRUE(std::regex_match(asked[2], stamped)) << asked[2];
    // The last 15 characters are the stamp. The two icon requests lie over five seconds apart, so
    // equal stamps would mean that the time was not read anew.
    EXPECT_NE(asked[1].substr(asked[1].size() - 15), asked[2].substr(asked[2].size() - 15));
}

TEST(IconAds, TwoAdvertsAlternateEveryReflashTimePlusTheDownload) {
    IconWorld w;
    w.serve({advert("A"), advert("B")});
    w.start();
    w.run(0.8);
    ASSERT_TRUE(w.shown());
    // The test does not assume which advert is picked first; it reads it from the screen and works
    // out the other.
    const std::string first = w.text();
    const std::string second = first == "A" ? "B" : "A";
    // Shown at 0.7 s (the list after 0.2 s, the icon 0.5 s later); the next at 0.7 + 5 + 0.5.
    w.run(5.3);
    EXPECT_EQ(w.text(), first) << "5 s on screen, then 0.5 s for the next icon";
    w.run(0.2);
    EXPECT_EQ(w.text(), second);
    // Changes come every 5.5 s. From about 6.3 s the watch covers those at 11.7, 17.2, 22.7 and
    // 28.2 s, which with the caption at the start makes five entries.
    EXPECT_EQ(w.watch(24), (std::vector<std::string>{second, first, second, first, second}));
    EXPECT_EQ(w.backend.madePictures().size(), 1u) << "each icon replaces the last";
    EXPECT_EQ(w.press(), Opened{"https://android.example/" + second});
}

TEST(IconAds, OnlyAdvertsWithAStoreLinkForThisPlatformAreShown) {
    IconWorld w;
    w.iconLatency = 0;
    // Two adverts have an Android link, one has an iOS link alone and one has none, so just A and
    // B may appear.
    w.serve(
        {advert("A"), advert("IosOnly", false, true), advert("B"), advert("None", false, false)});
    w.start();
    w.run(0.5);
    const std::vector<std::string> seen = w.watch(40);
    // With no icon delay a change comes about every 5 s, roughly eight in 40 s. The lower bound
    // proves that the rotation keeps going past the adverts it has to skip.
    EXPECT_GE(seen.size(), 7u);
    for (const std::string& caption : seen)
        EXPECT_TRUE(caption == "A" || caption == "B") << caption;
}

TEST(IconAds, WhenNoAdvertHasALinkTheOnePickedIsShownAnyway) {
    IconWorld w;
    w.iconLatency = 0;
    // A has an iOS link and B has none, so on Android neither qualifies and the search for a
    // usable advert has to end by itself.
    w.serve({advert("A", false, true), advert("B", false, false)});
    w.start();
    w.run(0.5);
    ASSERT_TRUE(w.shown());
    const std::vector<std::string> seen = w.watch(12);
    ASSERT_EQ(seen.size(), 1u) << "the same advert, loaded again and again";
    EXPECT_EQ(w.press(), Opened{kDefaultAndroid}) << "an empty link opens the default page";
}

TEST(IconAds, CaptionsBreakLinesAtHashMarks) {
    IconWorld w;
    w.reflashTime = 0;
    // This call is here for the route to W.png; the list it serves is replaced just below. Given
    // the real caption, serve() would have made a route named after "Whale#puzzle". B has no
    // Android link, so the advert under test is the one shown.
    w.serve({"W,http://ads.example/W.png,https://i/W,https://a/W", advert("B", false)});
    w.web.route(kList, {200,
                        "h\nWhale#puzzle,http://ads.example/W.png,https://i/W,https://a/W\n" +
                            advert("B", false) + "\n",
                        0,
                        {}});
    w.start();
    w.run(1);
    EXPECT_EQ(w.text(), "Whale\npuzzle");
}

TEST(IconAds, EveryKindOfLineEndReadsTheSame) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        IconWorld w;
        w.serve({advert("A"), advert("B")}, end);
        w.start();
        w.run(1);
        EXPECT_EQ(w.manager().numOfLine, 2);
        // The Android link is the last field, so a carriage return left over from "\r\n" would
        // show up here.
        EXPECT_EQ(w.manager().iconData[1].androidURL, "https://android.example/B")
            << "no line end left in the last field";
        EXPECT_TRUE(w.shown());
    }
}

TEST(IconAds, WithoutRotationTheFirstAdvertStays) {
    IconWorld w;
    w.reflashTime = 0;
    w.serve({advert("A"), advert("B")});
    w.start();
    w.run(1);
    const std::string first = w.text();
    EXPECT_EQ(w.watch(30), std::vector<std::string>{first});
    // A reflash time of 0 turns the rotation off: after 31 s there are still just two requests,
    // the list and one icon.
    EXPECT_EQ(w.web.requested().size(), 2u);
}

TEST(IconAds, AListOfOneAdvertShowsNoIconButAPressOpensItsPage) {
    IconWorld w;
    w.serve({advert("A")});
    w.start();
    // Far beyond the 0.7 s that a list and an icon would need, so a missing icon is not merely
    // late.
    w.run(3);
    EXPECT_EQ(w.manager().numOfLine, 1);
    EXPECT_FALSE(w.shown());
    EXPECT_EQ(w.web.requested().size(), 1u) << "no icon is asked for";
    EXPECT_EQ(w.press(), Opened{"https://android.example/A"});
}

TEST(IconAds, AHeaderOnlyListOrNoListOpensTheDefaultPage) {
    for (const bool listServed : {true, false}) {
        IconWorld w;
        if (listServed) w.serve({"short,line"});  // a header and one line that is no advert
        w.start();
        w.run(3);
        // A list that was read but holds no advert gives 0, and one that never arrived leaves -1.
        // A press treats both alike.
        EXPECT_EQ(w.manager().numOfLine, listServed ? 0 : -1);
        EXPECT_FALSE(w.shown());
        EXPECT_EQ(w.press(), Opened{kDefaultAndroid});
        // The second press follows the new value without a reload, so the platform is looked up at
        // the press.
        w.manager().platform = ads::StorePlatform::IOS;
        EXPECT_EQ(w.press(), Opened{kDefaultIos});
    }
}

TEST(IconAds, WithoutAListAddressNothingIsAskedForAndWithoutADefaultPageAPressOpensNothing) {
    IconWorld w;
    w.listAddress = "";
    w.defaultAndroid = "";
    w.serve({advert("A"), advert("B")});
    w.start();
    // Longer than two rotation periods, so a timer started without a list would have shown itself.
    w.run(12);
    EXPECT_TRUE(w.web.requested().empty());
    EXPECT_FALSE(w.shown());
    EXPECT_EQ(w.press(), Opened{});
}

TEST(IconAds, AFailedIconEndsTheRotationAndTheAdvertOnScreenStays) {
    IconWorld w;
    w.serve({advert("A"), advert("B")});
    w.start();
    w.run(0.8);
    ASSERT_TRUE(w.shown());
    const std::string first = w.text();
    const std::string second = first == "A" ? "B" : "A";
    // The other icon is not asked for until about 5.7 s, so replacing its route now makes that
    // very download fail, at about 6.2 s.
    w.web.route("http://ads.example/" + second + ".png", {503, "", 0.5, {}});
    EXPECT_EQ(w.watch(30), std::vector<std::string>{first});
    EXPECT_FALSE(w.manager().isInvoking("changeIconAD"));
    EXPECT_EQ(w.web.requested().size(), 3u) << "no retry";
    // The failed advert had already been picked, so the link has to follow the picture on screen
    // rather than the latest pick.
    EXPECT_EQ(w.press(), Opened{"https://android.example/" + first})
        << "the press opens the page of the advert the player sees";
}

TEST(IconAds, APressWhileTheNextIconLoadsOpensTheOneOnScreen) {
    IconWorld w;
    w.iconLatency = 2;
    w.serve({advert("A"), advert("B")});
    w.start();
    w.run(2.5);
    ASSERT_TRUE(w.shown());
    const std::string first = w.text();
    // The first icon shows at 2.2 s, and the next is asked for at 7.2 s and lands at 9.2 s. The
    // press at about 8 s falls within that download.
    w.run(5.5);  // the next icon is on its way
    ASSERT_EQ(w.text(), first);
    EXPECT_EQ(w.press(), Opened{"https://android.example/" + first});
}

TEST(IconAds, UnsafeLinksFromTheListNeverOpen) {
    IconWorld w;
    w.reflashTime = 0;
    // Both adverts carry a link that is not a web address, so the result does not depend on which
    // is picked. The default page must not open in its place either.
    w.serve({"A,http://ads.example/A.png,x,javascript:alert(1)",
             "B,http://ads.example/B.png,x,file:///etc/passwd"});
    w.start();
    w.run(1);
    ASSERT_TRUE(w.shown());
    EXPECT_TRUE(w.press().empty());
}

TEST(IconAds, LeavingTheSceneEndsEverything) {
    IconWorld w;
    w.runtime.registerScene("Empty", [](rt::Runtime&) {});
    w.serve({advert("A"), advert("B")});
    w.start();
    w.run(6);  // the second icon is being downloaded
    EXPECT_EQ(w.web.pending(), 1u);
    w.runtime.loadScene("Empty");
    w.frames(3);
    EXPECT_EQ(w.web.pending(), 0u);
    EXPECT_TRUE(w.backend.madePictures().empty()) << "the icon went with its scene";
    w.run(20);
    // The count stays at the list and two icons for 20 s more, so neither a timer nor a late
    // answer has outlived the scene.
    EXPECT_EQ(w.web.requested().size(), 3u);
}

}  // namespace
