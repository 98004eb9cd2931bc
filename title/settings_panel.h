#pragma once
#include <array>
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace title {

// The title's settings: sound and the helps around play (a fair clock, best times and par,
// colour marks, keyboard play), each a switch that shows ON or OFF and is remembered at once.
class SettingsPanel : public rt::Cloneable<SettingsPanel, rt::Behaviour> {
  public:
    static constexpr int kRows = 5;  // sound, then the four helps

    void start() override;
    void update() override;

    void PushSettingsButton();
    void CloseSettings();
    // Flips the switch of row `row` (0 sound, 1-4 the helps in their order).
    void PushSwitch(int row);

    rt::Object* panel = nullptr;
    std::array<rt::Object*, kRows> switches{};  // buttons, each with a label child
    std::string push;                           // the button sound

  private:
    bool isOn(int row) const;
    void refresh();
};

// The settings button (top right, beside the reminder bell) and its panel, on `canvas`.
void buildSettingsPanel(rt::Runtime& rt, rt::Object& canvas);

}  // namespace title
