/*
 * Builds the per-mode key names and reads integer settings so that absent or out-of-range values
 * turn into usable ones. The readers change only the value they return; the store keeps what it
 * had.
 */
#include "progress/keys.h"

#include <algorithm>

namespace progress {
namespace {

std::string modeKey(std::string_view prefix, int mode) {
    // Widened so that even a nonsense stored mode cannot overflow.
    return std::string(prefix) + std::to_string(int64_t{mode} + 1);
}

}  // namespace

std::string isClearKey(int mode) {
    return modeKey("ISCLEAR", mode);
}
std::string lastClearKey(int mode) {
    return modeKey("LASTCLEAR", mode);
}
std::string lastPageKey(int mode) {
    return modeKey("LASTPAGE", mode);
}
std::string unlockedPageKey(int mode) {
    return modeKey("UNLOCKEDPAGE", mode);
}
std::string isPlayedKey(int mode) {
    return modeKey("ISPLAYED", mode);
}

int32_t readWithSentinel(const rt::Settings& settings, std::string_view key, int32_t absent) {
    const int32_t value = settings.getInt(key, -1);
    // For the diamond counts a stored -1 reads as 15, while a stored 0 stays 0 and other negative
    // numbers pass through.
    return value == -1 ? absent : value;
}

int32_t readNumOfHaveDiamond(const rt::Settings& settings) {
    return readWithSentinel(settings, kNumOfHaveDiamondKey, kAbsentNumOfHaveDiamond);
}
int32_t readNumOfMaxDiamond(const rt::Settings& settings) {
    return readWithSentinel(settings, kNumOfMaxDiamondKey, kAbsentNumOfMaxDiamond);
}
int32_t readStageNo(const rt::Settings& settings) {
    return readWithSentinel(settings, kStageNoKey, kAbsentStageNo);
}
int32_t readLastClear(const rt::Settings& settings, int mode) {
    return readWithSentinel(settings, lastClearKey(mode), kAbsentLastClear);
}

// A range test, which relies on the mode constants being consecutive from 0 to 2; a new mode
// outside that range would read as damage.
bool isPlayMode(int64_t mode) {
    return mode >= kTurningMode && mode <= kRandomMode;
}

int readGameMode(const rt::Settings& settings) {
    const int32_t mode = settings.getInt(kGameModeKey, kAbsentGameMode);
    return isPlayMode(mode) ? mode : kAbsentGameMode;
}

int32_t readLastLevel(const rt::Settings& settings) {
    // Only the lower end is bounded: a stored -5 reads as 1, while a large level is returned as it
    // is.
    return std::max(kAbsentLastLevel, settings.getInt(kLastLevelKey, kAbsentLastLevel));
}

}  // namespace progress
