#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "puzzle/board_laying.h"
#include "puzzle/stage_string.h"

namespace rt {
class InputField;
class Label;
class Object;
}  // namespace rt

namespace generator {

// The puzzle's half templates and slots: the generator lays boards the same way.
using play::fullSlot;
using play::tileElement;

// Where the board may lie, in world units: the screen above the tool's controls.
struct BoardArea {
    float centreY = 2.25f;
    float width = 10.6f, height = 14.9f;
};
// The stage designers' workbench: generates a solved board of the size in the two fields with
// the puzzle's own algorithm, lets the designer click tiles away to carve its outline, shuffles
// it to preview a start, and copies the carved shape as a stage string. It saves nothing.
class Generator : public rt::Cloneable<Generator, rt::Behaviour> {
  public:
    rt::InputField* iWidth = nullptr;
    rt::InputField* iHeight = nullptr;
    rt::Object* Tile = nullptr;
    tileElement blueHalfs, greenHalfs, redHalfs, yellowHalfs;
    int width = 0;
    int height = 0;
    std::vector<rt::Object*> halfs;
    std::vector<fullSlot> Slots;
    float delta = 3.77f;
    BoardArea boardArea;  // set by the scene from the screen and its controls
    rt::Object* TileContainer = nullptr;
    std::vector<rt::Object*> Tiles;
    std::vector<rt::Vec3> Positions;
    bool shuffled = false;
    // Where the tool says what it did or why it refused, and shows the copied stage string.
    rt::Label* message = nullptr;
    rt::Label* stageText = nullptr;

    // "width" or "height": that field's number up or down by one.
    void IncreaseSize(const std::string& size);
    void DecreaseSize(const std::string& size);
    void Generate();
    void Shuffle();
    // Puts the carved board's stage string on the clipboard and shows it.
    void CopyStageString();
    // Removes the tile clicked (released on) unless the board is shuffled.
    void update() override;

    void BufferHalfs();
    rt::Object* findMatch(const std::string& name, const std::string& color) const;
    // The centre of the box around the tiles' world positions.
    rt::Vec3 FindCenterPoint() const;
    // The shape of the tiles left, cut to the box around them; nullopt when none is left.
    std::optional<puzzle::StageShape> carvedShape() const;

  private:
    void changeSize(const std::string& size, int step);
    void say(const std::string& english, const std::string& japanese);
    void removeTile(rt::Object& tile);
    play::HalfTemplates halfTemplates() const {
        return {&blueHalfs, &greenHalfs, &redHalfs, &yellowHalfs};
    }
};

// The tool's board scale: as large as it shows, at most 1, with every tile of a board of
// width × height tiles (`delta` apart) inside `area`.
float generatorScale(int width, int height, float delta, const BoardArea& area);

// A field's text as an integer: optional blanks around an optional sign and decimal digits.
std::optional<int> fieldNumber(std::string_view text);

}  // namespace generator
