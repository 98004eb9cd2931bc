// The select screen on the headless backend with an in-memory store that logs its writes, a
// fixed real clock, a stand-in ads controller and the rating recorder: enough to watch the
// currencies through a whole visit.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../puzzle/fake_ads.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/rating/rating_recorder.h"
#include "platform/ui/ui.h"
#include "progress/date_stamp.h"
#include "progress/stored_bool_array.h"
#include "select/select_manager.h"
#include "select/select_scene.h"
#include "select/stage_button_manager.h"
#include "tests/support/press_ui.h"

// Forwards to a memory store and remembers every integer written, with the frame time.
class LoggedSettings : public rt::Settings {
  public:
    struct Write {
        double time;
        std::string key;
        int32_t value;
    };
    std::vector<Write> writes;
    const double* now = nullptr;

    std::vector<int32_t> valuesOf(const std::string& key) const {
        std::vector<int32_t> out;
        for (const Write& w : writes)
            if (w.key == key) out.push_back(w.value);
        return out;
    }
    std::vector<double> timesOf(const std::string& key) const {
        std::vector<double> out;
        for (const Write& w : writes)
            if (w.key == key) out.push_back(w.time);
        return out;
    }

    int32_t getInt(std::string_view k, int32_t d) const override { return inner_->getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return inner_->getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override {
        return inner_->getString(k, d);
    }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    bool setInt(std::string_view k, int32_t v) override {
        writes.push_back({now ? *now : 0, std::string(k), v});
        return inner_->setInt(k, v);
    }
    bool setFloat(std::string_view k, float v) override { return inner_->setFloat(k, v); }
    bool setString(std::string_view k, std::string_view v) override {
        return inner_->setString(k, v);
    }
    void deleteAll() override { inner_->deleteAll(); }
    void save() override {}
    std::vector<Entry> entries() const override { return inner_->entries(); }

  private:
    std::unique_ptr<rt::Settings> inner_ = rt::makeMemorySettings();
};

struct CurrencyWorld {
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int64_t kNow = 1'800'000'000'000'000;  // UTC microseconds, in 2027

    LoggedSettings store;
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, store, 5};
    rt::FixedClock clock{kNow};
    FakeAds ads;
    rt::RatingRecorder* rating = nullptr;
    double sceneStart = 0;

    CurrencyWorld() {
        store.now = &runtime.time().time;
        runtime.setClock(clock);
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        rating = &rt::installRatingRecorder(runtime);
        registerSelectScene(runtime);
    }

    // The reference moment of the diamond clock, `seconds` before now.
    void lastCheckedAgo(int64_t seconds) {
        store.setString("LASTDATETIME", progress::packUtcDateStamp(
                                            rt::ticksFromUtcMicros(kNow - seconds * 1'000'000)));
    }
    // Stages 0 .. count - 1 cleared in `mode`, except those listed.
    void cleared(int mode, int count, std::vector<int> except = {}) {
        std::vector<bool> flags(static_cast<size_t>(count), true);
        for (int s : except) flags[static_cast<size_t>(s)] = false;
        progress::storeBoolArray(store, "ISCLEAR" + std::to_string(mode + 1), flags);
    }

    void open() {
        runtime.loadScene("Select");
        runtime.tick(kFrame);
        sceneStart = runtime.time().time;
        store.writes.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(kFrame);
    }
    // Runs until `seconds` after the scene's first frame.
    void runUntil(double seconds) {
        while (runtime.time().time < sceneStart + seconds - 1e-9) runtime.tick(kFrame);
    }
    double sinceStart() const { return runtime.time().time - sceneStart; }

    selection::SelectManager& sm() {
        return *runtime.find("SelectManager")->get<selection::SelectManager>();
    }
    bool blocked() { return sm().imageFront->activeSelf(); }
    int held() { return store.getInt("NUMOFHAVEDIAMOND", -1); }

    // A press and release on the centre of a UI object, as a finger would.
    void pressOn(rt::Object& o) { support::pressUi(*this, o); }
    // How often a clip has played since the world began.
    int sound(const std::string& clip) const {
        int n = 0;
        for (const auto& s : backend.sounds()) n += s.clip == clip;
        return n;
    }
    rt::Object* stageButton(int stage) {
        for (auto* b : runtime.findAll<selection::StageButtonManager>())
            if (b->stageNo == stage) return &b->object();
        return nullptr;
    }
};
