#pragma once
// The art of what a player opens from the game screen, made ahead of time: while the game
// screen idles, a few milliseconds of it a frame, so that a first visit to the challenge dialog,
// a confession, the album, the shop, the settings or the quit dialog draws from the cache
// instead of dropping frames.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class StageRenderer;

class ArtPrefetch {
 public:
  // The dialogs that open over the game screen, and with `withScreens` the screens too.
  explicit ArtPrefetch(bool withScreens = true);
  ArtPrefetch(const ArtPrefetch&) = delete;
  ArtPrefetch& operator=(const ArtPrefetch&) = delete;
  ~ArtPrefetch();

  // After each drawn frame, with the label the root shows.
  void step(StageRenderer& renderer, const std::string& shown);
  // The textures are wanted at another size (the window was resized) or are gone.
  void restart();
  bool done() const;

 private:
  // Each makes a tree as it first shows, detached: its frame actions do not run.
  std::vector<std::function<std::unique_ptr<Clip>()>> ahead_;
  std::size_t next_ = 0;
  int idleFrames_ = 0;
  std::unique_ptr<Clip> tree_;
};

}  // namespace lumi
