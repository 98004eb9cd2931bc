#pragma once

namespace rt {
class Runtime;
}

// A small scene to try the runtime and the automation interface with: a box that turns a
// quarter turn when tapped, and a button that counts its presses.
void registerDemoScene(rt::Runtime& runtime);
