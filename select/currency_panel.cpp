/*
 * Builds the currency display as scene objects and stores their addresses in the SelectManager,
 * which drives them afterwards. Templates are made first and are instantiated later; the panel,
 * slots and reward button are live objects from the start. The overlays come from a second call
 * and begin inactive. Some children are later looked up by name or by index, so names and creation
 * order here are part of the contract with the code that animates them.
 */
#include "select/currency_panel.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "select/burst_template.h"
#include "select/crystal_spark.h"
#include "select/currency_effects.h"
#include "select/select_manager.h"

namespace selection {
namespace {

using rt::kit::label;
using rt::kit::uiObject;
using rt::kit::uiTemplate;

// White with alpha 0: the noise cover has its full colour but can't be seen until its alpha is
// raised.
constexpr rt::Color kClear{1, 1, 1, 0};
// The slot backs are 34 wide, which leaves a gap of 1 between neighbours.
constexpr float kSlotStep = 35;

// Adds an image that lets presses through to what lies behind it, and returns it so that the
// caller can set its effects.
rt::Image& picture(rt::Object& o, const std::string& name, rt::Color color = {}) {
    rt::Image& img = o.add<rt::Image>(name, color);
    img.raycastTarget = false;
    return img;
}

// A ring or sparkle that grows (or shrinks) and fades out.
rt::Object& fadeBurst(rt::Runtime& rt, const std::string& name, const std::string& art,
                      rt::Vec2 size, rt::Color color, float from, float to, float life) {
    // The template carries these values, and each FadeBurst reads its own when it starts. A target
    // scale below the starting one makes the effect shrink.
    FadeBurst& burst = burstTemplate<FadeBurst>(rt, name, art, size, color);
    burst.fromScale = from;
    burst.toScale = to;
    burst.life = life;
    return burst.object();
}

// A gained crystal or diamond: a glint switched on when it has popped up (first child, behind),
// the outline, and the picture with its moving shine. It starts small and pops up to 1.
rt::Object& gemTemplate(rt::Runtime& rt, const std::string& name, const std::string& art,
                        const std::string& partName, float size) {
    rt::Object& t = uiTemplate(rt, name, {size, size});
    // The start of the pop-up: MakeCrystal() tweens the instance's scale from here to 1.
    t.setLocalScale({0.1f, 0.1f, 1});
    rt::Object& glint = uiObject(rt, "Glint", t, {size * 1.6f, size * 1.6f});
    picture(glint, "Currency/glow", {1, 1, 1, 0.8f});
    // MakeCrystal() switches this on as child 0, so no other child may be added before it.
    glint.setActive(false);
    rt::Object& outline = uiObject(rt, "Outline", t, {size * 1.2f, size * 1.2f});
    picture(outline, art + "Outline", {1, 1, 1, 0.9f});
    // FlyCrystal() finds the pictures by the names "Outline" and "Crystal" to hide the one and
    // fade the other, so the crystal's partName must stay in step with it.
    rt::Object& gem = uiObject(rt, partName, t, {size, size});
    picture(gem, art).effect.shine = true;
    return t;
}

// CrystalSpark moves all the children of this object, so a child added here becomes part of the
// trail. Three is the most that its history of 12 frames can place.
rt::Object& sparkTemplate(rt::Runtime& rt) {
    rt::Object& t = uiTemplate(rt, "crystalSpark", {44, 44});
    picture(t, "Currency/sparkle");
    t.add<CrystalSpark>();
    // The trail: smaller, fainter sparkles on the places it passed.
    for (int k = 0; k < 3; ++k) {
        // The sizes run 34, 26, 18 and the alphas 0.7, 0.5, 0.3, so the oldest place has the
        // faintest sparkle.
        const float s = 34.0f - 8.0f * static_cast<float>(k);
        rt::Object& trail = uiObject(rt, "trail" + std::to_string(k + 1), t, {s, s});
        picture(trail, "Currency/sparkle", {1, 1, 1, 0.7f - 0.2f * static_cast<float>(k)});
    }
    return t;
}

// Fills the template pointers of the SelectManager. Those used for crystals are tested for null
// before use, so an absent template drops its effect, or for getCrystalPrefab the whole burst.
void buildTemplates(rt::Runtime& rt, SelectManager& sm) {
    sm.getCrystalPrefab = &gemTemplate(rt, "getCrystal", "Currency/crystal", "Crystal", 48);
    sm.getDiamondPrefab = &gemTemplate(rt, "getDiamond", "Currency/diamond", "Diamond", 64);
    sm.crystalSparkPrefab = &sparkTemplate(rt);
    sm.crystalCompEffPrefab = &fadeBurst(rt, "crystalCompEff", "Currency/ring", {56, 56},
                                         {1, 0.95f, 0.6f, 1}, 0.6f, 2.2f, 0.5f);
    sm.diamondGetEffPrefab = &fadeBurst(rt, "diamondGetEff", "Currency/ring", {80, 80},
                                        {0.7f, 0.95f, 1, 1}, 0.5f, 1.8f, 0.5f);
    // The one burst here that runs inwards, from 1.6 to 0.4, and it takes a full second.
    sm.diamondLoseEffPrefab = &fadeBurst(rt, "diamondLoseEff", "Currency/ring", {80, 80},
                                         {0.55f, 0.6f, 0.75f, 1}, 1.6f, 0.4f, 1);
    sm.hitDiamondEffPrefab = &fadeBurst(rt, "hitDiamondEff", "Currency/sparkle", {120, 120},
                                        {1, 1, 1, 1}, 0.4f, 2.4f, 0.6f);
    // Has no burst behaviour, unlike the rings: an instance stays as it is until other code moves
    // or removes it.
    rt::Object& fly = uiTemplate(rt, "flyDiamondEff", {44, 44});
    picture(fly, "Currency/diamond");
    sm.flyDiamondEffPrefab = &fly;

    // The mode-clear picture: a group that fades as one, its picture in the child "Image".
    rt::Object& clear = uiTemplate(rt, "ClearMess", {600, 600});
    rt::CanvasGroup& group = clear.add<rt::CanvasGroup>();
    // An instance is invisible at first and has to be faded in through its group.
    group.alpha = 0;
    group.blocksRaycasts = false;
    picture(uiObject(rt, "Image", clear, {560, 560}), "ED/ClearA");
    sm.ClearMessPrefab = &clear;
}

}  // namespace

// Call once for each SelectManager: the slots are appended to havingCrystal, and a second call
// would double the row that the crystal arithmetic takes its length from.
void buildCurrencyPanel(rt::Runtime& rt, rt::Object& canvas, SelectManager& sm) {
    buildTemplates(rt, sm);
    sm.getCrystal = "Sound/getCrystal";
    sm.shine3 = "Sound/shine3";
    sm.canNot = "Sound/canNot";
    sm.glass = "Sound/glass";
    sm.getDiamond = "Sound/getDiamond";
    sm.popup = "Sound/popup";
    sm.noiz = "Sound/noiz";
    sm.shine2 = "Sound/shine2";
    sm.alert = "Sound/alert";

    // The children below are placed from the panel's centre, so x runs from -310 to 310 inside it.
    rt::Object& panel = uiObject(rt, "diamondDisplay", canvas, {620, 110}, {0.5f, 0.5f}, {0, 340});
    picture(panel, "Currency/currencyPanel");
    sm.diamondDisplay = &panel;
    picture(uiObject(rt, "diamondIcon", panel, {72, 72}, {0.5f, 0.5f}, {-262, 0}),
            "Currency/diamond");
    sm.numOfHavingDiamond =
        &label(rt, "numOfHavingDiamond", panel, "15", 46, {76, 64}, {0.5f, 0.5f}, {-186, 4});
    sm.numOfHavingDiamond->get<rt::Label>()->bold = true;
    label(rt, "diamondSlash", panel, "/", 30, {20, 50}, {0.5f, 0.5f}, {-140, -6});
    sm.numOfMaxDiamond =
        &label(rt, "numOfMaxDiamond", panel, "15", 28, {50, 44}, {0.5f, 0.5f}, {-112, -8});

    // The slots sit straight in the panel, so the row-complete flashes find them there.
    const float first = 278 - kSlotStep * (kCrystalSlots - 0.5f);
    // With 10 slots the first centre is 278 - 35 * 9.5 = -54.5 and the last is 260.5, which ends
    // the last cell at x 278. More slots grow the row to the left, towards the diamond counts.
    for (int k = 0; k < kCrystalSlots; ++k) {
        const float x = first + kSlotStep * static_cast<float>(k);
        picture(uiObject(rt, "crystalSlot", panel, {34, 34}, {0.5f, 0.5f}, {x, 0}),
                "Currency/slot");
    }
    // A second loop with the same positions puts every crystal after all the slot backs in the
    // child order.
    for (int k = 0; k < kCrystalSlots; ++k) {
        const float x = first + kSlotStep * static_cast<float>(k);
        rt::Object& slot = uiObject(rt, "havingCrystal" + std::to_string(k + 1), panel, {30, 30},
                                    {0.5f, 0.5f}, {x, 0});
        // Starts grey, as an empty slot; SetCrystalDisplay() clears the grey for those that are
        // held.
        picture(slot, "Currency/crystal").effect.greyScale = 1;
        // The position in this list is the slot number: flights aim by it and the display lights
        // slots from index 0 upwards.
        sm.havingCrystal.push_back(&slot);
    }

    // The press handler keeps a reference to sm, so the SelectManager must live as long as this
    // button can be pressed.
    rt::Object& reward =
        rt::kit::button(rt, "diaBtn", canvas, "Currency/rewardButton", {}, {190, 64}, {0.5f, 0.5f},
                        {215, -434}, [&sm] { sm.PushDiaButton(); });
    reward.get<rt::Button>()->interactable = false;  // until a video is ready, below the cap
    sm.diaBtn = &reward;
    sm.btnText = &label(rt, "btnText", reward, "", 13, {132, 56}, {0.5f, 0.5f}, {26, 0});
    sm.btnText->get<rt::Label>()->align = rt::Label::Align::Left;
}

void buildCurrencyOverlays(rt::Runtime& rt, rt::Object& canvas, SelectManager& sm) {
    rt::Object& window = uiObject(rt, "messWindow", canvas, {560, 250}, {0.5f, 0.5f}, {0, -60});
    picture(window, "UI/panel");
    rt::CanvasGroup& group = window.add<rt::CanvasGroup>();
    // The window is both transparent and, at the end of its setup, inactive; showing it takes
    // activation as well as a raised alpha.
    group.alpha = 0;
    group.blocksRaycasts = false;  // the window shows; it never holds a press
    sm.messWindow = &window;
    sm.messText = &label(rt, "messText", window, "", 28, {520, 80}, {0.5f, 0.5f}, {0, 55});
    // The two texts overlap in the window, so both start hidden and can be switched on separately.
    sm.messText->setActive(false);
    sm.messText2 = &label(rt, "messText2", window, "", 28, {520, 60}, {0.5f, 0.5f}, {0, 40});
    sm.messText2->setActive(false);

    rt::Object& meter = uiObject(rt, "meter", window, {440, 30}, {0.5f, 0.5f}, {0, -35});
    picture(meter, "Currency/meterBack");
    rt::Slider& slider = meter.add<rt::Slider>();
    // The slider serves as a store for the value; it can't be dragged, and MeterFill draws it.
    slider.interactable = false;
    meter.add<MeterFill>();
    // MeterFill looks this child up by the name "Fill" every frame, so it may be added after the
    // behaviour. The left anchor is what its positioning relies on, and the width stays 0 until
    // the first update.
    picture(uiObject(rt, "Fill", meter, {0, 30}, {0, 0.5f}), "Currency/meterFill");
    sm.meter = &meter;
    window.setActive(false);

    rt::Object& noise = rt::kit::fullScreen(rt, "noizObj", canvas, "Puzzle/noise", kClear);
    sm.noizObj = &noise;  // its picture holds every press while it shows
    noise.setActive(false);
}

}  // namespace selection
