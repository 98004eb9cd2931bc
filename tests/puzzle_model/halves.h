// Halves written as a board's rules read them: big(Colour::Blue), small(Colour::Red).
#pragma once
#include "puzzle/board.h"

namespace puzzle {

constexpr Half big(Colour c) {
    return {c, Size::Big};
}
constexpr Half small(Colour c) {
    return {c, Size::Small};
}

}  // namespace puzzle
