#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/settings.h"

// The player's switches for the helps around play, and the best clearing times.
namespace progress {

// Each help is on until the player switches it off in the title's settings panel.
enum class PlayOption {
    FairClock,     // the clock stops and the board is covered while the game is in the background
    BestTimes,     // the win panel shows the best time and, in the turning mode, taps against par
    ColourMarks,   // every colour of half also carries a shape of its own
    KeyboardPlay,  // a cursor on the board follows the arrow keys
};
inline constexpr PlayOption kPlayOptions[] = {PlayOption::FairClock, PlayOption::BestTimes,
                                              PlayOption::ColourMarks, PlayOption::KeyboardPlay};

// "FAIRCLOCK", "BESTTIMES", "COLOURMARKS", "KEYBOARDPLAY": 1 on, 0 off, absent on.
std::string_view optionKey(PlayOption option);
bool optionOn(const rt::Settings& settings, PlayOption option);
// Remembers the switch and writes it to disk at once.
void setOption(rt::Settings& settings, PlayOption option, bool on);

// The best time of a stage in a mode, in hundredths of a second as the clock showed it, under
// a family's prefix + stage + "_" + (mode + 1): "BESTTIME17_1" for the game's own stages. Plays
// that keep their times apart from the game's (the legacy levels) name a family of their own.
inline constexpr std::string_view kBestTimeFamily = "BESTTIME";
std::string bestTimeKey(int mode, int stage, std::string_view family = kBestTimeFamily);
std::optional<int32_t> bestTime(const rt::Settings& settings, int mode, int stage,
                                std::string_view family = kBestTimeFamily);
// Keeps `hundredths` when no time is kept yet or it beats the kept one; returns whether it did.
bool recordTime(rt::Settings& settings, int mode, int stage, int32_t hundredths,
                std::string_view family = kBestTimeFamily);

// "012.34": a time as the clock shows it.
std::string clockText(int32_t hundredths);

}  // namespace progress
