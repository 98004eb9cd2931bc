#pragma once
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/stored_bool_array.h"
#include "puzzle_world.h"
#include "select/select_manager.h"
#include "select/select_scene.h"
#include "select/snap_scroll_rect.h"
#include "select/stage_set_maneger.h"

// Stands in for the ads controller on the select screen: the page interstitial shows or not as
// told, and the test closes it.
class PageAds : public ads::AdsController {
  public:
    PageAds() { setInstance(this); }
    ~PageAds() override { setInstance(nullptr); }
    bool interstitialReady = false;
    int interstitialsShown = 0;
    void Show_Banner() override {}
    void Hide_Banner() override {}
    void Show_Rect() override {}
    void Hide_Rect() override {}
    bool Show_Interstitial() override {
        interstitialsShown += interstitialReady;
        return interstitialReady;
    }
    bool Show_Interstitial2() override { return false; }
    bool isPreparedReward() override { return false; }
    bool PlayRewardVideo() override { return false; }
};

// The select and puzzle scenes on the headless backend (frames of 0.02 s, one fixed step).
struct SelectWorld : PuzzleWorld {
    double sceneStart = 0;  // time of the frame that loaded "Select"

    explicit SelectWorld(uint64_t seed = 7) : PuzzleWorld(seed) { registerSelectScene(runtime); }

    // A stage list of `lines` copies of one stage string.
    void useStages(int lines, const std::string& stage = "34111111111111") {
        std::string text;
        for (int i = 0; i < lines; ++i) text += stage + (i + 1 < lines ? "\n" : "");
        useStageList(text);
    }
    void setCleared(int mode, const std::vector<int>& stages, int total) {
        std::vector<bool> flags(static_cast<size_t>(total), false);
        for (int s : stages) flags[static_cast<size_t>(s)] = true;
        progress::storeBoolArray(*settings, "ISCLEAR" + std::to_string(mode + 1), flags);
    }
    void openSelect() {
        runtime.loadScene("Select");
        frames(1);
        sceneStart = runtime.time().time;
    }
    // Runs until `t` seconds after the select screen's first frame.
    void runTo(double t) {
        while (runtime.time().time < sceneStart + t - 1e-9) frames(1);
    }

    selection::SelectManager& sm() const {
        return *runtime.find("SelectManager")->get<selection::SelectManager>();
    }
    selection::SnapScrollRect& scroller() const {
        return *sm().scrollView->get<selection::SnapScrollRect>();
    }
    selection::StageSetManeger* page(int p) const {
        rt::Object* o = sm().pageObj.at(static_cast<size_t>(p));
        return o ? o->get<selection::StageSetManeger>() : nullptr;
    }
    int builtPages() const {
        int n = 0;
        for (rt::Object* o : sm().pageObj) n += o != nullptr;
        return n;
    }
    rt::Object* stageButton(int stage) const {
        return runtime.findPath("Stage" + std::to_string(stage));
    }
    bool blocked() const { return sm().imageFront->activeSelf(); }
    // A tap where the player would tap the object.
    void tapObject(const rt::Object& o) {
        press(o.position());
        release(o.position());
    }
};
