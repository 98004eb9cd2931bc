#pragma once
#include <SDL.h>

#include <string>

namespace rt {

// A web page may have the browser decode some SVG pictures ahead, by name, while the code starts
// (Module.korokujiPictures: name -> decoded image). The browser then draws one at the size asked
// for, far sooner than the rasteriser here. An ARGB8888 surface of exactly `w` × `h`, or nullptr
// outside a web page, for a picture the page has not decoded (or not yet), or of other
// proportions than asked.
SDL_Surface* pagePicture(const std::string& name, int w, int h);

}  // namespace rt
