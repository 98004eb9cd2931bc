/*
 * Maps play options to integer settings, keeps the best time per mode and stage, and formats
 * times. Switching an option saves the store at once, whereas recordTime only sets the value and
 * leaves saving to its caller.
 */
#include "progress/play_options.h"

#include <cstdio>

namespace progress {

std::string_view optionKey(PlayOption option) {
    switch (option) {
        case PlayOption::FairClock:
            return "FAIRCLOCK";
        case PlayOption::BestTimes:
            return "BESTTIMES";
        case PlayOption::ColourMarks:
            return "COLOURMARKS";
        case PlayOption::KeyboardPlay:
            return "KEYBOARDPLAY";
    }
    return "";
}

bool optionOn(const rt::Settings& settings, PlayOption option) {
    // Unlike readBool, which accepts only 1 as true, this takes any stored number but 0 as on.
    return settings.getInt(optionKey(option), 1) != 0;
}

void setOption(rt::Settings& settings, PlayOption option, bool on) {
    settings.setInt(optionKey(option), on ? 1 : 0);
    settings.save();
}

std::string bestTimeKey(int mode, int stage, std::string_view family) {
    // Widened so that even a nonsense mode cannot overflow.
    return std::string(family) + std::to_string(stage) + "_" + std::to_string(int64_t{mode} + 1);
}

std::optional<int32_t> bestTime(const rt::Settings& settings, int mode, int stage,
                                std::string_view family) {
    const int32_t kept = settings.getInt(bestTimeKey(mode, stage, family), -1);
    if (kept < 0) return std::nullopt;  // none yet (or a value no clock shows)
    return kept;
}

bool recordTime(rt::Settings& settings, int mode, int stage, int32_t hundredths,
                std::string_view family) {
    const std::optional<int32_t> best = bestTime(settings, mode, stage, family);
    // An equal time is not written again, and a negative one is refused because bestTime would
    // read it as no record.
    if (hundredths < 0 || (best && *best <= hundredths)) return false;
    return settings.setInt(bestTimeKey(mode, stage, family), hundredths);
}

std::string clockText(int32_t hundredths) {
    // The largest int32_t, 2147483647, prints as "21474836.47" and fits; 7 prints as "000.07".
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

}  // namespace progress
