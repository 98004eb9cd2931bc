/*
 * Builds the game's stages in two steps: it fills a pool with candidate boards, then picks from
 * that pool page by page. Candidates come from hand-drawn pictures, full rectangles, every small
 * shape and larger boxes with cells removed, and a shape met twice stays as it was first added.
 * The planner is greedy: for each slot it takes the unused candidate with the lowest cost, which
 * weighs distance from a wanted tile count against repetition and looks. It keeps pointers into
 * the pool, so the pool must be complete before planning starts. Nothing depends on time or
 * outside input, so each run gives the same list.
 */
#include "tools/stage_list_maker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/base/random.h"
#include "puzzle/stage_string.h"

namespace stagelist {

namespace {

using puzzle::StageShape;

// ---- Pictures, drawn by hand: '#' a tile, '.' a gap ----

enum Variants : unsigned {
    // Each flag is a bit of its own, so flags join with | and are tested with &. They also combine
    // in effect: kMirror with kFlip adds the half turn, and kTurn turns the mirrored and flipped
    // forms as well as the drawn one.
    kAsDrawn = 0,
    kMirror = 1,  // also facing the other way
    kTurn = 2,    // also turned a quarter both ways, where it fits
    kFlip = 4,    // also upside down
};

// The rows run from top to bottom and must all have the same length, or fromRows throws. The name
// appears in error messages and also serves as the family under which the planner counts repeats,
// so two pictures with one name would count as variants of each other.
struct Picture {
    const char* name;
    std::vector<const char*> rows;
    unsigned variants;
};

// Built on the first call and shared afterwards. Each entry must be playable as drawn, or
// addPictures stops the whole run. The order matters a little: if two entries give the same shape,
// the pool keeps it under the earlier name, and on equal cost the planner prefers the earlier
// candidate.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {
        // Small shapes for the first pages.
        {"corner", {"##", "#."}, kMirror | kTurn},
        {"tee", {"###", ".#."}, kTurn | kFlip},
        {"ess", {".##", "##."}, kMirror | kTurn},
        {"ell", {"#.", "#.", "##"}, kMirror | kTurn},
        {"plus", {".#.", "###", ".#."}, kAsDrawn},
        {"cup", {"#.#", "###"}, kTurn | kFlip},
        {"twins", {"#.#", "#.#"}, kTurn},
        {"stair", {"#..", "##.", ".##"}, kMirror | kTurn},
        {"steps", {"#..", "##.", "###"}, kMirror | kFlip},
        {"ring", {"###", "#.#", "###"}, kAsDrawn},
        {"ladder", {"#.#", "###", "#.#"}, kTurn},
        {"hook", {"###", "#..", "###"}, kMirror | kTurn},
        {"bowl", {"#.#", "#.#", "###"}, kTurn | kFlip},
        {"arrow", {".#.", "###", "#.#"}, kTurn | kFlip},
        {"zigzag", {"##..", ".##.", "..##"}, kMirror | kTurn},
        {"bridge", {"#####", "#...#"}, kFlip},
        {"hat", {".###.", "#####"}, kFlip},
        {"pyramid", {"..#..", ".###.", "#####"}, kFlip},
        {"dominoes", {"##.##", ".....", "##.##"}, kTurn},
        {"table", {"#####", "#...#", "#...#"}, kAsDrawn},
        {"comb", {"#####", "#.#.#", "#.#.#"}, kFlip},

        // Little whales and their sea.
        {"baby whale", {"##.#", "####", ".##."}, kMirror},
        {"little fish", {".#.#", "####", ".#.#"}, kMirror},
        {"boat", {"..#.", "..##", "####", ".##."}, kMirror},
        {"wave", {"##...", ".##.#", "..###"}, kMirror},
        {"whale", {".#...", ".#..#", "#####", "####."}, kMirror},
        {"spouting whale", {"..#..", ".##.#", "#####", ".###."}, kMirror},
        {"long whale", {"###.#", "#####", ".###."}, kMirror},
        {"big whale", {".#..#", ".#.##", "#####", "#####", ".###."}, kMirror},
        {"fountain whale", {".###.", "..#..", ".###.", "#####", "#####", ".##.#"}, kMirror},
        {"whale and calf", {"###.#", "#####", ".###.", ".....", "##.#.", "####."}, kMirror},
        {"whale tail", {"##.##", "#####", ".###.", "..#..", "..#..", ".###."}, kAsDrawn},
        {"diving whale", {".###.", "#####", "#####", "#####", ".###.", "..#..", ".###."}, kAsDrawn},
        {"great whale", {".#...", ".#...", "###.#", "#####", "#####", "#####", ".###."}, kMirror},
        {"fish", {".##.#", "#####", ".##.#"}, kMirror},
        {"big fish", {".##.#", "#####", "#####", "#####", ".##.#"}, kMirror},
        {"starfish", {"..#..", "#####", ".###.", ".#.#.", ".#.#."}, kAsDrawn},
        {"jellyfish", {".###.", "#####", "#.#.#", "#.#.#", "..#.."}, kAsDrawn},
        {"octopus", {".###.", "#####", "#.#.#", "#####", "#.#.#", "#.#.#"}, kAsDrawn},
        {"shell", {".###.", "#####", "#####", ".#.#."}, kAsDrawn},
        {"anchor", {"..#..", ".###.", "..#..", "#.#.#", "#####", ".###."}, kAsDrawn},
        {"sailboat", {"..#..", "..##.", "..###", "..#..", "#####", ".###."}, kMirror},
        {"lighthouse", {"..#..", ".###.", "..#..", ".###.", ".###.", ".###.", "#####"}, kAsDrawn},
        {"big wave", {"##...", "###..", ".###.", "..###"}, kMirror},
        {"crab", {"#...#", "##.##", ".###.", "##.##"}, kAsDrawn},
        {"turtle", {".#.#.", ".###.", "#####", ".###.", ".#.#."}, kAsDrawn},
        {"island", {"..#..", ".###.", "..#..", "#####"}, kAsDrawn},

        // Letters.
        {"A", {"###", "#.#", "###", "#.#", "#.#"}, kAsDrawn},
        {"C", {"###", "#..", "#..", "#..", "###"}, kAsDrawn},
        {"D", {"###.", "#..#", "#..#", "#..#", "###."}, kAsDrawn},
        {"E", {"###", "#..", "###", "#..", "###"}, kAsDrawn},
        {"F", {"###", "#..", "###", "#..", "#.."}, kAsDrawn},
        {"G", {".###", "#...", "#.##", "#..#", ".###"}, kAsDrawn},
        {"H", {"#.#", "#.#", "###", "#.#", "#.#"}, kAsDrawn},
        {"I", {"###", ".#.", ".#.", ".#.", "###"}, kAsDrawn},
        {"J", {"###", "..#", "..#", "#.#", "###"}, kAsDrawn},
        {"K", {"#..#", "#.##", "###.", "#.##", "#..#"}, kAsDrawn},
        {"L", {"#..", "#..", "#..", "#..", "###"}, kAsDrawn},
        {"M", {"##.##", "#####", "#.#.#", "#...#", "#...#"}, kAsDrawn},
        {"N", {"#..#", "##.#", "####", "#.##", "#..#"}, kAsDrawn},
        {"O", {"###", "#.#", "#.#", "#.#", "###"}, kAsDrawn},
        {"P", {"###", "#.#", "###", "#..", "#.."}, kAsDrawn},
        {"R", {"###.", "#.##", "###.", "#.#.", "#.##"}, kAsDrawn},
        {"S", {"###", "#..", "###", "..#", "###"}, kAsDrawn},
        {"T", {"###", ".#.", ".#.", ".#.", ".#."}, kAsDrawn},
        {"U", {"#.#", "#.#", "#.#", "#.#", "###"}, kAsDrawn},
        {"V", {"#...#", "#...#", "##.##", ".###.", "..#.."}, kAsDrawn},
        {"W", {"#...#", "#...#", "#.#.#", "#####", "##.##"}, kAsDrawn},
        {"X", {"##.##", ".###.", "..#..", ".###.", "##.##"}, kAsDrawn},
        {"Y", {"#.#", "#.#", "###", ".#.", ".#."}, kAsDrawn},
        {"Z", {"###", "..#", ".##", "#..", "###"}, kAsDrawn},

        // Digits.
        {"1", {".#.", "##.", ".#.", ".#.", "###"}, kAsDrawn},
        {"2", {"###", "..#", "###", "#..", "###"}, kAsDrawn},
        {"3", {"###", "..#", "###", "..#", "###"}, kAsDrawn},
        {"4", {"#.#", "#.#", "###", "..#", "..#"}, kAsDrawn},
        {"6", {"###", "#..", "###", "#.#", "###"}, kAsDrawn},
        {"7", {"###", "..#", "..#", "..#", "..#"}, kAsDrawn},
        {"8", {"###", "#.#", "###", "#.#", "###"}, kAsDrawn},
        {"9", {"###", "#.#", "###", "..#", "###"}, kAsDrawn},

        // Kana and kanji.
        {"ko", {"####", "...#", "...#", "####"}, kAsDrawn},
        {"ro", {"####", "#..#", "#..#", "####"}, kAsDrawn},
        {"ta", {"#####", "#.#.#", "#####", "#.#.#", "#####"}, kAsDrawn},
        {"hi", {"####", "#..#", "####", "#..#", "####"}, kAsDrawn},
        {"me", {"####", "#..#", "####", "#..#", "####", "#..#", "####"}, kAsDrawn},
        {"ou", {"#####", "..#..", "#####", "..#..", "#####"}, kAsDrawn},
        {"kou", {"#####", "..#..", "..#..", "..#..", "#####"}, kAsDrawn},
        {"tsuchi", {"..#..", "..#..", "#####", "..#..", "#####"}, kAsDrawn},
        {"yama", {"..#..", "#.#.#", "#.#.#", "#####"}, kAsDrawn},
        {"naka", {"..#..", "#####", "#.#.#", "#####", "..#..", "..#.."}, kAsDrawn},
        {"kawa", {"#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}, kAsDrawn},
        {"san", {".###.", ".....", ".###.", ".....", "#####"}, kAsDrawn},
        {"ni", {".###.", ".....", "#####"}, kAsDrawn},
        {"juu", {"..#..", "..#..", "#####", "..#..", "..#.."}, kAsDrawn},
        {"kuchi", {"#####", "#...#", "#...#", "#####"}, kAsDrawn},
        {"kai", {"#####", "#...#", "#.#.#", "#.#.#", "#...#", "#####"}, kAsDrawn},
        {"totsu", {".###.", ".###.", "#####", "#####"}, kAsDrawn},
        {"ou-dent", {"##.##", "##.##", "#####", "#####"}, kAsDrawn},

        // Things a player knows at a glance.
        {"heart", {"##.##", "#####", ".###.", "..#.."}, kAsDrawn},
        {"round heart", {".#.#.", "#####", "#####", ".###.", "..#.."}, kAsDrawn},
        {"big heart", {"##.##", "#####", "#####", "#####", ".###.", "..#.."}, kAsDrawn},
        {"two hearts", {"##.##", "#####", ".###.", "..#..", "##.##", "#####", ".###."}, kAsDrawn},
        {"star", {"..#..", "..#..", "#####", ".###.", ".#.#."}, kAsDrawn},
        {"moon", {".###", "##..", "#...", "##..", ".###"}, kMirror},
        {"house", {"..#..", ".###.", "#####", ".#.#.", ".###."}, kAsDrawn},
        {"tree", {"..#..", ".###.", "#####", ".###.", "#####", "..#.."}, kAsDrawn},
        {"mushroom", {".###.", "#####", "#####", "..#..", ".###."}, kAsDrawn},
        {"umbrella", {".###.", "#####", "..#..", "..#..", ".##.."}, kMirror},
        {"key", {"###", "#.#", "###", ".#.", ".##", ".#.", ".##"}, kMirror},
        {"bell", {"..#..", ".###.", ".###.", "#####", "..#.."}, kAsDrawn},
        {"trophy", {"#####", "#####", ".###.", "..#..", "..#..", ".###."}, kAsDrawn},
        {"cat", {"#...#", "##.##", "#####", ".###."}, kAsDrawn},
        {"bunny", {"#.#", "#.#", "###", "###", ".#."}, kAsDrawn},
        {"ghost", {".###.", "#####", "#.#.#", "#####", "#####", "#.#.#"}, kAsDrawn},
        {"invader", {"#...#", "#####", "##.##", "#####", ".#.#."}, kAsDrawn},
        {"robot", {"#####", "#.#.#", "#####", ".###.", "##.##"}, kAsDrawn},
        {"castle", {"#.#.#", "#####", "#####", "#####", "##.##", "##.##", "##.##"}, kAsDrawn},
        {"rocket", {"..#..", ".###.", ".###.", ".###.", ".###.", "#####", "#.#.#"}, kAsDrawn},
        {"tall arrow", {"..#..", ".###.", "#####", "..#..", "..#..", "..#..", "..#.."}, kFlip},
        {"hourglass", {"#####", ".###.", "..#..", ".###.", "#####"}, kAsDrawn},
        {"big hourglass",
         {"#####", "#####", ".###.", "..#..", ".###.", "#####", "#####"},
         kAsDrawn},
        {"bow tie", {"#...#", "##.##", "#####", "##.##", "#...#"}, kTurn},
        {"rungs", {"#...#", "#####", "#...#", "#####", "#...#", "#####", "#...#"}, kAsDrawn},
        {"window", {"#####", "#.#.#", "#.#.#", "#####", "#.#.#", "#.#.#", "#####"}, kAsDrawn},
        {"fence", {"#.#.#", "#####", "#.#.#", "#####"}, kAsDrawn},
        {"spiral", {"#####", "....#", "###.#", "#...#", "#####"}, kMirror | kTurn},
        {"big spiral", {"#####", "....#", "###.#", "#.#.#", "#...#", "#####"}, kMirror},
        {"gem", {"..#..", ".###.", "#####", "#####", "#####", ".###.", "..#.."}, kAsDrawn},
        {"pebble", {".###.", "#####", "#####", "#####", "#####", "#####", ".###."}, kAsDrawn},
        {"capsule", {".#.", "###", "###", "###", "###", "###", ".#."}, kAsDrawn},
        {"egg", {".##.", "####", "####", "####", "####", ".##."}, kAsDrawn},
        {"donut", {"#####", "#...#", "#...#", "#...#", "#####"}, kAsDrawn},
        {"big ring", {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}, kAsDrawn},
        {"thick ring", {"#####", "#####", "##.##", "##.##", "##.##", "#####", "#####"}, kAsDrawn},
        {"frame", {"#####", "#...#", "#.#.#", "#.#.#", "#.#.#", "#...#", "#####"}, kAsDrawn},
        {"pillars", {"#####", "#.#.#", "#.#.#", "#.#.#", "#####"}, kTurn},
        {"staircase", {"#...", "##..", "###.", "####"}, kMirror | kFlip},
        {"big staircase", {"#....", "##...", "###..", "####.", "#####"}, kMirror | kFlip},
        {"wide stairs", {"##...", "###..", ".###.", "..###", "...##"}, kMirror},
        {"tall zigzag", {"##..", ".##.", "..##", ".##.", "##..", ".##.", "..##"}, kMirror},
        {"lightning", {"..##", ".##.", "####", ".##.", "##.."}, kMirror},
        {"bone", {"#.#", "###", ".#.", ".#.", ".#.", "###", "#.#"}, kAsDrawn},
        {"sword", {".#.", ".#.", ".#.", ".#.", "###", ".#.", ".#."}, kAsDrawn},
        {"cross", {"..#..", "..#..", "#####", "..#..", "..#..", "..#..", "..#.."}, kAsDrawn},
        {"thick cross", {".###.", ".###.", "#####", "#####", ".###.", ".###.", ".###."}, kAsDrawn},
        {"round", {".###.", "#####", "#####", "#####", ".###."}, kAsDrawn},
        {"four squares", {"##.##", "##.##", ".....", "##.##", "##.##"}, kAsDrawn},
        {"bridge pier", {"#####", "#####", "##.##", "#...#"}, kAsDrawn},
        {"gate", {"#####", ".#.#.", "#####", ".#.#.", ".#.#."}, kAsDrawn},
        {"snowman", {"..#..", ".###.", ".###.", "..#..", "#####", "#####", ".###."}, kAsDrawn},
        {"bottle", {".#.", ".#.", "###", "###", "###", "###", "###"}, kAsDrawn},
        {"vase", {"#####", ".###.", "..#..", ".###.", "#####", "#####", ".###."}, kAsDrawn},
        {"flower", {".#.#.", "#####", ".###.", "..#..", ".###."}, kAsDrawn},
        {"car", {".###.", "#####", "#.#.#"}, kAsDrawn},
        {"train", {"#..##", "#####", "#####", ".#.#."}, kMirror},
        {"crown", {"#.#.#", "#####", "#####"}, kAsDrawn},
        {"tall crown", {"#.#.#", "#####", "#####", "#####"}, kAsDrawn},
        {"diamond", {"..#..", ".###.", "#####", ".###.", "..#.."}, kAsDrawn},
        {"cushion", {".###.", "#####", "#####", "#####", "#####", ".###."}, kAsDrawn},

        // Big boards for the last pages.
        {"spraying whale",
         {"#.#..", "###..", ".#..#", "#####", "#####", "#####", ".###."},
         kMirror},
        {"whale fluke", {"##.##", "#####", "#####", ".###.", "..#..", ".###.", "#####"}, kAsDrawn},
        {"resting whale", {".##..", "..#.#", "#####", "#####", "#####", "#####", ".###."}, kMirror},
        {"chest", {".###.", "#####", "#####", "##.##", "#####", "#####"}, kAsDrawn},
        {"brick wall", {"#####", "##.##", "#####", "#.###", "#####", "###.#", "#####"}, kMirror},
        {"shelf", {"#####", "#...#", "#####", "#...#", "#####", "#...#", "#####"}, kAsDrawn},
        {"tall house", {"..#..", ".###.", "#####", "#####", "#.#.#", "#####", "##.##"}, kAsDrawn},
        {"big tree", {"..#..", ".###.", "#####", ".###.", "#####", "#####", "..#.."}, kAsDrawn},
        {"teddy", {"##.##", "#####", "#.#.#", "#####", ".###.", "#####", "##.##"}, kAsDrawn},
        {"owl", {"#...#", "#####", "#.#.#", "#####", "#####", ".###.", ".#.#."}, kAsDrawn},
        {"frog", {"##.##", "#####", "#####", ".###.", "##.##"}, kAsDrawn},
        {"big cat", {"#...#", "##.##", "#####", "#.#.#", "#####", ".###.", ".###."}, kAsDrawn},
        {"piggy", {".###.", "#####", "#.#.#", "#####", "#####", ".#.#."}, kAsDrawn},
        {"big robot", {"..#..", "#####", "#.#.#", "#####", ".###.", "#####", "##.##"}, kAsDrawn},
        {"cake", {"#.#.#", "#.#.#", "#####", "#####", "#####", "#####", "#####"}, kAsDrawn},
        {"big crown", {"#.#.#", "#####", "##.##", "#####", "#####"}, kAsDrawn},
        {"grid", {"#####", "#.#.#", "#####", "#.#.#", "#####", "#.#.#", "#####"}, kAsDrawn},
        {"cage", {"#####", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#####"}, kAsDrawn},
        {"arch", {"#####", "#####", "##.##", "#...#", "#...#", "#...#", "#...#"}, kAsDrawn},
        {"big T", {"#####", "#####", ".###.", ".###.", ".###.", ".###.", ".###."}, kAsDrawn},
        {"big U", {"##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "#####"}, kAsDrawn},
        {"big H", {"##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}, kAsDrawn},
        {"big E", {"#####", "#####", "##...", "#####", "##...", "#####", "#####"}, kAsDrawn},
        {"big S", {"#####", "#####", "##...", "#####", "...##", "#####", "#####"}, kAsDrawn},
        {"big C", {"#####", "#####", "##...", "##...", "##...", "#####", "#####"}, kAsDrawn},
        {"big A", {".###.", "#####", "##.##", "#####", "#####", "##.##", "##.##"}, kAsDrawn},
        {"big P", {"####.", "#####", "##.##", "#####", "####.", "##...", "##..."}, kAsDrawn},
        {"big L", {"##...", "##...", "##...", "##...", "##...", "#####", "#####"}, kAsDrawn},
        {"tall heart", {".#.#.", "#####", "#####", "#####", "#####", ".###.", "..#.."}, kAsDrawn},
        {"ship", {"..#..", "..##.", "..###", "#.#..", "#####", "#####", ".###."}, kMirror},
        {"submarine", {"..#..", "..##.", "#####", "#####", ".###."}, kMirror},
        {"snake", {"#####", "....#", "#####", "#....", "#####", "....#", "#####"}, kMirror},
        {"big steps", {"#....", "##...", "###..", "####.", "#####", "#####", "#####"}, kMirror},
        {"rook", {"#.#.#", "#####", ".###.", ".###.", ".###.", ".###.", "#####"}, kAsDrawn},
        {"battlements", {"#.#.#", "#####", "#####", "#####", "#####", "#####", "#####"}, kAsDrawn},
        {"keyhole", {"#####", "#####", "##.##", "#####", "#####", "#####", "#####"}, kAsDrawn},
        {"courtyard", {"#####", "#####", "#####", "##.##", "#####", "#####", "#####"}, kAsDrawn},
        {"two windows", {"#####", "#####", "#.#.#", "#####", "#####", "#####", "#####"}, kAsDrawn},
        {"wide whale", {"###.#", "#####", "#####", "#####", ".###."}, kMirror},
        {"whale pod", {"##.#.", "####.", ".##..", "...##", "#.###", "#####", ".###."}, kMirror},
        {"default stage",
         {"#####", "#####", "#.#.#", "#####", "#.#.#", "#####", "#.#.#"},
         kAsDrawn},
    };
    return list;
}

// ---- Shapes ----

StageShape blank(int width, int height) {
    // Cells are stored row by row, and all start as gaps. The builders below then switch on what
    // they need.
    return {width, height, std::vector<bool>(static_cast<size_t>(width * height), false)};
}

// Does no range check, so column and row must lie inside the box. In a box 5 wide, column 2 of row
// 3 is cell 3 * 5 + 2 = 17.
void set(StageShape& s, int column, int row, bool cell) {
    s.cells[static_cast<size_t>(row * s.width + column)] = cell;
}

// The first row sets the width, and any row of another length throws, since its cells would
// otherwise slip into the wrong columns. A picture without rows becomes a 0 by 0 shape, which
// playable then turns down.
StageShape fromRows(const Picture& picture) {
    const int height = static_cast<int>(picture.rows.size());
    const int width = height > 0 ? static_cast<int>(std::string_view(picture.rows[0]).size()) : 0;
    StageShape s = blank(width, height);
    for (int r = 0; r < height; ++r) {
        const std::string_view row = picture.rows[static_cast<size_t>(r)];
        if (static_cast<int>(row.size()) != width) {
            throw std::logic_error(std::string("picture \"") + picture.name + "\" has ragged rows");
        }
        // Only '#' makes a tile. Any other character counts as a gap, so a mistyped one raises no
        // error here.
        for (int c = 0; c < width; ++c) set(s, c, r, row[static_cast<size_t>(c)] == '#');
    }
    return s;
}

// Column c moves to width - 1 - c while the rows stay, so "##", "#." becomes "##", ".#".
StageShape mirrored(const StageShape& s) {
    StageShape m = blank(s.width, s.height);
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c) set(m, s.width - 1 - c, r, s.isCell(c, r));
    return m;
}

// Row r moves to height - 1 - r while the columns stay. Together with mirrored, in either order,
// this makes a half turn.
StageShape flipped(const StageShape& s) {
    StageShape f = blank(s.width, s.height);
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c) set(f, c, s.height - 1 - r, s.isCell(c, r));
    return f;
}

// A quarter turn clockwise.
StageShape turned(const StageShape& s) {
    // Width and height change places. The cup "#.#", "###" is 3 wide and 2 high; its gap at column
    // 1, row 0 lands at column 2 - 1 - 0 = 1, row 1, which gives "##", "#.", "##".
    StageShape t = blank(s.height, s.width);
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c) set(t, s.height - 1 - r, c, s.isCell(c, r));
    return t;
}

// Tests the box alone, not the tiles in it. Turning swaps the sides, so a tall picture that fits
// as drawn can become too wide.
bool fits(const StageShape& s) {
    return s.width >= 1 && s.width <= puzzle::kMaxStageWidth && s.height >= 1 &&
           s.height <= puzzle::kMaxStageHeight;
}

// Flood fill from the first tile over the four sides, not the corners. The shape is in one piece
// when the fill reaches as many cells as there are tiles. With no tiles at all the stack stays
// empty and 0 equals 0, so the answer is true; playable is what rules such a shape out.
bool connected(const StageShape& s) {
    std::vector<int> stack;
    std::vector<bool> seen(s.cells.size(), false);
    for (int k = 0; k < s.positions(); ++k) {
        if (s.cells[static_cast<size_t>(k)]) {
            stack.push_back(k);
            // Cells are marked when they are pushed, not when they are popped. Otherwise a cell
            // with two reached neighbours could go on the stack twice and be counted twice in
            // reached.
            seen[static_cast<size_t>(k)] = true;
            break;
        }
    }
    int reached = 0;
    while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        ++reached;
        const int c = k % s.width, r = k / s.width;
        const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const auto& d : steps) {
            const int nc = c + d[0], nr = r + d[1];
            const int n = nr * s.width + nc;
            // isCell has to come first and answer false outside the box, because n means nothing
            // there: at column -1 it would name the last cell of the row above, and above the top
            // row it would be negative.
            if (s.isCell(nc, nr) && !seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                stack.push_back(n);
            }
        }
    }
    return reached == s.cellCount();
}

// The size test comes first, so an empty or oversized box goes no further. Being in one piece is
// not asked for, since pictures such as "dominoes" lie in several parts; the generators that want
// a single piece call connected as well.
bool playable(const StageShape& s) {
    return fits(s) && s.cellCount() >= 2 && s.everyCellHasANeighbour() && s.fillsItsBox();
}

// One match is enough: left to right, top to bottom, or a half turn. The ess ".##", "##." passes
// only by the half turn. Symmetry about a diagonal doesn't count, so the corner "##", "#." is not
// symmetric here.
bool symmetric(const StageShape& s) {
    return mirrored(s) == s || flipped(s) == s || mirrored(flipped(s)) == s;
}

// ---- The pool of stages to choose from ----

enum class Kind { Rectangle, Carved, Picture };

// What the planner needs to know about a shape, worked out once so that the many cost sums don't
// have to measure the shape again. The line is both the output text and the identity by which used
// stages are remembered.
struct Candidate {
    std::string line;
    int width = 0;
    int height = 0;
    int tiles = 0;
    // The empty part of the box, from 0 for a full one upwards. The ring has 8 tiles on 9
    // positions, so its share is 1/9, about 0.11.
    double gapShare = 0;
    bool symmetric = false;
    Kind kind = Kind::Carved;
    std::string family;  // variants of one picture share it
};

// Holds the candidates in the order they were added, with no shape twice. That order has an
// effect: it settles which kind and family a repeated shape gets, and which of two equally good
// candidates the planner takes.
class Pool {
  public:
    // Later additions never replace an earlier stage of the same shape.
    void add(const StageShape& s, Kind kind, std::string family) {
        const std::string line = puzzle::toStageString(s);
        // The second part of insert's result is false when the line was already there. Callers can
        // therefore add freely: the two quarter turns of "bow tie" are the same shape, and the
        // second is dropped here.
        if (!lines_.insert(line).second) return;
        Candidate c;
        c.line = line;
        c.width = s.width;
        c.height = s.height;
        c.tiles = s.cellCount();
        // Needs a box with at least one position. The callers see to that by adding only playable
        // shapes or full rectangles. The cast keeps the division from being done in whole numbers.
        c.gapShare = 1.0 - static_cast<double>(c.tiles) / s.positions();
        c.symmetric = symmetric(s);
        c.kind = kind;
        c.family = std::move(family);
        all_.push_back(std::move(c));
    }
    // Pointers into this vector are only good until the next add, which may move the candidates,
    // so take them once the pool is full.
    std::vector<Candidate>& all() { return all_; }

  private:
    std::set<std::string> lines_;
    std::vector<Candidate> all_;
};

// A picture that isn't playable as drawn is treated as a mistake in the table and throws. A
// variant that isn't playable is just left out. The drawn form is added first, then its variants,
// all under the picture's name.
void addPictures(Pool& pool) {
    for (const Picture& picture : pictures()) {
        const StageShape drawn = fromRows(picture);
        if (!playable(drawn)) {
            throw std::logic_error(std::string("picture \"") + picture.name +
                                   "\" is not a playable stage");
        }
        std::vector<StageShape> variants{drawn};
        if (picture.variants & kMirror) variants.push_back(mirrored(drawn));
        if (picture.variants & kFlip) variants.push_back(flipped(drawn));
        // With both flags the half turn joins the other three, so that "steps", for example,
        // appears with its high side in each of the four corners.
        if ((picture.variants & kMirror) && (picture.variants & kFlip)) {
            variants.push_back(mirrored(flipped(drawn)));
        }
        if (picture.variants & kTurn) {
            // The count is taken before the loop because the loop appends to the same vector.
            // Testing against the growing size would turn the turned shapes again and again
            // without end.
            const size_t upright = variants.size();
            for (size_t i = 0; i < upright; ++i) {
                // t is a shape of its own, so the push_back below may move the vector without harm
                // to it.
                StageShape t = turned(variants[i]);
                for (int quarter = 1; quarter <= 3; ++quarter, t = turned(t)) {
                    // The second quarter is a half turn, which is upright again and not what kTurn
                    // asks for. It is still stepped through, because the third quarter is made
                    // from it.
                    if (quarter != 2 && fits(t)) variants.push_back(t);
                }
            }
        }
        for (const StageShape& v : variants) {
            if (playable(v)) pool.add(v, Kind::Picture, picture.name);
        }
    }
}

// Takes in each full box of two or more cells, single rows and columns included. This is also
// where the full board comes from, which find looks up for the end of the last page.
void addRectangles(Pool& pool) {
    for (int w = 1; w <= puzzle::kMaxStageWidth; ++w) {
        for (int h = 1; h <= puzzle::kMaxStageHeight; ++h) {
            if (w * h < 2) continue;
            StageShape s = blank(w, h);
            s.cells.assign(s.cells.size(), true);
            pool.add(s, Kind::Rectangle, "rectangle");
        }
    }
}

// Every connected shape that fills a small box: the first pages draw on these.
void addSmallShapes(Pool& pool) {
    // Tries each pattern of tiles in a box by counting through the masks, one bit for each
    // position. A 3 by 3 box has 2^9 = 512 of them.
    for (int w = 1; w <= puzzle::kMaxStageWidth; ++w) {
        for (int h = 1; h <= puzzle::kMaxStageHeight; ++h) {
            const int area = w * h;
            // The number of masks doubles with each cell, so boxes above 9 cells are left to
            // addCarvedShapes, which starts just where this stops. Below 3 cells only full boxes
            // are possible, and addRectangles has those.
            if (area > 9 || area < 3) continue;
            for (unsigned mask = 0; mask < (1u << area); ++mask) {
                StageShape s = blank(w, h);
                // Bit k is cell k, counted row by row. In a 2 by 2 box mask 7 sets cells 0, 1 and
                // 2 and gives "##", "#.", which the pool already has as the picture "corner" and
                // so keeps as a picture.
                for (int k = 0; k < area; ++k) s.cells[static_cast<size_t>(k)] = (mask >> k) & 1u;
                // Full boxes belong to addRectangles. The quick tests stand before the flood fill,
                // as most masks fail early.
                if (s.cellCount() == area || !playable(s) || !connected(s)) continue;
                pool.add(s, Kind::Carved, "shape");
            }
        }
    }
}

// Larger boxes with cells taken out at random, most of them in mirrored pairs so that they
// look deliberate; every one stays in one piece and fills its box.
void addCarvedShapes(Pool& pool) {
    // All boxes draw from this one sequence, so a change to the loop order, the number of attempts
    // or the draws within an attempt changes each shape that comes after it, and with them the
    // finished list.
    rt::Random rng(0x6b75'6a69'7261);  // fixed: the list must come out the same every run
    for (int h = 2; h <= puzzle::kMaxStageHeight; ++h) {
        for (int w = 2; w <= puzzle::kMaxStageWidth; ++w) {
            const int area = w * h;
            if (area <= 9) continue;
            for (int attempt = 0; attempt < 80; ++attempt) {
                StageShape s = blank(w, h);
                s.cells.assign(s.cells.size(), true);
                // Draws 0 to 6 give pairs. With the upper end left out, as the column and row
                // draws below also need, that is about seven attempts in ten.
                const bool paired = rng.range(0, 10) < 7;
                // In whole numbers an area of 12 gives 24 / 7 = 3, so one or two rounds, and an
                // area of 35 gives 10, so up to nine. This is not the number of gaps: a paired
                // round can clear two cells, and a later round may hit a cell that is already
                // empty.
                const int removals = rng.range(1, std::max(2, area * 2 / 7));
                for (int i = 0; i < removals; ++i) {
                    const int c = rng.range(0, w);
                    const int r = rng.range(0, h);
                    set(s, c, r, false);
                    // In a box 5 wide, column 1 pairs with column 3. The middle column, 2, is its
                    // own partner, so such a round clears one cell.
                    if (paired) set(s, w - 1 - c, r, false);
                }
                // A failed attempt is dropped and not tried again, so 80 is the most a box can
                // yield. Shapes the pool already has reduce that further.
                if (!playable(s) || !connected(s) || s.width != w || s.height != h) continue;
                pool.add(s, Kind::Carved, "shape");
            }
        }
    }
}

// The biggest boxes with one or two cells missing, for the hardest boards at the end.
void addNearlyFullShapes(Pool& pool) {
    // Goes through the choices one by one instead of drawing them at random. A box of 4 by 6 has
    // 24 * 25 / 2 = 300 of them, few enough to test each one.
    for (int w = 4; w <= puzzle::kMaxStageWidth; ++w) {
        for (int h = 6; h <= puzzle::kMaxStageHeight; ++h) {
            const int area = w * h;
            for (int a = 0; a < area; ++a) {
                // Starting at a and not at 0 visits each pair once, and b equal to a is the case
                // with a single cell missing.
                for (int b = a; b < area; ++b) {
                    StageShape s = blank(w, h);
                    s.cells.assign(s.cells.size(), true);
                    s.cells[static_cast<size_t>(a)] = false;
                    s.cells[static_cast<size_t>(b)] = false;
                    // Two gaps can cut off a corner tile, by taking both of its neighbours, so
                    // these shapes need the tests too.
                    if (playable(s) && connected(s)) pool.add(s, Kind::Carved, "shape");
                }
            }
        }
    }
}

// ---- Pages ----

struct Band {
    // Both are tile counts to aim at, not limits. pick may settle on a board outside them when
    // nothing better is left.
    int low;
    int high;
};

// Tiles on the first and the last stage of page p: each page starts a little above the start
// of the one before and climbs a little further.
Band bandOf(int page) {
    // Pages count from 0, and the divisions drop the remainder. Page 0 runs from 2 to 6, and page
    // 10 from 2 + 230 / 20 = 13 to 13 + 4 + 2 = 19. Page 24 would reach 29 + 4 + 6 = 39, which the
    // cap brings down to 35. The cap doesn't hold low back, so much higher page numbers would put
    // low above high.
    const int low = 2 + page * 23 / 20;
    return {low, std::min(35, low + 4 + page / 4)};
}

// How much of its box a board may leave empty: little at first, more later.
double gapTargetOf(int page) {
    // A share of the box as in gapShare: 0.03 on page 0 and 0.16 on page 10. costOf charges for
    // distance from it in both directions, and only for boards that are not pictures.
    return 0.03 + 0.013 * page;
}

// Pictures on a page, the closing one included.
int picturesOn(int page) {
    // Grows by one every second page: 2 on page 0, 4 on page 5, and 8 from page 12 on.
    return std::min(8, 2 + page / 2);
}

// The boards picked so far for one page, with the closing one in front. costOf counts over them,
// so each pick depends on those before it.
struct PageState {
    std::vector<const Candidate*> chosen;
    template <class Predicate>
    int count(Predicate&& predicate) const {
        return static_cast<int>(std::count_if(chosen.begin(), chosen.end(), predicate));
    }
};

// Every cell of the largest grid: the last stage of all.
constexpr std::string_view kFullBoard = "5711111111111111111111111111111111111";

// Fills the pages in order and takes the best candidate for each slot without ever going back.
// What is used up carries over from page to page, so a Planner is good for one call of plan. The
// pool must outlive it and must not change meanwhile.
class Planner {
  public:
    explicit Planner(std::vector<Candidate>& pool) : pool_(pool) {
        // Marking it as used hides it from pick on all pages. Only find, which doesn't look at
        // used_, can still hand it out.
        used_.insert(std::string(kFullBoard));  // saved for the very end
    }

    // The lines are copied into the result, so it stays valid after the pool is gone.
    std::vector<std::string> plan() {
        std::vector<std::string> stages;
        for (int page = 0; page < kPageCount; ++page) {
            for (const Candidate* c : planPage(page)) stages.push_back(c->line);
        }
        return stages;
    }

  private:
    // Chooses the closing board first, then the climb towards it, and puts them in playing order
    // at the end. Choosing the finale first gives it the free pick, and its box and family then
    // count against the other boards of the page.
    std::vector<const Candidate*> planPage(int page) {
        const Band band = bandOf(page);
        PageState state;

        // The closing picture: the page's hardest board. The list ends on the full board.
        const int pictureCount = picturesOn(page);
        // The last page takes the full board by name. The other pages ask for a picture of about
        // band.high tiles, but may get a plain board if no picture is near enough.
        const Candidate* finale =
            page == kPageCount - 1 ? find(kFullBoard) : pick(page, band.high, state, true);
        // The finale must be the first entry, because the sort below leaves it out by skipping
        // one.
        state.chosen.push_back(finale);

        // The other slots climb evenly from low to just below high; some of them show
        // pictures, spread over the page.
        const int slots = kPageSize - 1;
        std::set<int> pictureSlots;
        // j starts at 1 because the finale is already one of the pictures. With 19 slots and four
        // pictures, for instance, this gives slots 4, 9 and 14. The slots stay distinct as long as
        // there are at least as many slots as pictures.
        for (int j = 1; j < pictureCount; ++j) pictureSlots.insert(j * slots / pictureCount);
        for (int slot = 0; slot < slots; ++slot) {
            // The first slot aims at low and the last at high - 1, which leaves high to the
            // finale. On page 0 the targets go from 2 to 5. The division needs two slots or more,
            // so kPageSize must be at least 3.
            const double step = static_cast<double>(band.high - 1 - band.low) / (slots - 1);
            const int target = band.low + static_cast<int>(std::lround(step * slot));
            state.chosen.push_back(pick(page, target, state, pictureSlots.count(slot) > 0));
        }

        // pick can stray from its target, so the order of the slots is not yet a steady climb.
        // Sorting by the real tile counts makes it one.
        std::vector<const Candidate*> climb(state.chosen.begin() + 1, state.chosen.end());
        // Equal tile counts are ordered by fuller boxes first and then by text. No two candidates
        // share a line, so there are no ties left whose order std::sort could choose for itself.
        std::sort(climb.begin(), climb.end(), [](const Candidate* a, const Candidate* b) {
            if (a->tiles != b->tiles) return a->tiles < b->tiles;
            if (a->gapShare != b->gapShare) return a->gapShare < b->gapShare;
            return a->line < b->line;
        });
        // Added after the sort so that it closes the page even if another board turned out to have
        // more tiles.
        climb.push_back(finale);
        return climb;
    }

    // Looks through the whole pool by text, so the line has to match what toStageString writes for
    // that shape. A missing line throws and ends the run, since the list could not end as
    // intended.
    const Candidate* find(std::string_view line) const {
        for (const Candidate& c : pool_) {
            if (c.line == line) return &c;
        }
        throw std::logic_error("the pool lacks " + std::string(line));
    }

    // Returns the cheapest unused candidate and marks it as used, so callers must really place
    // what they get. The comparison is strict, which leaves the earlier of two equally cheap
    // candidates in place and keeps the result repeatable.
    const Candidate* pick(int page, int target, const PageState& state, bool picture) {
        const Candidate* best = nullptr;
        double bestCost = 0;
        for (const Candidate& c : pool_) {
            // The picture test works both ways: a picture slot looks only at pictures, and a plain
            // slot passes over them, so pictures are not used up outside their slots.
            if (used_.count(c.line) || (c.kind == Kind::Picture) != picture) continue;
            // A picture far from the slot's size would break the climb.
            if (picture && std::abs(c.tiles - target) > 3) continue;
            const double cost = costOf(c, page, target, state);
            if (!best || cost < bestCost) {
                best = &c;
                bestCost = cost;
            }
        }
        // No picture is within 3 tiles of the target, so the slot gets a plain board. The inner
        // call does its own bookkeeping, and with picture false it can't call itself again.
        if (!best && picture) return pick(page, target, state, false);
        if (!best) throw std::logic_error("the pool ran out of stages");
        used_.insert(best->line);
        // Counted for each family, though costOf reads the count only for pictures.
        ++familyUses_[best->family];
        return best;
    }

    // One tile off target costs 10, and the other charges are measured against that. A picture 2
    // tiles off, with one board of the same box on the page and one use of its family on an
    // earlier page, costs 20 + 7 + 12 = 39. The costs only rank candidates; no cost is too high if
    // nothing cheaper is left.
    double costOf(const Candidate& c, int page, int target, const PageState& state) const {
        double cost = 10.0 * std::abs(c.tiles - target);
        // One repeat of a box size is worth less than a tile, but two cost 14, so a board one tile
        // further off in a fresh size then wins.
        cost += 7.0 * state.count([&](const Candidate* o) {
            return o->width == c.width && o->height == c.height;
        });
        // The candidate's own kind is tested inside the count, so boards that are not rectangles
        // pay nothing here.
        cost += 8.0 * state.count([&](const Candidate* o) {
            return o->kind == Kind::Rectangle && c.kind == Kind::Rectangle;
        });
        if (c.kind == Kind::Picture) {
            // A use on this page is also in familyUses_, so a repeat within the page costs 30 + 12
            // = 42, more than the 3 tiles a picture may be off. Variants of one picture thus share
            // a page only when the other choices are worse still.
            cost += 30.0 * state.count([&](const Candidate* o) { return o->family == c.family; });
            const auto uses = familyUses_.find(c.family);
            if (uses != familyUses_.end()) cost += 12.0 * uses->second;
        } else {
            // Mild next to the tile count: on page 10, with a target of 0.16, a board with 0.36 of
            // its box empty pays 25 * 0.2 = 5, half a tile.
            cost += 25.0 * std::abs(c.gapShare - gapTargetOf(page));
            if (!c.symmetric) cost += 4.0;
        }
        // A single row or column is the dullest board of its size.
        if (c.width == 1 || c.height == 1) cost += 6.0;
        return cost;
    }

    // The chosen pointers lead into this vector, which is why it is held by reference and not
    // copied.
    std::vector<Candidate>& pool_;
    // Keyed by line, and kept across pages so that no stage appears twice in the list.
    std::set<std::string> used_;
    std::map<std::string, int> familyUses_;
};

}  // namespace

// Pictures go in first so that a shape the generators also produce keeps its kind and family as a
// picture. Changing the order of these calls can change the list, both through such repeats and
// through ties in pick.
std::vector<std::string> makeStages() {
    Pool pool;
    addPictures(pool);
    addRectangles(pool);
    addSmallShapes(pool);
    addCarvedShapes(pool);
    addNearlyFullShapes(pool);
    // The planner is made only now, with the pool complete, because it holds pointers into it.
    return Planner(pool.all()).plan();
}

// Joins the stages with newlines between them and none at the end, which the tool's own count of
// stages relies on. Errors thrown while the pool is filled or planned pass through to the caller.
std::string makeStageList() {
    std::string text;
    for (const std::string& line : makeStages()) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace stagelist
