/*
 * On start, reads the stored game mode and loops the track that clipFor picks for it. An empty
 * track name leaves the audio as it is.
 */
#include "decor/bgm_manager.h"

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "progress/keys.h"

namespace decor {

const std::string& BGMManager::clipFor(int mode) const {
    if (mode == progress::kExchangeMode) return BGM2;
    if (mode == progress::kRandomMode) return BGM3;
    return BGM1;
}

void BGMManager::start() {
    gameMode = runtime().settings().getInt(progress::kGameModeKey, progress::kAbsentGameMode);
    const std::string& clip = clipFor(gameMode);
    if (!clip.empty()) runtime().audio().playMusic(clip, true);
}

}  // namespace decor
