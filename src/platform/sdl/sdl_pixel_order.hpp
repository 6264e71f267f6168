#pragma once
// A new picture's pixels put in the order the software renderer's target has (ARGB8888):
// SDL_image's come with red and blue the other way round (ABGR8888), and are turned in place
// in the same walk that looks for a pixel that is not opaque, the one walk a picture takes
// before it is copied into its texture.
#include <SDL.h>

namespace lumi {

// surface: ARGB8888 or ABGR8888; its pixels are ARGB8888 after the call. True when every pixel
// is opaque (its bytes then are RGB888's as well).
bool toTargetOrder(SDL_Surface* surface);

// The surface with its pixels in ARGB8888, converted first where SDL gave another format than
// those two (the one given is then freed); null for none. opaque: every pixel is fully covered.
SDL_Surface* inTargetOrder(SDL_Surface* surface, bool& opaque);

}  // namespace lumi
