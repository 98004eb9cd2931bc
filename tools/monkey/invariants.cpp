/*
 * Inspects a running scene through its objects and collects a line of text for each rule it finds
 * broken. The tile checks and the select screen checks run one after the other on every call and
 * append to the same list, so one fault does not hide the next. Each looks for its objects by tag
 * or name and passes quietly when they are absent, which lets the same call serve any scene.
 * Nothing in the scene is changed.
 */
#include "tools/monkey/invariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace monkey {
namespace {

// A position rounded to a hundredth of a unit, to compare where objects stand.
std::pair<long, long> spot(const rt::Vec3& p) {
    // Only x and y count, so two objects at different depths still share a spot. For example, x =
    // 1.234 becomes 123.
    return {std::lround(p.x * 100), std::lround(p.y * 100)};
}

// The whole text must be a number: "12" gives 12, while "", "12a" and "+5" give nothing. A minus
// sign is accepted, so callers check the range themselves.
std::optional<long> integerIn(std::string_view text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void checkTiles(rt::Runtime& runtime, std::vector<std::string>& broken) {
    std::vector<rt::Object*> tiles;
    runtime.forEach([&](rt::Object& o) {
        if (o.tag() == "tile") tiles.push_back(&o);
    });
    if (tiles.empty()) return;
    std::map<long, int> named;
    std::set<std::pair<long, long>> spots;
    for (rt::Object* tile : tiles) {
        // The tile count sets the allowed range: with 9 tiles the names must be 1 to 9. A tile
        // with a bad name is reported once and skips the remaining checks, so its position and
        // rotation are not looked at.
        const auto number = integerIn(tile->name());
        if (!number || *number < 1 || *number > static_cast<long>(tiles.size())) {
            broken.push_back("a tile is named \"" + tile->name() + "\", not 1.." +
                             std::to_string(tiles.size()));
            continue;
        }
        ++named[*number];
        if (!tile->activeInHierarchy()) broken.push_back("tile " + tile->name() + " is inactive");
        if (!spots.insert(spot(tile->position())).second) {
            broken.push_back("tile " + tile->name() + " stands on another tile");
        }
        const float z = tile->eulerAngles().z;
        // Distance in degrees to the nearest quarter turn. For z = 93, 93 / 90 is 1.033, which
        // lies 0.033 from 1, and times 90 that is 3 degrees, over the limit of 0.5. Rounding to
        // the nearest also lets 359.8 pass as a full turn.
        const float off = std::fabs(z / 90.0f - std::round(z / 90.0f)) * 90.0f;
        if (off > 0.5f) {
            broken.push_back("tile " + tile->name() + " is turned " + std::to_string(z) +
                             " degrees, not a whole quarter turn");
        }
    }
    // Only duplicates need looking for. With N tiles named within 1 to N, a missing number means
    // that another occurs twice or that a bad name was reported above.
    for (const auto& [number, count] : named) {
        if (count != 1) {
            broken.push_back("tile " + std::to_string(number) + " is there " +
                             std::to_string(count) + " times");
        }
    }
}

void checkSelectScreen(rt::Runtime& runtime, std::vector<std::string>& broken) {
    if (rt::Object* held = runtime.find("numOfHavingDiamond")) {
        if (const rt::Label* label = held->get<rt::Label>()) {
            const auto shown = integerIn(label->text);
            if (!shown || *shown < 0 || *shown > 99) {
                broken.push_back("the held diamonds show \"" + label->text + "\", not 0-99");
            }
        }
    }
    // The crystal slots "havingCrystal1".."havingCrystalN": the lit ones (shown at full
    // opacity), 0 to N of them, come first.
    std::vector<bool> lit;
    // Counts up until a slot or its image is missing, so the number of slots is not fixed here.
    // With no slots the list stays empty and passes.
    for (int k = 1;; ++k) {
        rt::Object* slot = runtime.find("havingCrystal" + std::to_string(k));
        const rt::Image* image = slot ? slot->get<rt::Image>() : nullptr;
        if (!image) break;
        lit.push_back(image->color.a >= 0.999f);
    }
    // Sorted in descending order means every true stands before every false: lit, lit, unlit
    // passes, while lit, unlit, lit fails.
    if (!std::is_sorted(lit.begin(), lit.end(), std::greater<>())) {
        broken.push_back("a crystal slot is lit after an unlit one");
    }
    if (rt::Object* content = runtime.find("contentView")) {
        std::set<std::pair<long, long>> spots;
        // The pages are the copies of "StageSet"; effects fly between them.
        for (rt::Object* page : content->children()) {
            // Inactive pages and other children are left out, so they may share a place with a
            // page without being reported.
            if (!page->activeInHierarchy() || !page->name().starts_with("StageSet")) continue;
            if (!spots.insert(spot(page->position())).second) {
                broken.push_back("two pages share the slot of page \"" + page->name() + "\"");
            }
        }
    }
}

}  // namespace

std::vector<std::string> brokenInvariants(rt::Runtime& runtime) {
    std::vector<std::string> broken;
    // A scene name without a registration is reported, but the object checks below still run on
    // whatever is loaded.
    if (!runtime.hasScene(runtime.activeScene())) {
        broken.push_back("the active scene \"" + runtime.activeScene() + "\" is not registered");
    }
    checkTiles(runtime, broken);
    checkSelectScreen(runtime, broken);
    return broken;
}

}  // namespace monkey
