#include "platform/sdl/sdl_sound.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/sdl/sdl_modules.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {

// A burst of taps before the sound arrives plays each effect once, not a pile of them at once.
constexpr std::size_t kEffectsKept = 8;

}  // namespace

DesktopSound::DesktopSound(std::string modulePath)
    : modulePath_(modulePath.empty() ? besideExecutable(kSoundModuleFile) : std::move(modulePath)) {}

DesktopSound::~DesktopSound() {
  // A load still under way finishes first: its sound is closed with the rest.
  if (loading_.valid()) delete loading_.get().sound;
}

DesktopSound::Loaded DesktopSound::load(const std::string& path) {
  Loaded loaded;
  auto entry =
      reinterpret_cast<LumiSoundEntry>(moduleEntry(path, kSoundEntryName, "sound module", loaded.why));
  if (!entry) return loaded;
  char why[256] = "";
  loaded.sound = entry(kSoundModuleVersion, why, int(sizeof why));
  if (!loaded.sound) loaded.why = *why ? why : "the sound module cannot open the sound";
  return loaded;
}

void DesktopSound::allowLoading() {
  if (loading_.valid() || sound_ || !failure_.empty()) return;
  try {
    loading_ = std::async(std::launch::async, [path = modulePath_] {
      Loaded loaded = load(path);
      SDL_TLSCleanup();  // what SDL keeps for a thread it did not make (its error text) goes with it
      return loaded;
    });
  } catch (const std::system_error&) {
    arrive(load(modulePath_));  // no thread to be had: a frame's stutter rather than no sound
  }
}

void DesktopSound::pump() {
  if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    arrive(loading_.get());
}

bool DesktopSound::start(std::string& why) {
  if (!sound_ && failure_.empty()) arrive(loading_.valid() ? loading_.get() : load(modulePath_));
  why = failure_;
  return sound_ != nullptr;
}

void DesktopSound::arrive(Loaded loaded) {
  if (!loaded.sound) {
    failure_ = loaded.why;
    std::fprintf(stderr, "luminapo: no sound: %s.\n", failure_.c_str());
    music_.forget();
    effects_.clear();
    return;
  }
  sound_.reset(loaded.sound);
  if (ambient_) sound_->setAmbientMode();
  if (volume_) sound_->setVolume(*volume_);
  music_.startOn(*sound_);
  for (const std::string& e : effects_) sound_->playEffect(e);
  effects_.clear();
}

void DesktopSound::setAmbientMode() {
  if (sound_) sound_->setAmbientMode();
  ambient_ = true;
}

void DesktopSound::playEffect(std::string_view className) {
  if (sound_) {
    sound_->playEffect(className);
    return;
  }
  if (!failure_.empty() || effects_.size() >= kEffectsKept ||
      std::find(effects_.begin(), effects_.end(), className) != effects_.end())
    return;
  effects_.emplace_back(className);
}

bool DesktopSound::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
  if (sound_) return sound_->playMusic(file, startMs, loops, std::move(onEnd));
  if (!failure_.empty()) return false;
  music_.keep(file, startMs, loops, std::move(onEnd));
  return true;  // it will play when the sound arrives
}

void DesktopSound::stopMusic() {
  music_.forget();
  if (sound_) sound_->stopMusic();
}

void DesktopSound::setVolume(double volume) {
  if (sound_) sound_->setVolume(volume);
  volume_ = volume;
}

bool DesktopSound::isMusicEnd(const SDL_Event& event) const {
  return sound_ && event.type == sound_->musicEndEventType();
}

void DesktopSound::handle(const SDL_Event& event, Stage& stage) {
  if (!sound_) return;
  if (auto fn = sound_->musicEnded(event)) stage.dispatch(fn);
}

}  // namespace lumi
