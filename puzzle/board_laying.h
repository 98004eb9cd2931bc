#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "puzzle/board_generation.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

// Laying a generated board out as scene objects: what the puzzle and the stage generator share.
namespace play {

// The half templates of one colour.
struct tileElement {
    bool active = true;
    rt::Object* big = nullptr;
    rt::Object* small = nullptr;
};

// What board generation laid into one slot.
struct fullSlot {
    std::string name;   // "big" or "small"
    std::string color;  // the colour tag
};

// The half templates of the four colours, in the order blue, green, red, yellow.
using HalfTemplates = std::array<const tileElement*, 4>;

// The templates of the colour tag ("blue" …), or nullptr.
const tileElement* elementFor(const HalfTemplates& templates, std::string_view color);
// The big and small templates of every active colour, in colour order.
std::vector<rt::Object*> bufferHalfs(const HalfTemplates& templates);
// The half that completes a whale with the half `name` ("big" or "small") of `color`.
rt::Object* findMatch(const HalfTemplates& templates, std::string_view name,
                      std::string_view color);

// The tiles of a laid board in reading order, their local positions, and what each slot holds
// (four a tile, top, right, bottom, left).
struct LaidTiles {
    std::vector<rt::Object*> tiles;
    std::vector<rt::Vec3> positions;
    std::vector<fullSlot> slots;
};

// Lays `board` out under `container`: width × height copies of `tilePrefab`, `delta` apart in
// reading order from the container's origin, named "1" … "N", each slot holding a copy of the
// template of the half generated for it.
LaidTiles layBoard(rt::Runtime& runtime, const rt::Object& tilePrefab, rt::Object& container,
                   const puzzle::GeneratedBoard& board, int width, int height, float delta,
                   const HalfTemplates& templates);

}  // namespace play
