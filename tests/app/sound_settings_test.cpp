// The player's sound settings in the title's settings panel: the sound switch and the music and
// effects volumes, set through the pointer and kept over a restart of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/store/sqlite_settings.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

namespace fs = std::filesystem;

// One run of the game on the title, its progress in a settings file of the test's own.
struct GameRun {
    std::unique_ptr<rt::Settings> store;
    rt::HeadlessBackend backend;
    std::unique_ptr<rt::Runtime> runtime;
    std::ostringstream out;
    std::unique_ptr<rt::ScriptRunner> runner;

    explicit GameRun(const fs::path& dataDir) {
        store = rt::openSettingsFile(dataDir / "settings.db", nullptr);
        progress::storeBool(*store, progress::kShowOpeningKey, false);  // the story was seen
        runtime = std::make_unique<rt::Runtime>(backend, *store, 3);
        Options o;
        o.headless = true;
        o.language = "en";
        o.adsFill = 0;
        setUpGame(*runtime, o, dataDir);
        runner = std::make_unique<rt::ScriptRunner>(*runtime, backend, out);
        run("wait 3");
        run("click SettingsButton");
        run("wait 0.5");
    }
    ~GameRun() { store->save(); }
    void run(const std::string& line) { runner->execute(line); }
    rt::Object& at(const std::string& name) {
        rt::Object* o = runtime->find(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    std::string text(const std::string& name) { return at(name).get<rt::Label>()->text; }

    // Where a share (0 left end, 1 right end) of a slider lies on the screen.
    rt::Vec2 onSlider(const std::string& slider, float share) {
        const rt::UiRect::Rect r = at(slider).uiRect()->worldRect();
        const rt::ScreenInfo s = runtime->screen();
        return {r.x + r.w * share + s.width / 2, r.y + r.h / 2 + s.height / 2};
    }
    // A finger presses on one spot of the slider, drags to another and lets go.
    void drag(const std::string& slider, float from, float to) {
        backend.pointerDown(onSlider(slider, from));
        runtime->tick(1.0 / 60);
        backend.pointerMove(onSlider(slider, (from + to) / 2));
        runtime->tick(1.0 / 60);
        backend.pointerMove(onSlider(slider, to));
        runtime->tick(1.0 / 60);
        backend.pointerUp(onSlider(slider, to));
        runtime->tick(1.0 / 60);
    }
    int stored(std::string_view key) { return store->getInt(key, -99); }
};

struct SoundSettings : ::testing::Test {
    fs::path data =
        fs::temp_directory_path() / ("korokuji_sound_settings_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }
};

TEST_F(SoundSettings, VolumeSlidersFollowTheFingerAndAreKeptOverARestart) {
    {
        GameRun first(data);
        EXPECT_EQ(first.text("MusicVolumePercent"), "100%") << "full volume until set";
        EXPECT_EQ(first.text("EffectsVolumePercent"), "100%");

        first.drag("MusicVolumeSlider", 0.1f, 0.4f);
        EXPECT_EQ(first.stored(progress::kMusicVolumeKey), 40);
        EXPECT_FLOAT_EQ(first.backend.musicVolume(), 0.4f);
        EXPECT_EQ(first.text("MusicVolumePercent"), "40%");
        EXPECT_FLOAT_EQ(first.backend.effectsVolume(), 1) << "the effects keep theirs";
        EXPECT_EQ(first.stored(progress::kEffectsVolumeKey), -99);

        // Past the left end is silence; the knob stays at the end of the track.
        first.drag("EffectsVolumeSlider", 0.5f, -0.3f);
        EXPECT_EQ(first.stored(progress::kEffectsVolumeKey), 0);
        EXPECT_FLOAT_EQ(first.backend.effectsVolume(), 0);
        EXPECT_EQ(first.text("EffectsVolumePercent"), "0%");
        EXPECT_FLOAT_EQ(first.at("EffectsVolumeKnob").localPosition().x, 0);

        // The sound switch still means all sound and keeps its key; the volumes stay as set.
        first.run("click SettingSwitch0");
        EXPECT_EQ(first.stored(progress::kSoundKey), 0);
        EXPECT_FLOAT_EQ(first.backend.masterVolume(), 0);
        EXPECT_EQ(first.stored(progress::kMusicVolumeKey), 40);
        first.run("click SettingSwitch0");
        EXPECT_EQ(first.stored(progress::kSoundKey), 1);
        EXPECT_FLOAT_EQ(first.backend.masterVolume(), 1);
    }
    GameRun next(data);  // the game started again on the same saved progress
    EXPECT_FLOAT_EQ(next.backend.musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(next.backend.effectsVolume(), 0);
    EXPECT_EQ(next.text("MusicVolumePercent"), "40%");
    EXPECT_EQ(next.text("EffectsVolumePercent"), "0%");
    EXPECT_EQ(next.stored(progress::kMusicVolumeKey), 40) << "showing it wrote nothing new";
    next.drag("MusicVolumeSlider", 0.4f, 1.2f);
    EXPECT_EQ(next.stored(progress::kMusicVolumeKey), 100);
    EXPECT_FLOAT_EQ(next.backend.musicVolume(), 1);
}

TEST_F(SoundSettings, StoredVolumesOutsideTheRangeReadAsItsEnds) {
    {
        GameRun first(data);
        first.store->setInt(progress::kMusicVolumeKey, 250);
        first.store->setInt(progress::kEffectsVolumeKey, -7);
    }
    GameRun next(data);
    EXPECT_FLOAT_EQ(next.backend.musicVolume(), 1);
    EXPECT_FLOAT_EQ(next.backend.effectsVolume(), 0);
    EXPECT_EQ(next.text("MusicVolumePercent"), "100%");
    EXPECT_EQ(next.text("EffectsVolumePercent"), "0%");
}

TEST_F(SoundSettings, TheMusicDipsUnderTheWinJingleAndTheUnlockFanfareOnly) {
    GameRun run(data);
    for (const char* clip : {"Sound/tap", "Sound/win", "Sound/shine", "Sound/unlock"})
        run.runtime->audio().playOneShot(clip);
    EXPECT_EQ(run.backend.duckedUnder(), (std::vector<std::string>{"Sound/win", "Sound/unlock"}));
}

}  // namespace
