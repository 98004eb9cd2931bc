#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/settings.h"

// Every key the game keeps in the settings store, with the value a read yields while the key
// has never been written.
namespace progress {

// Play modes, stored under "GAMEMODE".
inline constexpr int kTurningMode = 0;
inline constexpr int kExchangeMode = 1;
inline constexpr int kRandomMode = 2;

inline constexpr std::string_view kGameModeKey = "GAMEMODE";
inline constexpr std::string_view kStageNoKey = "STAGENO";
inline constexpr std::string_view kNumOfCrystalKey = "NUMOFCRYSTAL";
inline constexpr std::string_view kNumOfHaveDiamondKey = "NUMOFHAVEDIAMOND";
inline constexpr std::string_view kNumOfMaxDiamondKey = "NUMOFMAXDIAMOND";
inline constexpr std::string_view kLastDateTimeKey = "LASTDATETIME";
inline constexpr std::string_view kShowOpeningKey = "SHOWOPENING";
inline constexpr std::string_view kFlagNotificationKey = "FLAGNOTIFICATION";
// The legacy level menu's keys.
inline constexpr std::string_view kLastLevelKey = "lastLevel";
inline constexpr std::string_view kHelpShowedKey = "helpShowed";
inline constexpr std::string_view kSoundKey = "sound";
// The volumes of music and of effects, in percent (0-100), under the sound switch.
inline constexpr std::string_view kMusicVolumeKey = "MUSICVOLUME";
inline constexpr std::string_view kEffectsVolumeKey = "EFFECTSVOLUME";

// Per-mode families: the prefix followed by the digit mode + 1 ("ISCLEAR1" for mode 0).
std::string isClearKey(int mode);
std::string lastClearKey(int mode);
std::string lastPageKey(int mode);
std::string unlockedPageKey(int mode);
std::string isPlayedKey(int mode);

// Values read while a key is absent. The ISCLEAR arrays read as one false entry per stage,
// and an absent "LASTDATETIME" reads as the current time.
inline constexpr int32_t kAbsentGameMode = 0;
inline constexpr int32_t kAbsentStageNo = 0;
inline constexpr int32_t kAbsentLastClear = -1;  // nothing pending
inline constexpr int32_t kAbsentLastPage = 0;
inline constexpr int32_t kAbsentUnlockedPage = 0;
inline constexpr int32_t kAbsentNumOfCrystal = 0;
inline constexpr int32_t kAbsentNumOfHaveDiamond = 15;
inline constexpr int32_t kAbsentNumOfMaxDiamond = 15;
inline constexpr bool kAbsentShowOpening = true;
inline constexpr bool kAbsentFlagNotification = false;
inline constexpr bool kAbsentIsPlayed = false;
inline constexpr int32_t kAbsentLastLevel = 1;
inline constexpr int32_t kAbsentHelpShowed = 0;
inline constexpr int32_t kAbsentSound = 1;
inline constexpr int32_t kAbsentMusicVolume = 100;
inline constexpr int32_t kAbsentEffectsVolume = 100;

// Reads with -1 as the default and turns a result of -1 (stored or absent) into `absent`.
int32_t readWithSentinel(const rt::Settings& settings, std::string_view key, int32_t absent);

// The keys read that way: a stored -1 means the same as no value.
int32_t readNumOfHaveDiamond(const rt::Settings& settings);
int32_t readNumOfMaxDiamond(const rt::Settings& settings);
int32_t readStageNo(const rt::Settings& settings);
int32_t readLastClear(const rt::Settings& settings, int mode);

// Whether `mode` names one of the three play modes.
bool isPlayMode(int64_t mode);
// "GAMEMODE" as a play mode: a stored value that names no mode (a damaged store) reads as the
// absent value, so that every scene keys the same mode's progress.
int readGameMode(const rt::Settings& settings);
// "lastLevel", never below the first level: a damaged value reads as a fresh menu.
int32_t readLastLevel(const rt::Settings& settings);

}  // namespace progress
