/*
 * Holds the latest music request until arrived() hands it to the wrapped audio.
 */
#include "platform/web/web_late_audio.hpp"

namespace lumi {

bool LateAudio::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
  if (arrived_) return audio_.playMusic(file, startMs, loops, std::move(onEnd));
  waiting_.keep(file, startMs, loops, std::move(onEnd));
  return true;  // it will play
}

void LateAudio::stopMusic() {
  // Without this, arrived() would start music the game has already stopped.
  waiting_.forget();
  audio_.stopMusic();
}

void LateAudio::arrived() {
  if (arrived_) return;
  arrived_ = true;
  waiting_.startOn(audio_);
}

}  // namespace lumi
