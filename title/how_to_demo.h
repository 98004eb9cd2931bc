// Play in motion on the how-to's panels: a finger taps a tile and it turns (the turning mode), a
// finger carries a tile onto another and the two change places (the exchange mode), looping.
#pragma once

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace title {

// The pieces are laid over `picture` (the panel's picture, 424 x 318 canvas units) as children
// named "turnDemo" and "swapDemo"; their motion loops for the life of the scene.
void addTurnDemo(rt::Runtime& rt, rt::Object& picture);
void addSwapDemo(rt::Runtime& rt, rt::Object& picture);

}  // namespace title
