#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/notifications/local_notifications.h"
#include "platform/services/phone/phone_recorder.h"
#include "title/title_scenes.h"

// The title, opening and how-to scenes on the headless backend, with stand-ins for the select
// and puzzle scenes, recorders for reminders and the phone (the pages asked to open), and a
// fixed real-time clock. Input goes through QA script commands: presses
// land where a player's would.
struct TitleWorld {
    static constexpr int64_t kStart = 1'750'000'000'000'000;  // an instant in 2025, UTC

    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::FixedClock clock{kStart};
    rt::Runtime runtime{backend, *store, 11};
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    std::ostringstream out;
    rt::ScriptRunner runner{runtime, backend, out};
    rt::NotificationRecorder* reminders = nullptr;

    explicit TitleWorld(rt::Language language = rt::Language::English) {
        runtime.setClock(clock);
        runtime.setLanguage(language);
        reminders = &rt::installNotificationRecorder(runtime);
        runtime.registerScene("Puzzle", [](rt::Runtime& rt) { rt.create("PuzzleStandIn"); });
        title::registerTitleScene(runtime);
        title::registerOpeningScene(runtime);
        title::registerHowToScene(runtime);
        runtime.registerScene("Select", [](rt::Runtime& rt) { rt.create("SelectStandIn"); });
    }
    // A player who has seen the opening already.
    void returning() { store->setInt("SHOWOPENING", 0); }
    void run(const std::string& line) { runner.execute(line); }
    void wait(double seconds) { run("wait " + std::to_string(seconds)); }
    void load(const std::string& scene) { run("scene " + scene); }
    void click(const std::string& path) { run("click " + path); }
    const std::string& scene() const { return runtime.activeScene(); }
    rt::Object* at(const std::string& path) const { return runtime.findPath(path); }
    int setting(const char* key, int def = -99) const { return store->getInt(key, def); }
};
