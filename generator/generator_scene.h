#pragma once

namespace rt {
class Runtime;
}

namespace generator {

// Registers the scene "Generator": the stage designers' workbench (nothing in the game leads
// there; start it with --scene Generator).
void registerGeneratorScene(rt::Runtime& runtime);

}  // namespace generator
