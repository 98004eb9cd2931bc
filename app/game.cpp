#include "app/game.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "ads/admob.h"
#include "ads/icon_advert.h"
#include "app/scene_list.h"
#include "app/store_notice.h"
#include "decor/dont_destroy.h"
#include "decor/scene_decor.h"
#include "decor/sound_switch.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/web/fetch_web.h"
#else
#include "platform/services/web/curl_web.h"
#endif
#include "platform/core/device.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/web/fake_web.h"
#ifndef __EMSCRIPTEN__
#include "platform/services/notifications/desktop_notifications.h"
#endif
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/routine.h"
#include "platform/services/ads/sim_ads.h"
#include "platform/services/notifications/local_notifications.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/services/rating/rating_dialog.h"
#include "platform/services/rating/rating_recorder.h"
#include "select/currency_panel.h"
#include "title/title_scenes.h"

std::filesystem::path gameResourceRoot() {
    if (const char* env = std::getenv("KOROKUJI_RESOURCES"); env && *env) return env;
#ifdef __EMSCRIPTEN__
    return "/resources";  // preloaded there by the page
#else
    // Beside the executable: the data folder of an installed game, and in the build tree a
    // link to the source tree's resources at the same place.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "resources";
    return (exe.parent_path() / KOROKUJI_DATA_FROM_BIN).lexically_normal();
#endif
}

namespace {

// The simulated network's house adverts are adverts for this game.
void houseAdverts(rt::SimAdsConfig& ads, rt::Language language) {
    const bool ja = language == rt::Language::Japanese;
    const std::string name = ja ? "ころころくじらパズル" : "Korokoro Kujira Puzzle";
    ads.banner = {"UI/bannerAd", name,
                  ja ? "くじらをつなぐパズル・無料" : "Join the whales. Free!"};
    ads.rectangle = {"UI/rectAd", name,
                     ja ? "タイルを回して、くじらをつなごう" : "Turn the tiles, join the whales"};
    ads.interstitial = {"UI/houseAd", name,
                        ja ? "タイルを回して、入れかえて、\nくじらをひとつにつなごう！"
                           : "Turn and swap the tiles\ntill every whale is whole!"};
    ads.rewarded = {"UI/videoAd", ja ? "ヒント動画" : "Hint video",
                    ja ? "最後まで見ると、タイルが\nひとつ正しい場所にもどります"
                       : "Watch to the end and one tile\ngoes back to its place"};
}

// What the game takes from the saved progress before its first scene: the player's sound
// switch and volumes, and a notice when the progress can be read but not written.
void takeUpTheProgress(rt::Runtime& runtime) {
    decor::applySound(runtime);
    if (const std::string notice =
            storeNoticeText(runtime.settings().openingTrouble(), runtime.language());
        !notice.empty()) {
        // One line: English sentences part with a space, Japanese ones run on.
        const char* join = runtime.language() == rt::Language::Japanese ? "" : " ";
        std::string line;
        for (const char c : notice) line += c == '\n' ? std::string(join) : std::string(1, c);
        std::cerr << "korokuji: " << line << "\n";
        showStoreNotice(runtime, notice);
    }
}

// The start, after the splash's first frame when it shows one and once the saved progress can be
// read: the progress, then the first scene (unless a script has asked for one of its own).
// (A lambda rather than a function: clang 14 cannot build a free coroutine function under
// the fuzzing build's coverage and function-type checks.)
const auto startOnceTheProgressIsBack = [](rt::Runtime& runtime, std::string first,
                                           bool afterAFrame, ProgressReady ready) -> rt::Routine {
    if (afterAFrame) co_await rt::endOfFrame();
    if (ready && !ready()) co_await rt::until(ready);
    takeUpTheProgress(runtime);
    if (runtime.activeScene().empty() && !runtime.sceneLoadPending()) runtime.loadScene(first);
};

}  // namespace

void registerGameScenes(rt::Runtime& runtime) {
    for (const GameScene& scene : gameScenes())
        if (scene.registerWith) scene.registerWith(runtime);
}

bool isGameScene(const std::string& name) {
    rt::HeadlessBackend backend;
    const auto store = rt::makeMemorySettings();
    rt::Runtime runtime(backend, *store);
    runtime.resources().setRoot(gameResourceRoot());
    registerGameScenes(runtime);
    return runtime.hasScene(name);
}

void setUpGame(rt::Runtime& runtime, const Options& o, const std::filesystem::path& dataDir,
               const WindowPhoneInstaller& windowPhone, const ProgressReady& progressReady) {
    runtime.resources().setRoot(gameResourceRoot());
    runtime.setDataDir(dataDir);
    if (o.language == "ja")
        runtime.setLanguage(rt::Language::Japanese);
    else if (o.language == "en")
        runtime.setLanguage(rt::Language::English);
    else
        runtime.setLanguage(rt::detectLanguage());

    // The ads controller and its (simulated) network outlive every scene.
    rt::SimAdsConfig ads;
    houseAdverts(ads, runtime.language());
    ads.fillRate = o.adsFill;
    ads.latency = o.adsLatency;
    ads.seed = o.seed;
    // The publisher's cap on full-screen adverts; the select screen's and the puzzle's
    // interstitials count against one, so a page's reward never follows another advert soon.
    ads.interstitialCap = o.adsCap;
    ads.sharedCaps = {ads::AdMob::interstitialUnits()};
    ads.waitForWorker = o.headless;  // a script replays frame for frame
    const std::string viewer =
        o.adsViewer.empty() ? (o.headless ? "watch" : "person") : o.adsViewer;
    ads.viewer = *rt::adViewerFromName(viewer);
    rt::installSimAds(runtime, ads);
    // The game's kept services ride on the ads controller's object.
    rt::Object& services = runtime.create("AdMob");
    services.add<decor::DontDestroy>();
    services.add<ads::AdMob>();

    // Reminders: recorded in a headless run, timers of the desktop in a window. A web page
    // cannot wake itself on a later day, so there they are only recorded, and said so once.
#ifdef __EMSCRIPTEN__
    std::cerr << "korokuji: a web page sets no reminders\n";
    rt::installNotificationRecorder(runtime);
#else
    if (o.headless) {
        rt::installNotificationRecorder(runtime);
    } else {
        rt::DesktopNotificationsConfig reminders;
        reminders.idsFile = dataDir / "reminders.ids";
        reminders.finishAfterQuit = true;  // main waits for them once the window has closed
        rt::installDesktopNotifications(runtime, std::move(reminders));
    }
#endif
    // The phone's utilities: the window's own, recorded without a window.
    if (windowPhone)
        windowPhone(runtime);
    else
        rt::installPhoneRecorder(runtime);

    // The store-rating request: a dialog in the game's style in a window, a recorder headless.
    // The dialog's rate and feedback links open through the phone, as every link of the game.
    if (o.headless) {
        rt::installRatingRecorder(runtime);
    } else {
        rt::RatingDialog& dialog = rt::installRatingDialog(runtime, selection::ratingDialogStyle());
        dialog.openUrl = [&runtime](std::string_view url) {
            rt::Phone* phone = runtime.service<rt::Phone>();
            return phone && phone->openUrl(url);
        };
    }

    // Web requests (the icon-advert list and icons). A window goes online; so does a headless
    // run told where (--advert-list). Under a script every frame waits for the answers in flight,
    // so the run replays frame for frame on its simulated clock. A headless run without an
    // address is offline: every download fails at once.
    if (!o.advertList.empty()) ads::setIconAdListAddress(o.advertList);
    if (o.headless && o.advertList.empty()) {
        rt::installFakeWeb(runtime);
    } else {
#ifdef __EMSCRIPTEN__
        rt::installFetchWeb(runtime);  // a web page: the browser's fetch
#else
        rt::CurlWebConfig web;
        web.userAgent = "korokuji";
        web.settle = o.headless || !o.script.empty();
        rt::installCurlWeb(runtime, web);
#endif
    }

    registerGameScenes(runtime);

    // Once every scene is registered: music and decorations.
    decor::decorateScenes(runtime);
    // The win jingle and the page-unlock fanfare are heard over the music, which dips under them.
    runtime.audio().duckMusicUnder("Sound/win");
    runtime.audio().duckMusicUnder("Sound/unlock");

    std::string first = o.scene.empty() ? std::string(kFirstScene) : o.scene;
    if (!runtime.hasScene(first)) {
        std::cerr << "korokuji: no scene named \"" << first << "\"; starting on the title\n";
        first = kFirstScene;
    }
    const bool splash = first == kFirstScene;
    if (!splash && (!progressReady || progressReady())) {
        takeUpTheProgress(runtime);
        runtime.loadScene(first);
        return;
    }
    // The first frame shows the splash alone; the saved progress is read and the title made
    // under it from the frame after, so that the start waits for nothing it does not show.
    // (The kept services' object holds the wait, so a scene a script loads first does not end it.)
    if (splash) title::buildSplash(runtime);
    runtime.scheduler().start(startOnceTheProgressIsBack(runtime, first, splash, progressReady),
                              services.weak());
}
