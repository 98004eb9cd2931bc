#pragma once
#include <span>
#include <string_view>

namespace rt {
class Runtime;
}

// A scene of the game as the scene list holds it: the name --scene takes, what it is (for
// --help), and who registers it. An entry may register the numbered scenes "1" … "N" instead:
// its name then says so ("1 to N"). A scene that the entry before it registers has none.
struct GameScene {
    std::string_view name;
    std::string_view about;
    void (*registerWith)(rt::Runtime& runtime);
    bool numbered = false;
};

// The scene list, in registration order: the order is the scenes' indices. The puzzle keeps
// index 0. The legacy menu's levels "1" … "N" come next, so that level k stands at index k: a
// cleared level stores "lastLevel" = its index + 1 (the next level unlocks) and the menu's
// first-play path loads the level whose index is "lastLevel". Everything else follows them,
// loaded by name.
std::span<const GameScene> gameScenes();
// The scene a run starts in unless --scene names another.
inline constexpr std::string_view kFirstScene = "Title";
