// The opening story's data: five pictures, each with its text in Japanese and English. The
// little whales lose their colours in a storm; joining their halves again brings the colours
// back, as the stone pages of the select screen turning to colour will show.
#include <array>
#include <string>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "title/opening_manager.h"
#include "title/palette.h"
#include "title/title_scenes.h"

namespace title {

namespace {

using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;

struct StoryPage {
    const char* japanese;
    const char* english;
};

// Lines are broken where they read best; a line too wide for its panel is set smaller.
constexpr std::array<StoryPage, 5> kStory{{
    {"ここは　ころころの海。\nちいさな　くじらたちが　青・緑・赤・黄色の\nきれいな色で　なかよく　"
     "くらしていました。",
     "This is the Korokoro Sea.\nLittle whales lived here happily,\nin blue, green, red and "
     "yellow."},
    {"ある夜、大きな嵐が　海を　かきまぜました。\nくじらたちは　ばらばらに　"
     "ころがって……",
     "One night a great storm stirred up the sea.\nThe little whales tumbled and rolled\nall "
     "over the place..."},
    {"嵐が　すぎると、くじらたちの色は　きえて\n石のように　灰色に　なっていました。",
     "When the storm was over,\ntheir colours were gone.\nThey had turned as grey as stone."},
    {"でも、ばらばらの　くじらを　もとどおりに\nつなぎあわせると、\n色が　もどってくるのです！",
     "But when the halves of a whale\nare joined again, edge to edge,\nits colour comes back!"},
    {"パズルを　といて、くじらたちを　つなげよう。\n石のページが　ぜんぶ\n色を　"
     "とりもどすまで！",
     "Solve the puzzles and join the whales,\nuntil every stone page\nis full of colour "
     "again!"},
}};

void buildOpening(rt::Runtime& rt) {
    rt::kit::mainCamera(rt, 10);
    rt::Object& canvas = rt::kit::canvas(rt);
    auto& om = rt.create("OpeningManager").add<OpeningManager>();
    om.push = "Sound/push";
    om.page = "Sound/move";

    fullScreen(rt, "Sea", canvas, "", {0.78f, 0.91f, 0.98f, 1}).get<rt::Image>()->raycastTarget =
        false;
    // The pictures hold the design's 640 x 1136 in their middle with sky and sea to spare round
    // it, enough for the tallest phones and for tablets: on those none of the whales is cut and
    // they stay clear of the caption at the bottom.
    for (size_t i = 0; i < kStory.size(); ++i) {
        const std::string n = "0" + std::to_string(i + 1);
        rt::Object& back = fullScreen(rt, "back" + n, canvas, "Opening/opening" + n,
                                      {1, 1, 1, i == 0 ? 1.0f : 0}, {852, 1494});
        back.get<rt::Image>()->raycastTarget = false;
        back.setActive(i == 0);
        om.backObj.push_back(&back);
    }
    for (size_t i = 0; i < kStory.size(); ++i) {
        const std::string n = "0" + std::to_string(i + 1);
        rt::Object& page = uiObject(rt, "page" + n, canvas, canvas.uiRect()->size);
        page.uiRect()->fill = rt::UiRect::Fill::Stretch;  // its panel keeps to the safe area
        page.add<rt::CanvasGroup>().alpha = i == 0 ? 1 : 0;
        rt::Object& panel = uiObject(rt, "storyPanel" + n, page, {592, 184}, {0.5f, 0}, {0, 192});
        panel.add<rt::Image>("UI/panel", rt::Color{1, 1, 1, 0.88f}).raycastTarget = false;
        // Inside the panel's frame line, 8 % in from each edge.
        rt::Object& jp = label(rt, "storyText" + n, panel, kStory[i].japanese, 24, {470, 136},
                               {0.5f, 0.5f}, {0, 10});
        jp.get<rt::Label>()->color = palette::kInk;
        rt::Object& en = label(rt, "engStoryText" + n, panel, kStory[i].english, 22, {470, 136},
                               {0.5f, 0.5f}, {0, 10});
        en.get<rt::Label>()->color = palette::kInk;
        om.storyTextObj.push_back(&jp);
        om.engStoryTextObj.push_back(&en);
        page.setActive(i == 0);
        om.pageObj.push_back(&page);
    }

    // The tap control covers the screen; its hint (in the corner of the text panel, which sits
    // on the pictures' quiet sea just above the banner advert) shows only while a tap is taken.
    rt::Object& tap = fullScreen(rt, "TapButton", canvas, "", {1, 1, 1, 0});
    tap.add<rt::Button>([&om] { om.TapScreen(); });
    const bool japanese = rt.language() == rt::Language::Japanese;
    rt::Object& hint = label(rt, "TapHint", tap, japanese ? "タップしてね" : "Tap to continue", 20,
                             {240, 30}, {0.5f, 0}, {140, 134});
    hint.get<rt::Label>()->color = {0.24f, 0.33f, 0.6f, 1};
    hint.get<rt::Label>()->bold = true;
    tap.setActive(false);
    om.button = &tap;

    om.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
}

}  // namespace

void registerOpeningScene(rt::Runtime& runtime) {
    runtime.registerScene("Opening", buildOpening);
}

}  // namespace title
