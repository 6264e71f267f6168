#pragma once
// A picture mirrored left to right, made once and then copied plainly: the software renderer's
// flipped copy builds temporary surfaces and walks every pixel through its rotation code each
// time, several times the cost of a plain copy, and walkers facing left are drawn that way
// every frame.
#include <SDL.h>

namespace lumi {

// `texture` (w x h) stretched to drawnW x drawnH and mirrored, in the same steps and with the
// same filter as SDL's flipped copy takes them, so that a plain copy of the result at that size
// lays exactly the pixels the flipped copy would. Null when the renderer cannot read its own
// pixels back (no render targets).
SDL_Texture* makeMirrored(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, int drawnW, int drawnH);

// A picture's texture as the renderer draws them: blended, filtered linearly. Frees surface.
SDL_Texture* pictureTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace lumi
