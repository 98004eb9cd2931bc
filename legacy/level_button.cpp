/*
 * Ties a menu button to the level its object is named after: start compares that number with the
 * saved progress, and a click on an open level hands the name to the menu.
 */
#include "legacy/level_button.h"

#include <charconv>

#include "legacy/menu_controller.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"

namespace legacy {

int levelNumber(const rt::Object& button) {
    const std::string& name = button.name();
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number: "12" gives 12, but "12a" gives 0, which start keeps locked.
    return ec == std::errc{} && end == name.data() + name.size() ? number : 0;
}

void LevelButton::start() {
    if (rt::Object* o = runtime().find("MenuController")) menu = o->get<MenuController>();
    const int lastLevel = progress::readLastLevel(runtime().settings());
    const int number = levelNumber(object());
    unlocked = number > 0 && lastLevel >= number;
    if (lockIcon) lockIcon->setActive(!unlocked);
    // A locked button gets the handler too; loadLevel ignores its clicks.
    if (rt::Button* b = object().get<rt::Button>()) b->onClick = [this] { loadLevel(); };
}

void LevelButton::loadLevel() {
    if (unlocked && menu) menu->loadLevel(object().name());
}

}  // namespace legacy
