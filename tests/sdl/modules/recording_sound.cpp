// A sound module for the tests: it opens no device and writes down every call it gets, which
// the test reads through lumi_recorded_sound(). The end of a playback is an event of type
// kEndType with code 7.
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_sound_module.hpp"

namespace {

constexpr Uint32 kEndType = SDL_USEREVENT + 40;
std::string said;

class RecordingSound final : public lumi::ModuleSound {
 public:
  ~RecordingSound() override { said += "closed;"; }
  void setAmbientMode() override { said += "ambient;"; }
  void playEffect(std::string_view className) override { said += "effect " + std::string(className) + ";"; }
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override {
    char line[160];
    std::snprintf(line, sizeof line, "music %.*s %g %d;", int(file.size()), file.data(), startMs, loops);
    said += line;
    onEnd_ = std::move(onEnd);
    return true;
  }
  void stopMusic() override {
    said += "stop;";
    onEnd_ = nullptr;
  }
  void setVolume(double volume) override {
    char line[40];
    std::snprintf(line, sizeof line, "volume %g;", volume);
    said += line;
  }
  Uint32 musicEndEventType() const override { return kEndType; }
  std::function<void()> musicEnded(const SDL_Event& e) override {
    if (e.type != kEndType || e.user.code != 7) return {};
    auto fn = std::move(onEnd_);
    onEnd_ = nullptr;
    return fn;
  }

 private:
  std::function<void()> onEnd_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) lumi::ModuleSound* lumi_sound_open(int version, char* why,
                                                                                     int whySize) {
  if (version != lumi::kSoundModuleVersion) {
    std::snprintf(why, std::size_t(whySize), "wrong version");
    return nullptr;
  }
  said += "opened;";
  return new RecordingSound();
}

extern "C" __attribute__((visibility("default"))) const char* lumi_recorded_sound() { return said.c_str(); }
