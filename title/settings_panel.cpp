/*
 * Builds the settings panel and keeps its switches in step with the stored settings. A press on a
 * switch changes the stored value first, then refresh reads every row back and repaints it, so the
 * panel holds no on/off state of its own. Row 0 is the sound and goes through the decor functions;
 * the other rows are play options. The volume sliders are built into the same card but take no
 * part in refresh.
 */
#include "title/settings_panel.h"

#include "decor/sound_switch.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/play_options.h"
#include "title/palette.h"
#include "title/volume_slider.h"

namespace title {

namespace {

using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;

constexpr rt::Color kOnColour{0.2f, 0.56f, 0.33f, 1};  // white words read on both
constexpr rt::Color kOffColour{0.45f, 0.47f, 0.55f, 1};

struct RowText {
    const char* jp;
    const char* en;
};
// The order is a contract: row 0 is the sound, and row r above it names the option at
// kPlayOptions[r - 1]. Moving a text without its option would label the wrong switch.
constexpr RowText kRowTexts[SettingsPanel::kRows] = {
    {"サウンド", "Sound"},
    {"はなれたら　いちじていし", "Pause when away"},
    {"ベストタイムと　パー", "Best times and par"},
    {"いろの　マーク", "Colour marks"},
    {"キーボードで　あそぶ", "Keyboard play"},
};

}  // namespace

// The switches are built with empty state labels, so they need this first pass to get their words
// and colours.
void SettingsPanel::start() {
    refresh();
}

void SettingsPanel::update() {
    // The back key closes the panel before anything under it sees the key.
    if (panel && panel->activeSelf() && runtime().backPressed()) {
        // Consuming the key keeps one press from also acting on the screen below. A hidden panel
        // leaves the key alone.
        runtime().consumeBack();
        CloseSettings();
    }
}

bool SettingsPanel::isOn(int row) const {
    // The sound has its own store functions, and taking this case first keeps row - 1 from
    // becoming a negative index.
    if (row == 0) return decor::soundOn(runtime().settings());
    return progress::optionOn(runtime().settings(),
                              progress::kPlayOptions[static_cast<size_t>(row - 1)]);
}

void SettingsPanel::PushSettingsButton() {
    runtime().audio().playOneShot(push, 1);
    // Read again before showing, in case a setting has changed since the last refresh.
    refresh();
    if (panel) panel->setActive(true);
}

void SettingsPanel::CloseSettings() {
    runtime().audio().playOneShot(push, 1);
    if (panel) panel->setActive(false);
}

void SettingsPanel::PushSwitch(int row) {
    // An index outside 0 to 4 is dropped before it can reach the option table.
    if (row < 0 || row >= kRows) return;
    if (row == 0)
        decor::switchSound(runtime());
    else
        progress::setOption(runtime().settings(),
                            progress::kPlayOptions[static_cast<size_t>(row - 1)], !isOn(row));
    runtime().audio().playOneShot(push, 1);
    refresh();
}

void SettingsPanel::refresh() {
    for (int row = 0; row < kRows; ++row) {
        rt::Object* b = switches[static_cast<size_t>(row)];
        if (!b) continue;
        const bool on = isOn(row);
        if (rt::Image* face = b->get<rt::Image>()) face->color = on ? kOnColour : kOffColour;
        // The state label has to be the switch's first child; any child put before it would be
        // taken for the label.
        if (rt::Object* text = b->child(0))
            if (rt::Label* l = text->get<rt::Label>()) l->text = on ? "ON" : "OFF";
    }
}

void buildSettingsPanel(rt::Runtime& rt, rt::Object& canvas) {
    const bool jp = rt.language() == rt::Language::Japanese;
    // The behaviour sits on an object of its own, not on the panel, so hiding the panel does not
    // switch off the object that opens it.
    rt::Object& holder = rt.create("SettingsPanel");
    SettingsPanel& sp = holder.add<SettingsPanel>();
    sp.push = "Sound/push";

    button(
        rt, "SettingsButton", canvas, "UI/button", {0.55f, 0.5f, 0.85f, 1}, {88, 88}, {1, 1},
        {-160, -62}, [&sp] { sp.PushSettingsButton(); }, "UI/icon_settings");

    rt::Object& panel = fullScreen(rt, "SettingsUI", canvas, "", {0.1f, 0.15f, 0.3f, 0.45f});
    rt::Object& card = uiObject(rt, "SettingsCard", panel, {560, 800});
    card.add<rt::Image>("UI/panel");
    // Everything stays inside the card's inner frame line (8 % of its size from each edge),
    // with a margin: rows from x = -220 to 220, the heading below the top line, the OK button
    // above the bottom one.
    rt::Object& heading = label(rt, "SettingsTitle", card, jp ? "せってい" : "Settings", 40,
                                {420, 56}, {0.5f, 1}, {0, -92});
    heading.get<rt::Label>()->color = palette::kInk;
    heading.get<rt::Label>()->bold = true;
    // The sound switch, the music and effects volumes under it, then the helps.
    auto rowY = [](int line) { return 240 - 78.0f * static_cast<float>(line); };
    buildVolumeSlider(rt, card, "MusicVolume", jp ? "おんがく" : "Music", decor::Volume::Music,
                      rowY(1));
    buildVolumeSlider(rt, card, "EffectsVolume", jp ? "こうかおん" : "Effects",
                      decor::Volume::Effects, rowY(2));
    for (int row = 0; row < SettingsPanel::kRows; ++row) {
        const float y = rowY(row == 0 ? 0 : row + 2);
        const RowText& t = kRowTexts[row];
        // The name is 300 wide around x -70, so it spans -220 to 80. The switch, 124 wide around
        // 158, spans 96 to 220, which leaves 16 between them.
        rt::Object& name = label(rt, "SettingName" + std::to_string(row), card, jp ? t.jp : t.en,
                                 jp ? 25 : 27, {300, 60}, {0.5f, 0.5f}, {-70, y});
        name.get<rt::Label>()->color = palette::kInk;
        name.get<rt::Label>()->align = rt::Label::Align::Left;
        // The row is captured by value because the press comes long after the loop variable is
        // gone.
        rt::Object& b =
            button(rt, "SettingSwitch" + std::to_string(row), card, "UI/button", {}, {124, 60},
                   {0.5f, 0.5f}, {158, y}, [&sp, row] { sp.PushSwitch(row); });
        rt::Object& state = label(rt, "SettingState" + std::to_string(row), b, "", 28, {110, 50});
        state.get<rt::Label>()->color = palette::kWhite;
        state.get<rt::Label>()->bold = true;
        // This registration is what lets refresh find the switch; an empty slot is skipped there.
        sp.switches[static_cast<size_t>(row)] = &b;
    }
    rt::Object& ok = button(rt, "SettingsOKButton", card, "UI/button", {0.27f, 0.5f, 0.82f, 1},
                            {200, 72}, {0.5f, 0}, {0, 104}, [&sp] { sp.CloseSettings(); });
    label(rt, "SettingsOKLabel", ok, "OK", 34, {180, 60}).get<rt::Label>()->color = palette::kWhite;
    // Built hidden; PushSettingsButton is what shows it.
    panel.setActive(false);
    sp.panel = &panel;
}

}  // namespace title
