/*
 * Turns the stored cleared flags into a list of fully cleared pages, picks the page of such a list
 * to show, and keeps the page shown last and the tap records. Nothing is cached, so a call works
 * from what the store holds at that moment. None of the writes here calls save().
 */
#include "progress/album.h"

#include <algorithm>

#include "progress/keys.h"
#include "progress/play_options.h"
#include "progress/stored_bool_array.h"

namespace progress {

namespace {
constexpr std::string_view kBestTapsFamily = "BESTTAPS";
constexpr std::string_view kBestTapsParFamily = "BESTTAPSPAR";
}  // namespace

std::vector<AlbumPage> colouredPages(const rt::Settings& settings, int stageCount) {
    std::vector<AlbumPage> pages;
    // Integer division drops an incomplete last page: 47 stages give 3 pages, and stages 45 and 46
    // belong to none.
    const int pageCount = std::max(stageCount, 0) / kStagesPerPage;
    for (const int mode : kPagedModes) {
        // The result has at least stageCount entries even for a damaged value, which keeps the
        // iterators below within the vector.
        const std::vector<bool> cleared = readIsClear(settings, mode, stageCount);
        for (int page = 0; page < pageCount; ++page) {
            const auto first = cleared.begin() + page * kStagesPerPage;
            if (std::all_of(first, first + kStagesPerPage, [](bool c) { return c; }))
                pages.push_back({mode, page});
        }
    }
    return pages;
}

int albumPageCount(int stageCount) {
    return static_cast<int>(std::size(kPagedModes)) * (std::max(stageCount, 0) / kStagesPerPage);
}

int albumIndexToOpen(const std::vector<AlbumPage>& pages, AlbumPage wanted) {
    if (pages.empty()) return -1;
    // Later matches overwrite earlier ones, so the ascending order of `pages` makes this the
    // highest page. With pages {0,0}, {0,2}, {1,1} and {0,1} wanted, index 1 is returned.
    int ofMode = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == wanted) return static_cast<int>(i);
        if (pages[i].mode == wanted.mode) ofMode = static_cast<int>(i);
    }
    if (ofMode >= 0) return ofMode;
    // The most recent of all: the exchange mode's pages come after the turning mode's.
    return static_cast<int>(pages.size()) - 1;
}

AlbumPage rememberedAlbumPage(const rt::Settings& settings) {
    AlbumPage p;
    p.mode =
        settings.hasKey(kAlbumModeKey) ? settings.getInt(kAlbumModeKey, 0) : readGameMode(settings);
    // No listed page has the number -1, so albumIndexToOpen then falls back on the mode alone.
    p.page = settings.getInt(kAlbumPageKey, -1);
    return p;
}

void rememberAlbumPage(rt::Settings& settings, AlbumPage page) {
    settings.setInt(kAlbumModeKey, page.mode);
    settings.setInt(kAlbumPageKey, page.page);
}

std::optional<TapRecord> bestTaps(const rt::Settings& settings, int mode, int stage) {
    const int32_t taps = settings.getInt(bestTimeKey(mode, stage, kBestTapsFamily), -1);
    const int32_t par = settings.getInt(bestTimeKey(mode, stage, kBestTapsParFamily), -1);
    if (taps < 0 || par < 0) return std::nullopt;  // none yet, or a damaged value
    return TapRecord{taps, par};
}

bool recordTaps(rt::Settings& settings, int mode, int stage, TapRecord record) {
    const std::optional<TapRecord> best = bestTaps(settings, mode, stage);
    // A tie is refused too, so the par of the earlier board stays with its taps.
    if (record.taps < 0 || record.par < 0 || (best && best->taps <= record.taps)) return false;
    // The par first: a record is read only when both are there.
    return settings.setInt(bestTimeKey(mode, stage, kBestTapsParFamily), record.par) &&
           settings.setInt(bestTimeKey(mode, stage, kBestTapsFamily), record.taps);
}

}  // namespace progress
