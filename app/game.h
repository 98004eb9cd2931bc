#pragma once
#include <filesystem>

#include "app/options.h"

namespace rt {
class Runtime;
class Settings;
}  // namespace rt

// The resource folder: $KOROKUJI_RESOURCES, else the game's data folder found relative to the
// executable (share/korokuji beside its bin/).
std::filesystem::path gameResourceRoot();
// Registers the scenes and resources, applies the device facts from the options and requests the
// first scene.
void setUpGame(rt::Runtime& runtime, const Options& options, const std::filesystem::path& dataDir);
// Runs the game in a window until it quits; returns the exit status.
int runWindow(const Options& options, rt::Settings& store, const std::filesystem::path& dataDir);
