#pragma once
// The art of what a player opens from the idle screen, made ahead of time: while that screen
// idles, a few milliseconds of it a frame, so that a first visit to each tree of the
// application's plan draws from the cache instead of dropping frames. Each tree is made as the
// record will show it (the pictures the player has won, say), not only as it is built.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.hpp"
#include "stage/clip.hpp"

namespace lumi {

class SaveRecord;
class StageRenderer;

// Milliseconds on the performance counter since `from`.
double msSince(std::uint64_t from);

class ArtPrefetch {
 public:
  // The plan's dialogs over the idle screen, and with `withScreens` its screens too. The plan
  // of none: nothing is made.
  // Each idle frame spends up to stepMs on it.
  explicit ArtPrefetch(const ScreenArt& plan = {}, bool withScreens = true, double stepMs = 3);
  ArtPrefetch(const ArtPrefetch&) = delete;
  ArtPrefetch& operator=(const ArtPrefetch&) = delete;
  ~ArtPrefetch();

  // After each drawn frame, with the label the root shows and the player's record (none: the
  // album as a new player sees it).
  void step(StageRenderer& renderer, const std::string& shown, const SaveRecord* record = nullptr);
  // The textures are wanted at another size (the window was resized) or are gone.
  void restart();
  bool done() const;

 private:
  // Each makes a tree as it first shows, detached: its frame actions do not run.
  std::string idleScreen_;
  double stepMs_;
  std::vector<std::function<std::unique_ptr<Clip>(const SaveRecord*)>> ahead_;
  std::size_t next_ = 0;
  int idleFrames_ = 0;
  std::unique_ptr<Clip> tree_;
};

}  // namespace lumi
