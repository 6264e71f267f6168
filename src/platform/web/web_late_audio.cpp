#include "platform/web/web_late_audio.hpp"

namespace lumi {

bool LateAudio::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
  if (arrived_) return audio_.playMusic(file, startMs, loops, std::move(onEnd));
  waiting_ = Music{std::string(file), startMs, loops, std::move(onEnd)};
  return true;  // it will play
}

void LateAudio::stopMusic() {
  waiting_.reset();
  audio_.stopMusic();
}

void LateAudio::arrived() {
  if (arrived_) return;
  arrived_ = true;
  if (!waiting_) return;
  Music m = std::move(*waiting_);
  waiting_.reset();
  audio_.playMusic(m.file, m.startMs, m.loops, std::move(m.onEnd));
}

}  // namespace lumi
