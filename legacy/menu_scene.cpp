// The level menu's scene data, built in code.
#include "legacy/menu_scene.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "decor/appear.h"
#include "legacy/level_button.h"
#include "legacy/menu_controller.h"
#include "motion/transformer.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "puzzle/stage_string.h"

namespace legacy {

namespace {

using rt::kit::button;
using rt::kit::label;
using rt::kit::uiObject;

constexpr rt::Color kClear{1, 1, 1, 0};
constexpr rt::Color kPill{0.35f, 0.6f, 0.9f, 1};
constexpr float kButtonSize = 160;
constexpr float kRowMargin = 20;  // before the first button and after the last
// The debug buttons' row stands clear of the banner advert along the bottom edge (at most
// 100 units tall on a phone), with room for a safe-area inset below it.
constexpr float kDebugRowY = 160;

// True only when the variable is exactly "1". The null check comes first because getenv returns
// null for an unset variable, and a std::string must not be built from that.
bool debugControlsOn() {
    const char* flag = std::getenv("KOROKUJI_DEBUG");
    return flag && std::string(flag) == "1";
}

struct Texts {
    const char* title;
    const char* soundOn;
    const char* soundOff;
    const char* help;
    const char* start;
    const char* store;
    const char* splash;
};

// Every language other than Japanese gets the English texts. Both lists are positional and must
// follow the member order of Texts.
Texts textsFor(rt::Language language) {
    if (language == rt::Language::Japanese)
        return {
            "レベルをえらんでね",
            "サウンド：オン",
            "サウンド：オフ",
            "タイルをタップしてまわし、\nとなりあうはんぶんどうしで\nくじらをぜんぶつなげよう！\n"
            "\nクリアすると\nつぎのレベルがあそべるよ。",
            "はじめる",
            "ストアページ",
            "ころころくじら"};
    return {"Choose a level",
            "Sound: on",
            "Sound: off",
            "Tap a tile to turn it, and\njoin the halves on every\nshared edge into whole "
            "whales.\n\nClear a level to unlock\nthe next one.",
            "Start",
            "Store page",
            "KOROKORO KUJIRA"};
}

// A panel that slides in from `from` (UI units) every time it is shown.
void slideIn(rt::Object& o, rt::Vec3 from, float delay, float time, float away, bool die) {
    o.add<play::Transformer>();
    decor::Appear& appear = o.add<decor::Appear>();
    appear.distance = from;
    appear.delay = delay;
    appear.time = time;
    appear.timeBeforeAway = away;
    appear.awayDie = die;
}

// Lays out one button per level, numbered from 1, in a content strip that scrolls inside a view as
// wide as the canvas. With 5 levels the strip is 2 * 20 + 5 * 200 = 1040 units wide.
void buildLevelRow(rt::Runtime& rt, rt::Object& canvas, MenuController& menu, int levels) {
    const float viewWidth = canvas.uiRect()->size.x;
    rt::Object& view = uiObject(rt, "levelsView", canvas, {viewWidth, 220}, {0.5f, 0.5f}, {0, 60});
    view.add<rt::Image>("", kClear);  // takes the presses that drag the row
    rt::ScrollView& scroll = view.add<rt::ScrollView>();

    // This width also sets the starting offset below: 1040 in a 640 wide view gives (1040 - 640) /
    // 2 = 200, while a strip narrower than the view gives a negative value, which max turns into
    // 0, so it stays centred.
    const float width = 2 * kRowMargin + static_cast<float>(levels) * MenuController::kLevelSpacing;
    rt::Object& content = uiObject(rt, "levelsContent", view, {width, 200});
    scroll.content = &content;
    // The row starts at its first button: its left edge on the view's left edge.
    content.setLocalPosition({std::max(0.0f, (width - viewWidth) / 2), 0, 0});
    menu.levelsContent = &content;

    for (int k = 1; k <= levels; ++k) {
        // Positions count from the strip's centre: for a width of 1040, button 1 stands at -520 +
        // 20 + 100 = -400 and button 5 at 400. Buttons 160 wide leave a gap of 40 between them.
        const float x = -width / 2 + kRowMargin + MenuController::kLevelSpacing / 2 +
                        static_cast<float>(k - 1) * MenuController::kLevelSpacing;
        const std::string name = std::to_string(k);
        rt::Object& b = button(rt, name, content, "Tile/tile_04", {0.72f, 0.88f, 1.0f, 1},
                               {kButtonSize, kButtonSize}, {0.5f, 0.5f}, {x, 0}, nullptr);
        rt::Object& number = label(rt, "Number", b, name, 56, {kButtonSize, 80});
        number.get<rt::Label>()->bold = true;
        rt::Object& lock = uiObject(rt, "lockIcon", b, {72, 72}, {1, 0}, {-30, 30});
        // The lock lies over the button's corner and takes no presses itself, so they reach the
        // button.
        lock.add<rt::Image>("Decor/lock").raycastTarget = false;
        LevelButton& level = b.add<LevelButton>();
        level.lockIcon = &lock;
    }
}

void buildSoundSwitch(rt::Runtime& rt, rt::Object& canvas, MenuController& menu,
                      const Texts& texts) {
    rt::Object& o = uiObject(rt, "noSoundToggle", canvas, {320, 90}, {0.5f, 0}, {0, 420});
    o.add<rt::Image>("UI/button", rt::Color{0.55f, 0.75f, 0.95f, 1});
    rt::Label& caption =
        *label(rt, "noSoundText", o, texts.soundOn, 30, {300, 80}).get<rt::Label>();
    rt::Toggle& toggle = o.add<rt::Toggle>();
    // The caption follows the toggle's value, but switchSound flips its own flag. The two agree
    // only while the toggle starts off with sound true and each change runs this handler once.
    // texts is captured by value because the caller's copy is gone once the scene is built.
    toggle.onValueChanged = [&menu, &caption, texts](bool off) {
        caption.text = off ? texts.soundOff : texts.soundOn;
        menu.switchSound();
    };
    menu.noSoundToggle = &toggle;
}

void buildHelp(rt::Runtime& rt, rt::Object& canvas, MenuController& menu, const Texts& texts) {
    rt::Object& help = rt::kit::fullScreen(rt, "helpUI", canvas, "", {0, 0, 0, 0.5f});
    // The frame line lies 0.08 * 540 = 43 units in from each side, leaving about 454 across, so
    // the 400 wide text keeps some 27 on either side.
    rt::Object& panel = uiObject(rt, "HelpPanel", help, {540, 620});
    panel.add<rt::Image>("UI/panel");
    // Inside the panel's frame line (8 % in from each edge) with a margin.
    label(rt, "HelpText", panel, texts.help, 30, {400, 340}, {0.5f, 1}, {0, -240});
    rt::Object& start = button(rt, "HelpStartButton", panel, "UI/button", {0.95f, 0.6f, 0.3f, 1},
                               {240, 96}, {0.5f, 0}, {0, 110}, [&menu] { menu.goFromHelp(); });
    label(rt, "HelpStartText", start, texts.start, 32, {220, 80});
    // Only the panel slides; the dark full-screen backdrop, its parent, appears at once.
    slideIn(panel, {0, -900, 0}, 0, 0.4f, 0, false);
    help.setActive(false);
    menu.helpUI = &help;
}

void buildSplash(rt::Runtime& rt, rt::Object& canvas, MenuController& menu, const Texts& texts) {
    rt::Object& splash = uiObject(rt, "SplashUI", canvas, {512, 160}, {0.5f, 1}, {0, -330});
    splash.add<rt::Image>("UI/winRibbon").raycastTarget = false;
    rt::Object& text =
        label(rt, "SplashText", splash, texts.splash, 40, {440, 70}, {0.5f, 0.5f}, {0, 18});
    text.get<rt::Label>()->bold = true;
    // In from above, a moment on show, away again and gone.
    slideIn(splash, {0, 600, 0}, 0.2f, 0.5f, 1.5f, true);
    // MenuController::start sets the splash active from this flag, whose default of false would
    // hide it.
    menu.showSplashScreen = true;
    menu.SplashUI = &splash;
}

// Builds the debug buttons in every run and leaves them inactive unless debugControlsOn says
// otherwise. Member function pointers let one loop wire all three.
void buildDebugControls(rt::Runtime& rt, rt::Object& canvas, MenuController& menu) {
    const rt::Color grey{0.6f, 0.6f, 0.6f, 0.8f};
    struct Control {
        const char* name;
        const char* caption;
        void (MenuController::*run)();
    };
    const Control controls[] = {
        {"debugClearPrefs", "CLEAR", &MenuController::debug_clearPrefs},
        {"debugRestart", "RESTART", &MenuController::debug_Restart},
        {"debugUnlockAll", "UNLOCK", &MenuController::debug_UnlockAllLevels}};
    const bool on = debugControlsOn();
    float x = -200;
    for (const Control& c : controls) {
        // run is copied into the handler because c refers to the local array, which is gone by the
        // time of a press. The centres -200, 0 and 200 leave 20 units between buttons 180 wide.
        rt::Object& b = button(rt, c.name, canvas, "UI/button", grey, {180, 60}, {0.5f, 0},
                               {x, kDebugRowY}, [&menu, run = c.run] { (menu.*run)(); });
        label(rt, std::string(c.name) + "Text", b, c.caption, 22, {170, 50});
        b.setActive(on);
        x += 200;
    }
}

void buildMenuScene(rt::Runtime& rt) {
    // Counts "1", "2" and so on up to the first missing name, so a gap in the numbering would
    // leave out the levels after it.
    int levels = 0;
    while (rt.hasScene(std::to_string(levels + 1))) ++levels;
    const Texts texts = textsFor(rt.language());

    rt::kit::mainCamera(rt, 10);
    // Created before the canvas parts because their builders store pointers in it and their
    // handlers hold references to it, so it has to live as long as the buttons do.
    MenuController& menu = rt.create("MenuController").add<MenuController>();

    rt::Object& canvas = rt::kit::canvas(rt);
    label(rt, "MenuTitle", canvas, texts.title, 44, {560, 70}, {0.5f, 0.5f}, {0, 230})
        .get<rt::Label>()
        ->bold = true;
    buildLevelRow(rt, canvas, menu, levels);
    buildSoundSwitch(rt, canvas, menu, texts);
    rt::Object& store = button(rt, "StoreButton", canvas, "UI/button", kPill, {320, 90}, {0.5f, 0},
                               {0, 300}, [&menu] { menu.OpenUrl(KOROKUJI_STORE_URL); });
    label(rt, "StoreText", store, texts.store, 30, {300, 80});
    store.setActive(!std::string_view(KOROKUJI_STORE_URL).empty());  // no store page, no button
    // In the pill picture's own proportions (256 × 96), so its rounded ends stay round.
    rt::Object& helpButton = button(rt, "HelpButton", canvas, "UI/button", kPill, {160, 60}, {1, 1},
                                    {-100, -62}, [&menu] { menu.goToHelp(); });
    label(rt, "HelpButtonText", helpButton, "?", 40, {140, 56}).get<rt::Label>()->bold = true;
    buildDebugControls(rt, canvas, menu);
    buildSplash(rt, canvas, menu, texts);
    buildHelp(rt, canvas, menu, texts);
}

}  // namespace

int levelCount(rt::Runtime& runtime) {
    const auto text = runtime.resources().text("StageData");
    if (!text) return 0;
    // Only blank lines at the end are dropped, a lone carriage return counting as blank. A blank
    // line between stages is still counted, so the lines "a", "", "b", "" give 3.
    std::vector<std::string> lines = puzzle::splitStageList(*text);
    while (!lines.empty() && (lines.back().empty() || lines.back() == "\r")) lines.pop_back();
    return static_cast<int>(lines.size());
}

play::PlayContext levelContext() {
    play::PlayContext level = play::PlayContext::withoutProgress("Menu");
    level.reachesLevel = true;
    level.bestTimeFamily = "LEVELBEST";
    return level;
}

void registerLevelScenes(
    rt::Runtime& runtime, int count,
    const std::function<void(rt::Runtime&, const play::PlayContext&)>& buildPuzzle) {
    // The handler runs when the scene loads, after this function has returned, so it holds its own
    // copies of k and buildPuzzle rather than references.
    for (int k = 1; k <= count; ++k)
        runtime.registerScene(std::to_string(k), [k, buildPuzzle](rt::Runtime& rt) {
            rt.settings().setInt(progress::kGameModeKey, progress::kTurningMode);
            // Levels count from 1 and stages from 0, so level 1 stores 0 here.
            rt.settings().setInt(progress::kStageNoKey, k - 1);
            buildPuzzle(rt, levelContext());
        });
}

void registerMenuScene(rt::Runtime& runtime) {
    runtime.registerScene("Menu", buildMenuScene);
}

}  // namespace legacy
