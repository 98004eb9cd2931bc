#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "app/options.h"

namespace rt {
class Runtime;
class Settings;
}  // namespace rt

// The resource folder: $KOROKUJI_RESOURCES, else the game's data folder found relative to the
// executable (share/korokuji beside its bin/).
std::filesystem::path gameResourceRoot();
// Registers every scene of the game, in the order of the scene list (the runtime's resource
// root must be set: the levels follow the stage list).
void registerGameScenes(rt::Runtime& runtime);
// Whether the game has a scene of this name, asked before anything starts.
bool isGameScene(const std::string& name);
// Puts the window's phone utilities (screenshot, share panel, clipboard, links) in the runtime:
// rt::installWindowPhone with the window the runtime draws in.
using WindowPhoneInstaller = std::function<void(rt::Runtime&)>;
// Whether the saved progress can be read yet: a web page's comes back from the browser's storage
// while the game starts. The game opens its store only then (none given: at once).
using ProgressReady = std::function<bool()>;
// Registers the scenes and resources, installs the services, applies the device facts from the
// options and requests the first scene (a start on the title shows the splash alone in its first
// frame and brings the title in after it). Without a window's phone the phone's utilities are
// recorded (nothing is shared, copied or opened for real).
void setUpGame(rt::Runtime& runtime, const Options& options, const std::filesystem::path& dataDir,
               const WindowPhoneInstaller& windowPhone = nullptr,
               const ProgressReady& progressReady = nullptr);
// Runs the game in a window until it quits; returns the exit status.
int runWindow(const Options& options, rt::Settings& store, const std::filesystem::path& dataDir);
