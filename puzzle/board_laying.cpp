/*
 * Turns a generated board into scene objects, finding the half templates by colour and size.
 * layBoard copies a tile for every grid position, gaps included, and puts a copy of the matching
 * template into each of its four slots. The tiles, their places and the slot records come back in
 * the same reading order. A missing template yields nullptr or an empty slot, not a failure.
 */
#include "puzzle/board_laying.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "puzzle/board.h"

namespace play {

const tileElement* elementFor(const HalfTemplates& templates, std::string_view color) {
    constexpr std::string_view kColours[] = {"blue", "green", "red", "yellow"};
    // The index pairs tag and template, so `templates` must keep the order of kColours; an entry
    // may itself be null.
    for (size_t i = 0; i < templates.size(); ++i)
        if (color == kColours[i]) return templates[i];
    return nullptr;
}

std::vector<rt::Object*> bufferHalfs(const HalfTemplates& templates) {
    std::vector<rt::Object*> halfs;
    for (const tileElement* element : templates) {
        if (!element || !element->active) continue;
        if (element->big) halfs.push_back(element->big);
        if (element->small) halfs.push_back(element->small);
    }
    return halfs;
}

rt::Object* findMatch(const HalfTemplates& templates, std::string_view name,
                      std::string_view color) {
    const tileElement* element = elementFor(templates, color);
    if (!element) return nullptr;
    // Any name but "small" counts as big and gets the small template.
    return name == "small" ? element->big : element->small;
}

LaidTiles layBoard(rt::Runtime& runtime, const rt::Object& tilePrefab, rt::Object& container,
                   const puzzle::GeneratedBoard& board, int width, int height, float delta,
                   const HalfTemplates& templates) {
    LaidTiles out;
    float y = 0;
    for (int count = 0; count < width * height; ++count) {
        const int column = count % width;
        const float x = delta * static_cast<float>(column);
        // Each later row steps down once, at its first tile: with width 3, counts 3 and 6 bring y
        // to -delta and -2 * delta.
        if (count != 0 && column == 0) y -= delta;
        rt::Object& tile = runtime.instantiate(tilePrefab, {x, y, 0}, rt::Quat{}, &container);
        tile.setName(std::to_string(count + 1));
        out.tiles.push_back(&tile);
        out.positions.push_back(tile.localPosition());
        for (int s = 0; s < 4; ++s) {
            const puzzle::Half half = board.slot(count, s);
            const std::string name(puzzle::sizeName(half.size));
            const std::string color(puzzle::colourTag(half.colour));
            const tileElement* element = elementFor(templates, color);
            rt::Object* pick =
                element ? (half.size == puzzle::Size::Small ? element->small : element->big)
                        : nullptr;
            if (rt::Object* slot = tile.child(static_cast<size_t>(s)); pick && slot)
                runtime.instantiate(*pick, slot->position(), slot->rotation(), slot)
                    .setName(pick->name());
            // Recorded even when no half could be laid, so slot s of tile `count` stays at 4 *
            // count + s.
            out.slots.push_back({name, color});
        }
    }
    return out;
}

}  // namespace play
