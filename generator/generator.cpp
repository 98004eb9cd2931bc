/*
 * Builds a solved board from the two size fields, lets clicks remove tiles, shuffles what is left
 * and writes the remaining cells as a stage string. Carving shrinks Tiles and Positions in step
 * and expects the tile at index i to be named i + 1. Shuffling reorders Tiles alone, which ends
 * that pairing, so carving stays blocked until the next Generate. The stage string is read from
 * Positions and is therefore the same before and after a shuffle.
 */
#include "generator/generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/ui/ui.h"
#include "puzzle/board.h"
#include "puzzle/board_generation.h"

namespace generator {

float generatorScale(int w, int h, float delta, const BoardArea& area) {
    // Sizes below 1 count as 1, so nothing divides by zero. For 5 by 7 tiles, delta 3.77 and the
    // default area, min picks the width's 10.6 / 18.85 = 0.562 over the height's 14.9 / 26.39 =
    // 0.565.
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    return std::min({1.0f, area.width / (fw * delta), area.height / (fh * delta)});
}

std::optional<int> fieldNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand; "+-5" must then
    // be refused, or it would read as -5.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Generator::say(const std::string& english, const std::string& japanese) {
    if (message)
        message->text = runtime().language() == rt::Language::Japanese ? japanese : english;
}

// --- the size fields -----------------------------------------------------------------------

void Generator::IncreaseSize(const std::string& size) {
    changeSize(size, +1);
}

void Generator::DecreaseSize(const std::string& size) {
    changeSize(size, -1);
}

void Generator::changeSize(const std::string& size, int step) {
    for (const auto& [which, field] : {std::pair{"width", iWidth}, std::pair{"height", iHeight}}) {
        if (size != which || !field) continue;
        const std::optional<int> value = fieldNumber(field->text);
        if (!value) {
            say("The " + size + " is not a number",
                size == "width" ? "よこが数字ではありません" : "たてが数字ではありません");
            return;
        }
        // No bound but the field's own: a step to a number longer than the field can hold
        // is refused, as the field refuses one more typed character.
        const std::string next = std::to_string(static_cast<long long>(*value) + step);
        // The sum above is made in long long, so even the largest int can be stepped without
        // overflow. With a limit of 6, 999999 cannot go up, nor -99999 down, as the minus counts
        // as a character.
        if (next.size() > field->characterLimit) return;
        field->set(next);
    }
}

// --- generation ------------------------------------------------------------------------------

void Generator::BufferHalfs() {
    halfs = play::bufferHalfs(halfTemplates());
}

rt::Object* Generator::findMatch(const std::string& name, const std::string& color) const {
    return play::findMatch(halfTemplates(), name, color);
}

rt::Vec3 Generator::FindCenterPoint() const {
    if (Tiles.empty()) return {};
    // Starting from the first tile rather than zero keeps the origin out of the box.
    rt::Vec3 low = Tiles.front()->position(), high = low;
    for (const rt::Object* t : Tiles) {
        const rt::Vec3 p = t->position();
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return (low + high) * 0.5f;
}

// Each refusal comes before the old container is destroyed, so a wrong size leaves the present
// board as it was; only halfs has been refilled by then.
void Generator::Generate() {
    BufferHalfs();
    const std::optional<int> wField = iWidth ? fieldNumber(iWidth->text) : std::nullopt;
    const std::optional<int> hField = iHeight ? fieldNumber(iHeight->text) : std::nullopt;
    if (!wField || !hField) {
        say("The width and the height must be numbers", "よことたては数字にしてください");
        return;
    }
    const int w = wField.value_or(0), h = hField.value_or(0);
    // The neighbour lookups of the generation need a real grid, and no stage is larger.
    if (w < 1 || w > puzzle::kMaxStageWidth || h < 1 || h > puzzle::kMaxStageHeight) {
        say("A board is 1 to 5 tiles wide and 1 to 7 tiles high", "ボードはよこ1〜5、たて1〜7です");
        return;
    }
    std::vector<puzzle::Half> choices;
    for (const rt::Object* t : halfs)
        if (const auto colour = puzzle::colourFromTag(t->tag()))
            choices.push_back(
                {*colour, t->name() == "small" ? puzzle::Size::Small : puzzle::Size::Big});
    if (choices.empty() || !Tile) {
        say("No active colour with half templates", "使える色がありません");
        return;
    }
    width = w;
    height = h;

    // The lists describe the board being destroyed, so they are emptied with it, and clearing
    // shuffled opens the new board to carving.
    if (TileContainer) runtime().destroyImmediate(*TileContainer);
    Slots.clear();
    Tiles.clear();
    Positions.clear();
    shuffled = false;
    TileContainer = &runtime().create("TileContainer");

    const puzzle::GeneratedBoard laid =
        puzzle::generateHalves(width, height, choices, runtime().random());
    play::LaidTiles tiles = play::layBoard(runtime(), *Tile, *TileContainer, laid, width, height,
                                           delta, halfTemplates());
    Tiles = std::move(tiles.tiles);
    Positions = std::move(tiles.positions);
    Slots = std::move(tiles.slots);

    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // Columns run right and rows run down from the container's origin, so half the span is taken
    // back: 3 by 4 tiles give x = -3.77 and y = 5.655 + centreY.
    TileContainer->setLocalPosition(
        {delta * (1 - fw) * 0.5f, delta * (fh - 1) * 0.5f + boardArea.centreY, 0});
    const float s = generatorScale(width, height, delta, boardArea);
    TileContainer->setLocalScale({s, s, 1});
    // The offset above ignores the scale, so the centre is measured once the scale is set, and the
    // difference is shifted away. For 5 columns at 0.562, the centre lies at -7.54 + 4.24 = -3.30
    // and the container moves 3.30 to the right.
    const rt::Vec3 c = FindCenterPoint();
    TileContainer->setLocalPosition(TileContainer->localPosition() -
                                    rt::Vec3{c.x, c.y - boardArea.centreY, 0});
    say("Click tiles away to carve the board, then copy it or shuffle it",
        "タイルをクリックして形をけずり、コピーかシャッフル");
}

// --- carving and shuffling -------------------------------------------------------------------

void Generator::update() {
    const rt::PointerState& pointer = runtime().pointer();
    if (!pointer.up || shuffled) return;
    rt::BoxHitArea* hit = rt::raycast(runtime(), pointer.position, ~0u);
    if (!hit || hit->object().tag() != "tile" || runtime().pointerOverUi()) return;
    removeTile(hit->object());
}

void Generator::removeTile(rt::Object& tile) {
    // The name gives the index, and the pointer comparison confirms that this tile is the one
    // listed there.
    const std::optional<int> e = fieldNumber(tile.name());
    if (!e || *e < 1 || *e > static_cast<int>(Tiles.size()) ||
        Tiles[static_cast<size_t>(*e - 1)] != &tile)
        return;  // not one of this board's tiles
    runtime().destroy(tile);
    Tiles.erase(Tiles.begin() + (*e - 1));
    Positions.erase(Positions.begin() + (*e - 1));
    // Renaming keeps each name at index + 1: with tile 2 of 4 gone, the old 3 and 4 become 2 and
    // 3, and a later click still finds them.
    for (size_t i = 0; i < Tiles.size(); ++i) Tiles[i]->setName(std::to_string(i + 1));
}

void Generator::Shuffle() {
    shuffled = true;
    rt::Random& rng = runtime().random();
    const int n = static_cast<int>(Tiles.size());
    for (int i = 0; i < n; ++i)
        std::swap(Tiles[static_cast<size_t>(i)], Tiles[static_cast<size_t>(rng.range(i, n))]);
    for (int i = 0; i < n; ++i) {
        rt::Object& tile = *Tiles[static_cast<size_t>(i)];
        tile.setLocalPosition(Positions[static_cast<size_t>(i)]);
        // The turns add to the present angle, so k = 3 gives another -270 degrees and repeated
        // shuffles build on one another.
        const int k = rng.range(0, 4);
        tile.setLocalEulerAngles(tile.localEulerAngles() + rt::Vec3{0, 0, -90.0f * k});
    }
    say("Shuffled: generate again to carve", "シャッフルしました（けずるにはもう一度つくる）");
}

// --- the stage string ------------------------------------------------------------------------

std::optional<puzzle::StageShape> Generator::carvedShape() const {
    if (Positions.empty() || width < 1 || height < 1) return std::nullopt;
    // Home positions lie on the grid: column = x / delta, row = -y / delta.
    std::vector<std::pair<int, int>> cells;
    // Rounding absorbs float error in the division; y = -7.54 with delta 3.77 is row 2.
    for (const rt::Vec3& p : Positions)
        cells.emplace_back(static_cast<int>(std::lround(p.x / delta)),
                           static_cast<int>(std::lround(-p.y / delta)));
    int left = width, right = -1, top = height, bottom = -1;
    for (const auto& [c, r] : cells) {
        left = std::min(left, c), right = std::max(right, c);
        top = std::min(top, r), bottom = std::max(bottom, r);
    }
    puzzle::StageShape shape;
    shape.width = right - left + 1;
    shape.height = bottom - top + 1;
    // Cells are stored row by row from the box's top left corner: if columns 1 to 2 and rows 0 to
    // 1 remain, the cell at column 2, row 1 gets index 1 * 2 + 1 = 3.
    shape.cells.assign(static_cast<size_t>(shape.positions()), false);
    for (const auto& [c, r] : cells)
        shape.cells[static_cast<size_t>((r - top) * shape.width + (c - left))] = true;
    return shape;
}

void Generator::CopyStageString() {
    const std::optional<puzzle::StageShape> shape = carvedShape();
    if (!shape) {
        say("Nothing to copy: generate a board first", "コピーするボードがありません");
        return;
    }
    const std::string text = puzzle::toStageString(*shape);
    // Shown before the clipboard is looked up, so the text can be read even where there is no
    // phone service.
    if (stageText) stageText->text = text;
    rt::Phone* phone = runtime().service<rt::Phone>();
    if (!phone) {
        say("No clipboard here: the stage string is on screen",
            "クリップボードがありません（ステージの文字列は画面にあります）");
        return;
    }
    phone->setClipboardText(text);
    if (shape->everyCellHasANeighbour())
        say("Copied to the clipboard", "クリップボードにコピーしました");
    else
        say("Copied; a tile without a neighbour cannot go in the stage list",
            "コピーしました（となりのないタイルはステージにできません）");
}

}  // namespace generator
