#pragma once
#include <optional>
#include <string>
#include <utility>

#include "progress/play_options.h"

namespace play {

// How a puzzle scene is played: what its clear records and where its ways back lead.
//
// The game's own stages (chosen on the select screen, or a random board from the title) keep
// the player's progress: a clear waits under the mode's LASTCLEAR key until the select screen
// melts its button, and the way back is the select screen. A play without progress (a legacy
// level, a replay of a cleared stage) leaves that progress as it found it: no pending clear, so
// no button melts, no crystal, cleared flag, page or diamond changes; it keeps only a best time.
struct PlayContext {
    // The clear is left pending for the select screen under the mode's LASTCLEAR key.
    bool keepsProgress = true;
    // The clear raises "lastLevel", the legacy level menu's highest playable level.
    bool reachesLevel = true;
    // The best times' keys: family + stage + "_" + (mode + 1).
    std::string bestTimeFamily = std::string(progress::kBestTimeFamily);
    // The scene every way back leads to (the top bar's button, the quit dialog, the win panel's
    // stage-select button), and whether the second interstitial is offered on the way.
    std::string wayBack = "Select";
    bool advertOnWayBack = true;
    // The mode and stage to play; unset, they are read from "GAMEMODE" and "STAGENO".
    std::optional<int> mode;
    std::optional<int> stage;

    // A play that changes none of the game's progress (nor "lastLevel") and goes back to
    // `wayBack`.
    static PlayContext withoutProgress(std::string wayBack) {
        PlayContext c;
        c.keepsProgress = false;
        c.reachesLevel = false;
        c.wayBack = std::move(wayBack);
        return c;
    }
};

}  // namespace play
