#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace selection {

// One stage button of a page: draws the miniature of its stage's board, launches the stage with
// a zoom towards the centre, and melts away once its stage has been cleared.
class StageButtonManager : public rt::Cloneable<StageButtonManager, rt::Behaviour> {
  public:
    static constexpr float kCellSize = 25;  // a miniature cell, in UI units

    rt::Object* panelPrefab = nullptr;
    rt::Object* stagePattern = nullptr;  // the child "stagePattern" (found again on every copy)
    rt::Object* stageNumber = nullptr;   // the child "stageNumber": the badge with the number
    rt::Object* shinePrefab = nullptr;
    std::string shine;
    int stageNo = 0;
    std::array<std::array<rt::Object*, 7>, 5> panel{};  // [column][row]
    rt::Object* selectManager = nullptr;
    int width = 0;
    int height = 0;
    // Set where the button plays its stage elsewhere (the album's replays): a press calls it
    // with the stage instead of launching the stage from the select screen.
    std::function<void(int)> onPressed;

    void awake() override;  // wires the press button to PushStageButton
    void InitStageButton(int stage, bool locked);
    // The same for a stage string at hand (a screen without the "SelectManager").
    void InitStageButton(int stage, bool locked, const std::string& stageData);
    void PushStageButton();
    void ReactiveButton();
    void MeltStageButton();
    void UnlockPage();

    // The miniature's scale: small boards are drawn larger, by at most 1.5.
    static float patternScale(int width, int height);
    // The launch zoom's factor, the same as the puzzle board's scale.
    static float zoomFactor(int width, int height);

    void inspect(rt::Inspection& out) const override;

  private:
    void fadeNumber(float duration, float delay);
    bool locked_ = false;
};

}  // namespace selection
