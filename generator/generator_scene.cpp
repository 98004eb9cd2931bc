// The stage generator's scene data, built in code.
#include "generator/generator_scene.h"

#include <string>

#include "generator/generator.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "puzzle/tile_slots.h"

namespace generator {

namespace {

using rt::kit::button;
using rt::kit::label;
using rt::kit::uiObject;

using play::kHalfSize;
using play::kTileSize;
constexpr rt::Color kPill{0.35f, 0.6f, 0.9f, 1};

// A tile as the puzzle lays it: tagged "tile" with a hit area and four edge slots, top first,
// clockwise; a half's local up points into the tile.
rt::Object& tileTemplate(rt::Runtime& rt) {
    rt::Object& tile = rt.createTemplate("Tile");
    tile.setTag("tile");
    tile.setLayer(8);
    tile.add<rt::Sprite>("Tile/tile_04", rt::Vec2{kTileSize, kTileSize},
                         rt::Color{0.93f, 0.95f, 1.0f, 1}, 0);
    tile.add<rt::BoxHitArea>(rt::Vec2{kTileSize, kTileSize});
    play::addTileSlots(rt, tile);
    return tile;
}

// The halves of one colour, in the first whale pattern; they take no pointer, so a click on a
// half reaches its tile.
tileElement halvesOf(rt::Runtime& rt, const char* colour, const char* suffix) {
    auto half = [&](bool small) -> rt::Object& {
        rt::Object& o = rt.createTemplate(small ? "small" : "big");
        o.setTag(colour);
        const std::string picture = std::string("Character/tilePattern01_") + suffix;
        o.add<rt::Sprite>(picture + (small ? "Down" : "Up"), kHalfSize,
                          rt::Color{0.5f, 0.5f, 0.5f, 1}, 1)
            .tintScale = 2;
        if (small) o.setLocalScale({1, -1, 1});
        return o;
    };
    return {true, &half(false), &half(true)};
}

struct Texts {
    const char* width;
    const char* height;
    const char* generate;
    const char* shuffle;
    const char* copy;
    const char* hello;
};

Texts textsFor(rt::Language language) {
    if (language == rt::Language::Japanese)
        return {"よこ", "たて", "つくる", "シャッフル", "コピー", "大きさを決めて「つくる」"};
    return {"W", "H", "Generate", "Shuffle", "Copy", "Set a size and press Generate"};
}

// "−", the field and "+" for one dimension, around x.
void sizeControls(rt::Runtime& rt, rt::Object& panel, Generator& g, const std::string& size,
                  const char* caption, float x, rt::InputField*& field, const char* initial) {
    const std::string cap = size == "width" ? "Width" : "Height";
    label(rt, cap + "Label", panel, caption, 24, {70, 44}, {0.5f, 1}, {x - 115, -28});
    rt::Object& minus = button(rt, cap + "Minus", panel, "UI/button", kPill, {60, 46}, {0.5f, 1},
                               {x - 60, -28}, [&g, size] { g.DecreaseSize(size); });
    label(rt, cap + "MinusText", minus, "-", 32, {56, 44});
    field = rt::kit::inputField(rt, size == "width" ? "iWidth" : "iHeight", panel, "UI/button",
                                {84, 46}, {0.5f, 1}, {x + 15, -28}, initial, 28)
                .get<rt::InputField>();
    field->characterLimit = 6;
    rt::Object& plus = button(rt, cap + "Plus", panel, "UI/button", kPill, {60, 46}, {0.5f, 1},
                              {x + 90, -28}, [&g, size] { g.IncreaseSize(size); });
    label(rt, cap + "PlusText", plus, "+", 32, {56, 44});
}

void buildGeneratorScene(rt::Runtime& rt) {
    const Texts texts = textsFor(rt.language());
    rt::kit::mainCamera(rt, 10);
    Generator& g = rt.create("Generator").add<Generator>();
    g.Tile = &tileTemplate(rt);
    g.blueHalfs = halvesOf(rt, "blue", "01");
    g.greenHalfs = halvesOf(rt, "green", "02");
    g.redHalfs = halvesOf(rt, "red", "03");
    g.yellowHalfs = halvesOf(rt, "yellow", "04");

    rt::Object& canvas = rt::kit::canvas(rt);
    // The controls sit between the banner advert (the bottom 100 units) and the largest board
    // (5 × 7 reaches 5.5 world units below the centre, 253 units above the bottom).
    rt::Object& panel = uiObject(rt, "Controls", canvas, {640, 152}, {0.5f, 0}, {0, 176});
    panel.add<rt::Image>("", rt::Color{1, 1, 1, 0.85f});
    // The board lies between the controls' top (252 units up) and the top of the screen, a
    // little clear of both, on the camera's 20 world units of height.
    const rt::ScreenInfo screen = rt.screen();
    const float unitsPerWorld = screen.height / 20, margin = 0.4f;
    const float bottom = -10 + 252 / unitsPerWorld + margin, top = 10 - margin;
    g.boardArea = {(top + bottom) / 2, screen.width / unitsPerWorld - 2 * margin, top - bottom};
    sizeControls(rt, panel, g, "width", texts.width, -160, g.iWidth, "3");
    sizeControls(rt, panel, g, "height", texts.height, 160, g.iHeight, "4");

    struct Action {
        const char* name;
        const char* caption;
        void (Generator::*run)();
        float x;
    };
    const Action actions[] = {{"GenerateButton", texts.generate, &Generator::Generate, -205},
                              {"ShuffleButton", texts.shuffle, &Generator::Shuffle, 0},
                              {"CopyButton", texts.copy, &Generator::CopyStageString, 205}};
    for (const Action& a : actions) {
        rt::Object& b = button(rt, a.name, panel, "UI/button", {0.95f, 0.6f, 0.3f, 1}, {190, 50},
                               {0.5f, 1}, {a.x, -80}, [&g, run = a.run] { (g.*run)(); });
        label(rt, std::string(a.name) + "Text", b, a.caption, 24, {180, 46});
    }
    g.message = label(rt, "Message", panel, texts.hello, 18, {620, 22}, {0.5f, 0}, {0, 34})
                    .get<rt::Label>();
    g.stageText =
        label(rt, "StageString", panel, "", 18, {620, 22}, {0.5f, 0}, {0, 12}).get<rt::Label>();
    g.stageText->bold = true;
}

}  // namespace

void registerGeneratorScene(rt::Runtime& runtime) {
    runtime.registerScene("Generator", buildGeneratorScene);
}

}  // namespace generator
