#pragma once
// The desktop's sound as the game sees it. The sound module (SDL_mixer, see
// sdl_sound_module.hpp) is loaded once the window has shown its first frame, its libraries bound
// and the audio device opened on a thread of their own while the game keeps drawing. What the
// game asks meanwhile is kept and done when the sound arrives: the last volume, the music it
// last asked for (from its start point), the effects asked for since. A module that is missing
// or cannot be loaded leaves the game silent: said once on standard error, with why.
#include <SDL.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/sdl/sdl_sound_module.hpp"
#include "platform/waiting_music.hpp"

namespace lumi {

class Stage;

class DesktopSound final : public Audio {
 public:
  // modulePath: the module's file (default: beside the executable).
  explicit DesktopSound(std::string modulePath = "");
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  void setAmbientMode() override;
  void playEffect(std::string_view className) override;
  // Before the sound has arrived this keeps the music and says it will play.
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override;
  void stopMusic() override;
  void setVolume(double volume) override;

  // The first frame is on screen: the module is loaded from now on, off the game's thread.
  void allowLoading();
  // Once a frame: takes the sound once the module is loaded, and does what was asked meanwhile.
  void pump();
  // Loads the module on this thread and waits for it; false (silent from then on) if it fails.
  bool start(std::string& why);
  bool ready() const { return sound_ != nullptr; }
  bool silent() const { return !failure_.empty(); }

  // The end of a playback, posted by the audio thread: handed to the stage's dispatch.
  bool isMusicEnd(const SDL_Event& event) const;
  void handle(const SDL_Event& event, Stage& stage);

 private:
  struct Loaded {
    ModuleSound* sound = nullptr;
    std::string why;  // when there is none
  };
  static Loaded load(const std::string& path);
  void arrive(Loaded loaded);

  std::string modulePath_;
  std::future<Loaded> loading_;
  std::unique_ptr<ModuleSound> sound_;
  std::string failure_;  // why the game is silent; empty while it may sound
  // Asked for before the sound arrived.
  bool ambient_ = false;
  std::optional<double> volume_;
  WaitingMusic music_;
  std::vector<std::string> effects_;
};

}  // namespace lumi
