#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace rt {

// Shows its object's InputField: the text on the child label "Text", a caret after it while the
// field has the focus, and the field's picture tinted by focus.
class InputFieldView : public Cloneable<InputFieldView, Behaviour> {
  public:
    Color idleTint{1, 1, 1, 1};
    Color focusedTint{1, 0.93f, 0.72f, 1};
    void update() override;
};

}  // namespace rt
