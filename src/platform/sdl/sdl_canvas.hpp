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
  // Large pictures are made in bands (see StageRenderer::setPicturesInBands).
  bool picturesInBands = false;
  // Past the first picture, a frame makes missing art for about this long at most, and draws
  // what there is; the rest comes on the next frames, a large picture band by band. 0: every
  // frame makes all it shows, whatever that costs.
  double artMsPerFrame = 0;
  // A new screen whose art is not all there keeps the last picture up for at most this many
  // frames while its art is made: a screen that is ready soon shows whole, at once. The game
  // runs on meanwhile, and a tap ends the wait, so that its answer shows at once.
  int holdFrames = 0;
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
  // the label the root shows, makes some art ahead. False when it presented nothing, a new
  // screen's art still being made (see ArtPacing).
  bool draw(const Clip* root, const std::string& shown, int w, int h);
  // Whether a draw is owed even if nothing changed: pixels lost, art still to come.
  bool owesDraw() const { return stale_ || holding_ || renderer_->lastDrawLackedArt(); }
  // The player pressed, released or typed: a new screen held back shows at the next draw.
  void heard() { tapWhileHeld_ = tapWhileHeld_ || holding_; }
  // Whether the last picture still stands for a new screen not shown yet.
  bool holding() const { return holding_; }

  StageRenderer& renderer() { return *renderer_; }

 private:
  // Whether all the art of root at w x h is there, after making some of it.
  bool artReady(const Clip& root, int w, int h);
  // Whether the last picture stays up for this new screen, after making some of its art.
  bool holds(const Clip* root, const std::string& shown, int w, int h);

  SDL_Renderer* target_;
  bool retained_;
  std::unique_ptr<StageRenderer> renderer_;
  ArtPacing pacing_;
  std::string splashScreen_;
  std::unique_ptr<ArtPrefetch> prefetch_;
  bool stale_ = true;
  std::string shown_;            // the label the last drawing showed
  int shownW_ = 0, shownH_ = 0;  // its output size
  bool presented_ = false;
  int lackingDraws_ = 0;  // draws in a row that left art out
  int heldFrames_ = 0;
  bool holding_ = false, tapWhileHeld_ = false;
};

}  // namespace lumi
