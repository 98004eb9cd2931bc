#include "tests/layout/screens.h"

#include <utility>

#include "platform/base/base64.h"
#include "progress/stored_bool_array.h"

namespace layout {

namespace {

constexpr int kStages = 345;  // the game's stage list: 23 pages of 15

// The mode's cleared flags with every stage before `stage` cleared, as a set-string line.
std::string clearedBefore(int mode, int stage) {
    std::vector<bool> cleared(kStages, false);
    for (int s = 0; s < stage; ++s) cleared[static_cast<size_t>(s)] = true;
    return "set-string ISCLEAR" + std::to_string(mode + 1) + " " +
           rt::base64Encode(progress::encodeBoolArray(cleared)) + "\n";
}

// Back on the select screen with the last stage of `page` just cleared: it melts, the page
// turns to colour and the next one opens, the first interstitial shows (from 6 s to 9 s), and
// the meter follows it (from 12 s).
std::string pageCleared(int mode, int page, double after) {
    const std::string m = std::to_string(mode + 1);
    const int last = page * 15 + 14;
    return "set-int GAMEMODE " + std::to_string(mode) + "\n" + clearedBefore(mode, last) +
           "set-int LASTCLEAR" + m + " " + std::to_string(last) + "\nset-int LASTPAGE" + m + " " +
           std::to_string(page) + "\nset-int UNLOCKEDPAGE" + m + " " + std::to_string(page) +
           "\nscene Select\nwait " + std::to_string(after);
}

// The mode's first `pages` pages in colour, as a set-string line.
std::string colouredPages(int mode, int pages) {
    return clearedBefore(mode, pages * 15);
}

// Records for the stages of a page: best times of every length the clock shows (and none for a
// few), and in the turning mode taps against par, among them the widest counts a player reaches.
std::string pageRecords(int mode, int page) {
    static constexpr int kTimes[15] = {4217,  99999, -1,   812,   35000, 10000, 1234, -1,
                                       59999, 777,   2050, 88888, -1,    1501,  30303};
    static constexpr int kTaps[15][2] = {{7, 5},   {123, 45}, {0, 0}, {12, 12},  {99, 8},
                                         {5, 5},   {18, 9},   {0, 0}, {250, 99}, {3, 3},
                                         {44, 40}, {60, 21},  {0, 0}, {9, 9},    {101, 100}};
    std::string out;
    const std::string m = std::to_string(mode + 1);
    for (int slot = 0; slot < 15; ++slot) {
        const std::string stage = std::to_string(page * 15 + slot);
        if (kTimes[slot] >= 0)
            out += "set-int BESTTIME" + stage + "_" + m + " " + std::to_string(kTimes[slot]) + "\n";
        if (mode == 0 && kTaps[slot][0] > 0)
            out += "set-int BESTTAPS" + stage + "_1 " + std::to_string(kTaps[slot][0]) +
                   "\nset-int BESTTAPSPAR" + stage + "_1 " + std::to_string(kTaps[slot][1]) + "\n";
    }
    return out;
}

// The album opened from the select screen of `mode`, with the mode's first `pages` pages in
// colour, the page after them open and the last coloured one in view.
std::string albumFromSelect(int mode, int pages) {
    const int last = pages - 1;
    return "set-int GAMEMODE " + std::to_string(mode) + "\n" + colouredPages(mode, pages) +
           pageRecords(mode, last) + "set-int LASTPAGE" + std::to_string(mode + 1) + " " +
           std::to_string(last) + "\nset-int UNLOCKEDPAGE" + std::to_string(mode + 1) + " " +
           std::to_string(pages) + "\nscene Select\nwait 3\nclick albumButton\nwait 3";
}

std::string puzzle(int mode, int stage) {
    return "set-int GAMEMODE " + std::to_string(mode) + "\nset-int STAGENO " +
           std::to_string(stage) + "\nscene Puzzle\nwait 4.5";
}

std::vector<Screen> build() {
    std::vector<Screen> s = {
        {"splash", "frames 30"},
        {"opening_first_page", "set-int SHOWOPENING 1\nscene Title\nwait 4"},
        {"opening_page_change", "set-int SHOWOPENING 1\nscene Title\nwait 4\ntap 0 0\nwait 0.5"},
        {"opening_second_page", "set-int SHOWOPENING 1\nscene Title\nwait 4\ntap 0 0\nwait 4"},
        {"opening_third_page",
         "set-int SHOWOPENING 1\nscene Title\nwait 4\ntap 0 0\nwait 4\ntap 0 0\nwait 4"},
        {"opening_fourth_page",
         "set-int SHOWOPENING 1\nscene Title\nwait 4\ntap 0 0\nwait 4\ntap 0 0\nwait 4\ntap 0 "
         "0\nwait 4"},
        {"opening_last_page",
         "set-int SHOWOPENING 1\nscene Title\nwait 4\ntap 0 0\nwait 4\ntap 0 0\nwait 4\ntap 0 "
         "0\nwait 4\ntap 0 0\nwait 4"},
        {"title_new_player", "scene Title\nwait 3"},
        {"title_exchange_open",
         "set-int UNLOCKEDPAGE1 20\nset-int FLAGNOTIFICATION 1\nscene "
         "Title\nwait 3"},
        {"title_all_open",
         "set-int UNLOCKEDPAGE1 22\nset-int UNLOCKEDPAGE2 6\nset-int "
         "FLAGNOTIFICATION 1\nscene Title\nwait 3"},
        {"title_settings", "scene Title\nwait 3\nclick SettingsButton\nwait 1"},
        {"title_reminders", "set-int UNLOCKEDPAGE1 4\nscene Title\nwait 3"},
        {"howto_turning", "set-int GAMEMODE 0\nscene HowTo\nwait 3"},
        {"howto_exchange", "set-int GAMEMODE 1\nscene HowTo\nwait 3"},
        {"select_first_page", "scene Select\nwait 3"},
        {"select_locked_page",
         "set-int UNLOCKEDPAGE1 1\nset-int LASTPAGE1 2\nscene Select\nwait 3"},
        {"select_no_diamond",  // the count flashes red and jumps
         "set-int NUMOFHAVEDIAMOND 0\nscene Select\nwait 3\nclick Stage0\nwait 0.2"},
        {"select_diamond_video",
         "set-int NUMOFHAVEDIAMOND 3\nscene Select\nwait 3\nclick "
         "diaBtn\nwait 1.5"},
        {"select_page_turning", pageCleared(0, 0, 2.5)},
        {"select_meter_next_mode", pageCleared(0, 0, 12.5)},
        {"select_meter_new_mode", pageCleared(0, 19, 12.5)},
        {"select_meter_mode_end_near", pageCleared(0, 20, 12.5)},
        {"select_meter_mode_clear", pageCleared(0, 22, 12.5)},
        {"select_rating", pageCleared(0, 2, 14)},
        // Stars chosen: few ask for a mail, many for a review.
        {"select_rating_low", pageCleared(0, 2, 14) + "\nclick Star2\nwait 0.5"},
        {"select_rating_high", pageCleared(0, 2, 14) + "\nclick Star5\nwait 0.5"},
        {"select_interstitial", pageCleared(0, 0, 7)},
        {"puzzle_keyboard_cursor", puzzle(0, 43) + "\nkey right\nwait 0.3"},
        {"puzzle_hint_video", puzzle(0, 40) + "\nclick HintButton\nwait 2"},
        {"puzzle_quit_dialog", puzzle(0, 40) + "\nkey back\nwait 1"},
        {"puzzle_paused", puzzle(0, 40) + "\napp focus-lost\napp focus-gained\nwait 0.5"},
        {"puzzle_count_down",
         puzzle(0, 40) + "\napp focus-lost\napp focus-gained\nwait 0.5\ntap 0 0\nwait 0.2"},
    };
    // Every board size the stage list holds, in both play modes' looks.
    for (const BoardStage& b : kBoardStages)
        s.push_back({std::string("puzzle_board_") + b.size, puzzle(b.stage % 2, b.stage)});
    for (int mode : {0, 1, 2})
        for (bool best : {false, true}) {
            const std::string m = std::to_string(mode);
            s.push_back(
                {"puzzle_win_mode" + m + (best ? "_best" : ""),
                 std::string(best ? "set-int BESTTIME60_" + std::to_string(mode + 1) + " 99999\n"
                                  : "") +
                     puzzle(mode, 60) + "\nclick debugBtn\nwait 5",
                 true});
        }
    s.push_back({"puzzle_share",
                 puzzle(0, 60) + "\nclick debugBtn\nwait 5\nclick "
                                 "ShareButton\nwait 0.5",
                 true});
    // The album: from the select screen and from the title, on a page of each paged mode, with
    // and without records, and empty; a replay of one of its stages and that replay's win panel.
    s.push_back({"select_album_button", colouredPages(0, 1) + "set-int UNLOCKEDPAGE1 1\nscene "
                                                              "Select\nwait 3"});
    s.push_back({"title_album_button", colouredPages(0, 1) + "scene Title\nwait 3"});
    s.push_back({"album_turning_from_select", albumFromSelect(0, 1)});
    s.push_back({"album_exchange_from_select", albumFromSelect(1, 1)});
    s.push_back({"album_between_pages",  // both arrows, the neighbours' pictures at the sides
                 colouredPages(1, 2) + albumFromSelect(0, 23) + "\nclick prevBtn\nwait 1.5"});
    s.push_back({"album_turning_from_title", "set-int GAMEMODE 0\n" + colouredPages(0, 22) +
                                                 pageRecords(0, 21) + colouredPages(1, 3) +
                                                 "scene Title\nwait 3\nclick AlbumButton\nwait 3"});
    s.push_back({"album_exchange_from_title",
                 "set-int GAMEMODE 1\n" + colouredPages(0, 1) + colouredPages(1, 23) +
                     pageRecords(1, 22) + "scene Title\nwait 3\nclick AlbumButton\nwait 3"});
    s.push_back({"album_without_records", "set-int BESTTIMES 0\n" + albumFromSelect(0, 1)});
    s.push_back({"album_empty", "scene Album\nwait 3"});
    for (int mode : {0, 1}) {
        const std::string m = std::to_string(mode);
        auto replay = [&](int stage) {
            return albumFromSelect(mode, 1) + "\nclick Stage" + std::to_string(stage) +
                   "\nwait 4.5";
        };
        s.push_back({"replay_mode" + m, replay(3)});
        // Stage 1's record is the slowest the clock shows: the quick clear beats it.
        s.push_back(
            {"replay_win_mode" + m + "_best", replay(1) + "\nclick debugBtn\nwait 5", true});
        s.push_back({"replay_win_mode" + m, replay(3) + "\nclick debugBtn\nwait 5", true});
    }
    s.push_back({"legacy_menu", "scene Menu\nwait 4"});
    s.push_back({"legacy_menu_help", "scene Menu\nwait 4\nclick HelpButton\nwait 1"});
    for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 7; ++h) {
            std::string script = "scene Generator\nwait 3\n";  // past the splash
            for (int i = w; i < 3; ++i) script += "click WidthMinus\n";
            for (int i = 3; i < w; ++i) script += "click WidthPlus\n";
            for (int i = h; i < 4; ++i) script += "click HeightMinus\n";
            for (int i = 4; i < h; ++i) script += "click HeightPlus\n";
            s.push_back({"generator_" + std::to_string(w) + "x" + std::to_string(h),
                         script + "click GenerateButton\nwait 1"});
        }
    return s;
}

}  // namespace

const std::vector<Screen>& screens() {
    static const std::vector<Screen> kScreens = build();
    return kScreens;
}

}  // namespace layout
