#pragma once
// Music asked for before the sound can play it (its files or its library still on their way):
// the last one asked for is kept, and starts where the game asked for it once the sound is there.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.hpp"

namespace lumi {

class WaitingMusic {
 public:
  void keep(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
    music_ = Music{std::string(file), startMs, loops, std::move(onEnd)};
  }
  void forget() { music_.reset(); }
  // Starts what was kept, if anything, and forgets it.
  void startOn(Audio& audio) {
    if (!music_) return;
    Music m = std::move(*music_);
    music_.reset();
    audio.playMusic(m.file, m.startMs, m.loops, std::move(m.onEnd));
  }

 private:
  struct Music {
    std::string file;
    double startMs;
    int loops;
    std::function<void()> onEnd;
  };
  std::optional<Music> music_;
};

}  // namespace lumi
