#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/settings.h"

// The album of pages turned to colour, and the records a replay of one of their stages chases.
namespace progress {

inline constexpr int kStagesPerPage = 15;
// The modes whose stages are played page by page (the random mode has no pages).
inline constexpr int kPagedModes[] = {0, 1};

// The album page shown last, where the album opens again; the scene it was opened from (its
// way back); the stage a replay plays, in the album page's mode.
inline constexpr std::string_view kAlbumModeKey = "ALBUMMODE";
inline constexpr std::string_view kAlbumPageKey = "ALBUMPAGE";
inline constexpr std::string_view kAlbumFromKey = "ALBUMFROM";
inline constexpr std::string_view kReplayStageKey = "REPLAYSTAGE";

struct AlbumPage {
    int mode = 0;
    int page = 0;
    bool operator==(const AlbumPage&) const = default;
};

// Every page of the paged modes whose 15 stages are all cleared: the turning mode's pages first,
// each mode's in page order. `stageCount` is the length of the stage list.
std::vector<AlbumPage> colouredPages(const rt::Settings& settings, int stageCount);
// How many pages the paged modes have in all, coloured or not.
int albumPageCount(int stageCount);

// Where the album opens in `pages`: on `wanted` when it is coloured, else on the most recent
// coloured page of its mode (the highest), else on the most recent of all. -1 when none is.
int albumIndexToOpen(const std::vector<AlbumPage>& pages, AlbumPage wanted);

// The album page remembered in the store (absent: the mode last chosen, no page).
AlbumPage rememberedAlbumPage(const rt::Settings& settings);
void rememberAlbumPage(rt::Settings& settings, AlbumPage page);

// The fewest taps a turning board of a stage was cleared with, and the par of that board:
// "BESTTAPS<stage>_1" and "BESTTAPSPAR<stage>_1".
struct TapRecord {
    int32_t taps = 0;
    int32_t par = 0;
};
std::optional<TapRecord> bestTaps(const rt::Settings& settings, int mode, int stage);
// Keeps the record when none is kept yet or it took fewer taps; returns whether it did.
bool recordTaps(rt::Settings& settings, int mode, int stage, TapRecord record);

}  // namespace progress
