// The game as set up for a run: its house adverts and the words it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/ads/ads_sdk.h"
#include "platform/services/ads/sim_ads.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

// True if every byte is below 0x80, and so for an empty string too. The bytes are read as unsigned
// char because a plain char may be signed, and a byte such as 0xE3 would then be negative and pass
// as ASCII.
bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

TEST(Game, HouseAdvertsShowTheirPictureAndWordsInThePlayersLanguage) {
    for (const char* lang : {"ja", "en"}) {
        // Store and runtime are made anew for each language, so nothing set up for the first
        // carries over to the second.
        auto store = rt::makeMemorySettings();
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, *store, 1);
        Options o;
        o.headless = true;
        o.language = lang;
        setUpGame(runtime, o, ::testing::TempDir());
        runtime.tick(1.0 / 60);
        // The cast gives null if the service is missing or is not the simulated network, and the
        // ASSERT then stops the test before config() is called.
        auto* network = dynamic_cast<rt::SimAdNetwork*>(runtime.service<rt::AdsSdk>());
        ASSERT_TRUE(network);
        const rt::SimAdsConfig& c = network->config();
        for (const rt::SimAdCreative* ad :
             {&c.banner, &c.rectangle, &c.interstitial, &c.rewarded}) {
            // The picture is named without an extension, relative to the resource root.
            EXPECT_TRUE(std::filesystem::exists(gameResourceRoot() / (ad->picture + ".svg")))
                << ad->picture;
            EXPECT_FALSE(ad->title.empty()) << ad->picture;
            EXPECT_FALSE(ad->text.empty()) << ad->picture;
            const bool japanese = std::string(lang) == "ja";
            // Title and text are joined before the check. English must be ASCII throughout, while
            // Japanese needs only one byte outside ASCII, so a title in Latin letters is fine if
            // the text is Japanese.
            EXPECT_EQ(ascii(ad->title + ad->text), !japanese) << lang << " " << ad->title;
        }
    }
}

}  // namespace

namespace {

// The icon advert of the title and the stage select sits on the screen and covers no button the
// player needs: a press on any button lands on that button, not on the advert.
TEST(Game, IconAdvertsShowOnTheTitleAndTheStageSelectClearOfEveryButton) {
    for (const char* scene : {"Title", "Select"}) {
        auto store = rt::makeMemorySettings();
        progress::storeBool(*store, progress::kShowOpeningKey, false);  // the story was seen
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, *store, 1);
        Options o;
        o.headless = true;
        o.scene = scene;
        setUpGame(runtime, o, ::testing::TempDir());
        // 120 frames of 1/60 second let the scene run for two seconds before the positions are
        // read.
        for (int i = 0; i < 120; ++i) runtime.tick(1.0 / 60);
        ASSERT_EQ(runtime.activeScene(), scene);
        rt::Object* advert = runtime.find("IconAD");
        ASSERT_TRUE(advert && advert->activeInHierarchy()) << scene;
        const rt::UiRect::Rect a = advert->uiRect()->worldRect();
        const rt::ScreenInfo screen = runtime.screen();
        // The origin is the centre of the screen, so the bounds are half its size: at a width of
        // 400, the advert must lie between -200 and 200.
        EXPECT_GE(a.x, -screen.width / 2) << scene;
        EXPECT_LE(a.x + a.w, screen.width / 2) << scene;
        EXPECT_LE(a.y + a.h, screen.height / 2) << scene;
        // Inside this lambda, o is the object being visited and hides the Options of the same
        // name. Objects that are not buttons, or have no rectangle, are passed over.
        runtime.forEachActive([&](rt::Object& o) {
            if (&o == advert || !o.get<rt::Button>() || !o.uiRect()) return;
            if (o.parent() && o.parent()->name() == "AdBanners") return;  // the banner's own
            const rt::UiRect::Rect b = o.uiRect()->worldRect();
            // Two rectangles are apart if one lies wholly to one side of the other on either axis.
            // Touching edges are allowed: an advert from 0 to 50 and a button that starts at 50 do
            // not overlap.
            const bool apart =
                b.x >= a.x + a.w || a.x >= b.x + b.w || b.y >= a.y + a.h || a.y >= b.y + b.h;
            EXPECT_TRUE(apart) << scene << ": the advert covers \"" << o.name() << "\"";
        });
    }
}

}  // namespace

namespace {

// A store that could not write to its file when it opened.
class RefusingStore final : public rt::Settings {
  public:
    explicit RefusingStore(rt::StoreTrouble trouble) : trouble_(trouble) {}
    int32_t getInt(std::string_view k, int32_t d) const override { return s_->getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return s_->getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override {
        return s_->getString(k, d);
    }
    bool hasKey(std::string_view k) const override { return s_->hasKey(k); }
    // The comma operator carries out the write in memory, drops its result and returns false, so
    // the value can be read back although the caller is told it was refused.
    bool setInt(std::string_view k, int32_t v) override { return s_->setInt(k, v), false; }
    bool setFloat(std::string_view k, float v) override { return s_->setFloat(k, v), false; }
    bool setString(std::string_view k, std::string_view v) override {
        return s_->setString(k, v), false;
    }
    void deleteAll() override { s_->deleteAll(); }
    void save() override {}
    std::vector<Entry> entries() const override { return s_->entries(); }
    // Gives the reason chosen by the test, from which the words of the notice are expected to
    // follow.
    rt::StoreTrouble openingTrouble() const override { return trouble_; }

  private:
    std::unique_ptr<rt::Settings> s_ = rt::makeMemorySettings();
    rt::StoreTrouble trouble_;
};

// The player hears, in their language, why progress is not being saved: over the splash and the
// first scenes, for a few seconds.
TEST(Game, AStoreThatCannotBeWrittenAtStartIsToldOnScreenInThePlayersLanguage) {
    // Only the first entry spells out std::tuple: it fixes the element type, and the braces after
    // it are converted to that type.
    for (const auto& [trouble, lang, words] :
         {std::tuple{rt::StoreTrouble::DiskFull, "en", "The disk is full."},
          {rt::StoreTrouble::InUse, "en", "Another program is using the save file."},
          {rt::StoreTrouble::ReadOnly, "ja", "セーブフォルダに書きこめません。"},
          {rt::StoreTrouble::DiskFull, "ja", "ディスクがいっぱいです。"}}) {
        // Declared before the runtime, which keeps using it and so has to be destroyed first.
        RefusingStore store(trouble);
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, store, 1);
        Options o;
        o.headless = true;
        o.language = lang;
        setUpGame(runtime, o, ::testing::TempDir());
        runtime.tick(1.0 / 60);
        runtime.loadScene("Select");  // a scene change keeps it
        // One more second of play on the new scene, after which the notice must still be there.
        for (int i = 0; i < 60; ++i) runtime.tick(1.0 / 60);
        const rt::Object* text = runtime.findPath("StoreNotice/Band/Text");
        ASSERT_TRUE(text && text->activeInHierarchy()) << words;
        // Only the beginning of the label is compared, so the sentence may go on after these
        // words.
        EXPECT_EQ(text->get<rt::Label>()->text.rfind(words, 0), 0u) << text->get<rt::Label>()->text;
        // 6 * 60 = 360 frames, which makes about seven seconds since the start. The notice thus
        // has to last longer than one second and be gone by the seventh; a longer display time
        // needs a larger count here.
        for (int i = 0; i < 6 * 60; ++i) runtime.tick(1.0 / 60);
        EXPECT_EQ(runtime.findPath("StoreNotice"), nullptr) << "gone once read";
    }
    // The counterpart: the same start with an ordinary memory store, where the notice must not
    // appear at all.
    rt::HeadlessBackend backend;
    auto store = rt::makeMemorySettings();
    rt::Runtime runtime(backend, *store, 1);
    Options o;
    o.headless = true;
    setUpGame(runtime, o, ::testing::TempDir());
    runtime.tick(1.0 / 60);
    EXPECT_EQ(runtime.findPath("StoreNotice"), nullptr) << "a store that writes says nothing";
}

}  // namespace
