#pragma once
// Sound with SDL_mixer (on the desktop inside the sound module, sdl_sound_module.hpp): effects
// are WAV files under assets/sound, loaded once and each played on a free channel; the music is
// a file under assets/. Without an audio device, or with a file missing, the game stays silent
// and goes on.
#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>

#include "platform/sdl/sdl_sound_module.hpp"
#include "stage/stage.hpp"

namespace lumi {

class MixerAudio : public ModuleSound {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Nothing to do: the desktop has no silent switch, and on iOS SDL opens audio as "ambient".
  void setAmbientMode() override {}
  void playEffect(std::string_view className) override;
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override;
  void stopMusic() override;
  void setVolume(double volume) override;

  // The end of a playback reaches the UI thread as this event (the mixer's hook runs on the
  // audio thread and may only post it); the loop hands it to handle().
  static Uint32 musicEndEvent();
  void handle(const SDL_Event& event, Stage& stage) {
    if (auto fn = musicEnded(event)) stage.dispatch(fn);
  }
  Uint32 musicEndEventType() const override { return musicEndEvent(); }
  std::function<void()> musicEnded(const SDL_Event& event) override;

  bool open() const { return open_; }

 private:
  Mix_Music* music(const std::string& file);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> effects_;  // null: missing, asked once
  std::map<std::string, Mix_Music*, std::less<>> musics_;
  std::function<void()> onEnd_;
};

}  // namespace lumi
