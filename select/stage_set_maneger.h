#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace selection {

// One page of the select screen: a picture with up to 15 stage buttons over it in 3 columns and
// 5 rows. It builds itself from the saved cleared flags, turns from stone to colour once all its
// stages are cleared, and runs the unlock of a locked page.
class StageSetManeger : public rt::Cloneable<StageSetManeger, rt::Behaviour> {
  public:
    rt::Object* stageButtonPrefab = nullptr;
    rt::Object* shinePrefab = nullptr;
    rt::Object* flashPrefab = nullptr;
    rt::Object* lockPrefab = nullptr;
    rt::Object* unlockEffectPrefab = nullptr;
    std::string shine;
    std::array<std::weak_ptr<rt::Object>, 15> stageButton{};  // by slot; empty for a cleared stage
    rt::Object* selectManager = nullptr;
    int pageNo = 0;
    int gameMode = 0;

    void InitStageSet(int page);
    int GetNumOfButtons() const;
    bool IsStageButtonActive(int stage) const;
    void MeltStageButton(int stage);
    // World position of the button in `slot` (the page's centre when the slot is empty).
    rt::Vec3 GetButtonPos(int slot) const;
    void TurntoColor();
    void UnlockPage();

    // Local position of the button in row r, column c.
    static rt::Vec3 buttonPosition(int row, int column);
    // The tint of that button on a page of colour k: white mixed with 20 % .. 80 % of k.
    static rt::Color buttonTint(rt::Color k, int row, int column);
    // The page picture: "WallPaper/wallPaper" + three digits.
    static std::string pictureName(int page, int gameMode);

    void inspect(rt::Inspection& out) const override;

  private:
    // The button in a slot, unless it is gone (melted and destroyed).
    rt::Object* buttonIn(int slot) const;
};

}  // namespace selection
