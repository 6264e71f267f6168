#pragma once
// The sound files reach the browser after the first frame (the page fetches them once the game
// shows, so that they do not hold it up). Until they have arrived the game's effects are
// skipped and its music waits, then starts where the game asked for it.
#include <functional>
#include <string>

#include "platform/platform.hpp"
#include "platform/waiting_music.hpp"

namespace lumi {

class LateAudio : public Audio {
 public:
  explicit LateAudio(Audio& audio) : audio_(audio) {}
  void setAmbientMode() override { audio_.setAmbientMode(); }
  void playEffect(std::string_view className) override {
    if (arrived_) audio_.playEffect(className);
  }
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override;
  void stopMusic() override;
  void setVolume(double volume) override { audio_.setVolume(volume); }

  // The files are in place: the music asked for meanwhile starts.
  void arrived();
  bool hasArrived() const { return arrived_; }

 private:
  Audio& audio_;
  bool arrived_ = false;
  WaitingMusic waiting_;
};

}  // namespace lumi
