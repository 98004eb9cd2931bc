/*
 * Mirrors the field's text and focus onto its label and image at each update, without changing the
 * field.
 */
#include "platform/ui/input_field_view.h"

#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rt {

void InputFieldView::update() {
    const InputField* field = object().get<InputField>();
    if (!field) return;
    if (Object* shown = object().find("Text"))
        if (Label* label = shown->get<Label>()) {
            std::string text = field->text;
            if (field->focused) text += "|";
            // Assigned only when different, so an unchanged label keeps its string.
            if (label->text != text) label->text = std::move(text);
        }
    if (Image* image = object().get<Image>())
        image->color = field->focused ? focusedTint : idleTint;
}

}  // namespace rt
