#pragma once

namespace rt {
class Runtime;
}

namespace title {

// The scenes "Title", "Opening" and "HowTo", built in code as a scene editor would lay them out.
void registerTitleScene(rt::Runtime& runtime);
void registerOpeningScene(rt::Runtime& runtime);
void registerHowToScene(rt::Runtime& runtime);
// The splash over everything for its time after start-up. The title scene brings one in (it
// goes again at once when one is already up); a start builds it before any scene, so that its
// first frame shows nothing else.
void buildSplash(rt::Runtime& runtime);

}  // namespace title
