// Creation of the puzzle scene: texts, background, mode and stage, and the solved board.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/play_options.h"
#include "puzzle/board_generation.h"
#include "puzzle/board_layout.h"
#include "puzzle/game_controller.h"
#include "puzzle/random_stage.h"
#include "puzzle/stage_string.h"

namespace play {

using puzzle::colourFromTag;
using puzzle::colourTag;
using puzzle::GeneratedBoard;
using puzzle::Size;
using puzzle::sizeName;
using puzzle::StageParse;
using puzzle::StageShape;

namespace {
constexpr const char* kHintCaptionJP = "AD：動画を\n　　　　見てヒント";
constexpr const char* kHintCaptionEN = "AD:Watch videos\n　　　　　for hints";

// The colour comes from the half's tag, with blue for a tag that names no colour; any name other
// than small counts as a big half.
puzzle::Half modelHalfOf(const rt::Object& half) {
    return {colourFromTag(half.tag()).value_or(puzzle::Colour::Blue),
            half.name() == "small" ? Size::Small : Size::Big};
}
}  // namespace

rt::Label* GameController::labelOf(const rt::Object* o) {
    return o ? o->get<rt::Label>() : nullptr;
}

void GameController::show(rt::Object* o, bool on) {
    if (o) o->setActive(on);
}

// Runs the set-up in an order the steps depend on: the stage list is split first, chooseStage
// picks a string from it, and Generate parses that string and lays the solved board. The shuffle
// is left to start().
void GameController::awake() {
    const bool japanese = runtime().language() == rt::Language::Japanese;
    if (rt::Label* caption = labelOf(hintText))
        caption->text = japanese ? kHintCaptionJP : kHintCaptionEN;
    winWords = japanese ? winWordsJP : winWordsEN;

    pause = true;
    replaceing = false;
    if (!backPrefab.empty()) {
        const int pick = runtime().random().range(0, static_cast<int>(backPrefab.size()));
        if (rt::Object* back = backPrefab[static_cast<size_t>(pick)]) runtime().instantiate(*back);
    }
    show(whiteFade, true);

    if (std::optional<std::string> list = runtime().resources().text("StageData")) {
        stageDataText = puzzle::splitStageList(*list);
    } else {
        std::cerr << "puzzle: the stage list \"StageData\" is missing\n";
        // With no list numOfStages becomes 0, so no stage number passes chooseStage's range test
        // and a listed stage falls back to the default string.
        stageDataText.clear();
    }
    numOfStages = static_cast<int>(stageDataText.size());

    chooseStage();
    Generate();

    time = 0;
    second = msecond = oldMSecond = 0;
    timeText = labelOf(timeTextObj);
    isCounting = false;

    const bool randomMode = gameMode == progress::kRandomMode;
    show(stagetButton, !randomMode);
    show(titleButton, randomMode);
}

void GameController::onDestroy() {
    // start() points data at the controller that began last, so one destroyed later must not clear
    // its successor's entry.
    if (data == this) data = nullptr;
}

void GameController::chooseStage() {
    rt::Settings& store = runtime().settings();
    rt::Random& rng = runtime().random();
    // A valid mode from the context wins over the stored one, which is read only when the context
    // gives none or one that is not a play mode.
    const int mode = context.mode && progress::isPlayMode(*context.mode)
                         ? *context.mode
                         : progress::readGameMode(store);
    gameMode = mode;
    LASTCLEAR = progress::lastClearKey(gameMode);
    if (mode == progress::kRandomMode) {
        // Draws run from 0 to 99, so 50 and above makes half of the random boards exchange boards
        // and the rest turning ones.
        isMovable = rng.range(0, 100) >= 50;
        stageNo = rng.range(0, numOfStages);
    } else {
        isMovable = mode == progress::kExchangeMode;
        stageNo = context.stage ? *context.stage : progress::readStageNo(store);
    }

    // Random mode takes a listed stage for draws 0 to 29, about three plays in ten, and makes a
    // new shape otherwise. The other modes stop at the first test and use no draw.
    const bool listed = gameMode != progress::kRandomMode || rng.range(0, 100) < 30;
    if (!listed) {
        MakeRandomStage();
    } else if (stageNo >= 0 && stageNo < numOfStages) {
        stageData = stageDataText[static_cast<size_t>(stageNo)];
    } else {
        std::cerr << "puzzle: stage " << stageNo << " is not in the stage list of " << numOfStages
                  << " stages; playing the default stage\n";
        stageData = std::string(puzzle::kDefaultStageString);
    }
}

void GameController::MakeRandomStage() {
    stageData = puzzle::MakeRandomStage(runtime().random());
}

// --- generation ------------------------------------------------------------------------------

tileElement* GameController::elementFor(const std::string& color) {
    return const_cast<tileElement*>(play::elementFor(halfTemplates(), color));
}

const tileElement* GameController::elementFor(const std::string& color) const {
    return play::elementFor(halfTemplates(), color);
}

rt::Object* GameController::findMatch(const std::string& name, const std::string& color) const {
    return play::findMatch(halfTemplates(), name, color);
}

// Colours the prefab rather than the tiles, so it has to run before layBoard builds tiles from it;
// with no colours listed the prefab keeps the one it has.
void GameController::SetTileColor() {
    if (!TilePrefab || tileColors.empty()) return;
    const int pick = runtime().random().range(0, static_cast<int>(tileColors.size()));
    if (rt::Sprite* s = TilePrefab->get<rt::Sprite>())
        s->color = tileColors[static_cast<size_t>(pick)];
}

void GameController::SetTileCharacters() {
    if (!TilePrefab) return;
    if (rt::Sprite* s = TilePrefab->get<rt::Sprite>()) s->picture = "Tile/tile_04";
}

void GameController::SetCharacters() {
    // One number from 1 to 8 serves all four colours. A draw of 2 gives 3 and the digits 03, so a
    // marked big blue half gets Character/tilePattern03_01Up and the small one the same name
    // ending in Down.
    const int pattern = runtime().random().range(0, 8) + 1;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", pattern);
    // Marked halves carry their colour's shape as well; the plain ones only the colour.
    const bool marked = progress::optionOn(runtime().settings(), progress::PlayOption::ColourMarks);
    const std::string base =
        std::string(marked ? "Character/tilePattern" : "Character/plain/tilePattern") + digits;
    auto dress = [&](tileElement& element, const char* colour) {
        if (element.big)
            if (rt::Sprite* s = element.big->get<rt::Sprite>()) s->picture = base + colour + "Up";
        if (element.small)
            if (rt::Sprite* s = element.small->get<rt::Sprite>())
                s->picture = base + colour + "Down";
    };
    dress(blueHalfs, "_01");
    dress(greenHalfs, "_02");
    dress(redHalfs, "_03");
    dress(yellowHalfs, "_04");
}

void GameController::BufferHalfs() {
    halfs = bufferHalfs(halfTemplates());
}

// Dresses the prefabs, parses the stage, lays a full rectangle of tiles and then takes out the
// holes, ending with board_ built from the same halves that the tiles were laid from.
void GameController::Generate() {
    SetTileColor();
    SetTileCharacters();
    SetCharacters();
    BufferHalfs();

    StageParse parsed = puzzle::parseStageString(stageData);
    if (!parsed) {
        std::cerr << "puzzle: stage " << stageNo << " (\"" << stageData
                  << "\") is not a stage: " << parsed.error << "; playing the default stage\n";
        // Parsed again because the shape is dereferenced next; this relies on the default string
        // being a valid stage.
        stageData = std::string(puzzle::kDefaultStageString);
        parsed = puzzle::parseStageString(stageData);
    }
    const StageShape& shape = *parsed.shape;
    width = shape.width;
    height = shape.height;

    // Destroyed at once, and the lists emptied with them, so that a repeated call does not mix the
    // former board's tiles with the new ones.
    if (TileContainer) runtime().destroyImmediate(*TileContainer);
    if (TilePartsContainer) runtime().destroyImmediate(*TilePartsContainer);
    Slots.clear();
    NewTiles.clear();
    NewPositions.clear();
    TileContainer = &runtime().create("TileContainer");
    TilePartsContainer = &runtime().create("TilePartsContainer");

    std::vector<puzzle::Half> choices;
    for (const rt::Object* t : halfs) choices.push_back(modelHalfOf(*t));
    if (choices.empty() || !TilePrefab) {
        std::cerr << "puzzle: no tile template or no active colour; the board stays empty\n";
        // board_ is not built on this path, which is why the methods that use it test it first.
        return;
    }
    // One draw per slot in reading order, top and left halves replaced by the match of the half
    // they touch: the board starts solved.
    const GeneratedBoard laid = puzzle::generateHalves(width, height, choices, runtime().random());

    LaidTiles tiles = layBoard(runtime(), *TilePrefab, *TileContainer, laid, width, height, delta,
                               halfTemplates());
    NewTiles = std::move(tiles.tiles);
    NewPositions = std::move(tiles.positions);
    Slots = std::move(tiles.slots);

    // Goes from the last cell to the first because RemoveTile closes the gap in NewTiles. With
    // holes at 1 and 4, taking out 4 leaves 1 where it was; the other way round, tile 4 would have
    // moved to index 3 before its turn.
    for (int k = width * height - 1; k >= 0; --k) {
        if (!shape.cells[static_cast<size_t>(k)]) {
            RemoveTile(k);
            continue;
        }
        const rt::Object& tile = *NewTiles[static_cast<size_t>(k)];
        if (tileShadowPrefab) {
            // Shadows and pins hang from the parts container, not from the tile, so they stay in
            // place when a tile turns or moves.
            rt::Object& shadow = runtime().instantiate(*tileShadowPrefab, TilePartsContainer);
            shadow.setPosition(tile.position());
        }
        if (!isMovable && centerPinPrefab) {
            rt::Object& pin = runtime().instantiate(*centerPinPrefab, TilePartsContainer);
            pin.setPosition(tile.position());
            const rt::Sprite* tint = tile.get<rt::Sprite>();
            if (rt::Sprite* s = pin.get<rt::Sprite>(); s && tint) s->color = tint->color;
        }
    }

    board_.emplace(shape, laid.slots);
    placeBoard(shape);
}

void GameController::placeBoard(const StageShape& shape) {
    // Scaled to fit and centred on the box around the remaining tiles.
    const puzzle::BoardLayout layout = puzzle::layoutBoard(shape);
    // Both containers get the same scale and position; otherwise shadows and pins would no longer
    // line up with their tiles.
    TileContainer->setLocalScale({layout.scale, layout.scale, 1});
    TileContainer->setLocalPosition({layout.position.x, layout.position.y, 0});
    TilePartsContainer->setLocalScale(TileContainer->localScale());
    TilePartsContainer->setLocalPosition(TileContainer->localPosition());
}

void GameController::RemoveTile(int tileNo) {
    if (tileNo < 0 || tileNo >= static_cast<int>(NewTiles.size())) return;
    rt::Object* removed = NewTiles[static_cast<size_t>(tileNo)];
    // Tiles are named by their 1-based index, so the name gives the entry to take out.
    const auto at = NewTiles.begin() + tileNo;
    NewPositions.erase(NewPositions.begin() + (at - NewTiles.begin()));
    NewTiles.erase(at);
    // Renumbers what is left without gaps: after index 4 goes, the tile named 6 becomes 5. start()
    // reads these names to find each tile's cell.
    for (size_t i = 0; i < NewTiles.size(); ++i) NewTiles[i]->setName(std::to_string(i + 1));
    runtime().destroyImmediate(*removed);  // gone before the first frame collects the tiles
}

}  // namespace play
