#pragma once
// The art of the screens a player opens from the game screen, made ahead of time: while the
// game screen idles, a few milliseconds of it a frame, so that a first visit to the shop, the
// album, the settings or a confession draws from the cache instead of dropping frames.
#include <cstddef>
#include <memory>
#include <string>

#include "app/app_root.hpp"

namespace lumi {

class StageRenderer;

class ArtPrefetch {
 public:
  ArtPrefetch();
  ArtPrefetch(const ArtPrefetch&) = delete;
  ArtPrefetch& operator=(const ArtPrefetch&) = delete;
  ~ArtPrefetch();

  // After each drawn frame, with the label the root shows.
  void step(StageRenderer& renderer, const std::string& shown);
  // The textures are wanted at another size (the window was resized) or are gone.
  void restart();
  bool done() const;

 private:
  ScreenTable screens_;
  std::size_t next_ = 0;
  int idleFrames_ = 0;
  std::unique_ptr<Clip> tree_;
};

}  // namespace lumi
