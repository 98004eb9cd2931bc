#pragma once
#include <string>

#include "platform/base/math.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace ads {

// The address of the icon-advert list: the build's setting unless the command line gave
// another (--advert-list URL, for QA against a local server).
const std::string& iconAdListAddress();
void setIconAdListAddress(std::string address);

// Seconds each icon advert stays before the next one is loaded.
inline constexpr int kIconAdReflashTime = 10;

// An icon advert ("IconAD") on `canvas`, anchored at `anchor` (0..1) and moved by `at`: a
// pressable card holding the icon ("IconImage", hidden until an icon arrives) and its caption
// below ("IconText", inactive until then), run by an IconAdManager. One line in a scene:
//
//     ads::buildIconAdvert(rt, canvas, {1, 0}, {-100, 240});
rt::Object& buildIconAdvert(rt::Runtime& runtime, rt::Object& canvas, rt::Vec2 anchor, rt::Vec2 at);

}  // namespace ads
