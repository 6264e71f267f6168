#pragma once
// What a window shows of the stage: the renderer with its caches, the art made ahead while the
// game screen idles, and whether the next picture must be drawn whole. The desktop window and
// the browser's canvas both draw through it.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_prefetch.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace lumi {

// How a canvas spends its time on art between frames.
struct ArtPacing {
  bool screensAhead = true;  // the art made ahead takes in the screens, not only the dialogs
  double aheadMsPerFrame = 3;
  // Art made ahead or waited for makes large pictures in bands (see
  // StageRenderer::setPicturesInBands).
  bool picturesInBands = false;
  // The art the shown tree lacks is made at most this long a frame; until it is all there, the
  // last picture stays and draw() presents nothing. 0: made whole in the frame that first
  // shows it.
  double waitMsPerFrame = 0;
};

class StageCanvas {
 public:
  // `retained`: the target keeps its pixels from one present to the next (SDL's software
  // renderer), so a frame redraws only what changed.
  StageCanvas(SDL_Renderer* renderer, bool retained, ArtPacing pacing = {});
  // The application's screens as the caches treat them, from now on (until then: none).
  void useScreenArt(const ScreenArt& art);

  // Shown again, exposed: the pixels on screen are stale.
  void stale() { stale_ = true; }
  // Another output size: stale, and the art is wanted at the new size.
  void resized();
  // The device took the textures with it: the caches start afresh.
  void deviceReset();
  bool isStale() const { return stale_; }

  // Draws the tree (none: only the ground) into the w × h output and presents it; then, with
  // the label the root shows, makes some art ahead. False when it presented nothing, the
  // tree's art still being made (see ArtPacing): call again on the next frame.
  bool draw(const Clip* root, const std::string& shown, int w, int h);

  StageRenderer& renderer() { return *renderer_; }

 private:
  SDL_Renderer* target_;
  // Whether all the art of root at w x h is there, after making some of it.
  bool artReady(const Clip& root, int w, int h);

  bool retained_;
  std::unique_ptr<StageRenderer> renderer_;
  ArtPacing pacing_;
  std::string splashScreen_;
  std::unique_ptr<ArtPrefetch> prefetch_;
  bool stale_ = true;
  std::string shown_;            // the label the last drawing showed
  int shownW_ = 0, shownH_ = 0;  // its output size
};

}  // namespace lumi
