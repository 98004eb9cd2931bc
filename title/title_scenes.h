#pragma once

namespace rt {
class Runtime;
}

namespace title {

// The scenes "Title", "Opening" and "HowTo", built in code as a scene editor would lay them out.
void registerTitleScene(rt::Runtime& runtime);
void registerOpeningScene(rt::Runtime& runtime);
void registerHowToScene(rt::Runtime& runtime);

}  // namespace title
