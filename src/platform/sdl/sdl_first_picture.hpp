#pragma once
// The window's first frame is mostly one picture (the splash's background), and rasterising it
// took as long as SDL opening the display. Its pixels depend only on the window's size, known
// before the window exists, so they are made on a thread of their own meanwhile.
#include <SDL.h>

#include <string>

#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_svg.hpp"
#include "stage/geometry.hpp"

namespace lumi {

// What the first frame of an outputW x outputH window asks the picture library for, as the
// renderer reckons it: the picture's pixel size and the part of it the window shows. False
// when that frame makes the whole picture.
bool firstFramePart(const Rect& box, int outputW, int outputH, int& pictureW, int& pictureH, SDL_Rect& part);

// Starts making that part on a thread of its own; nothing to expect (no pixels future) where
// the first frame makes the whole, or no thread can be had.
SvgPartAhead startFirstPicture(const FirstPicture& picture, int outputW, int outputH);

}  // namespace lumi
