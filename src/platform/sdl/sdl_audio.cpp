#include "platform/sdl/sdl_audio.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/sdl/sdl_assets.hpp"

namespace lumi {

namespace {

constexpr int kChannels = 16;  // enough for the busiest moment (a combo of effects) to overlap

// Which playback the mixer's hook is reporting on: every start and stop moves it on, so the
// end of a playback that was stopped or replaced is recognised as stale and ignored.
std::atomic<int> playback{0};

void musicFinished() {  // audio thread
  SDL_Event e{};
  e.type = MixerAudio::musicEndEvent();
  e.user.code = playback.load();
  SDL_PushEvent(&e);
}

}  // namespace

Uint32 MixerAudio::musicEndEvent() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

MixerAudio::MixerAudio() {
  musicEndEvent();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "luminapo: no sound: %s\n", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "luminapo: no sound: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_HookMusicFinished(musicFinished);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HookMusicFinished(nullptr);
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [name, m] : musics_)
    if (m) Mix_FreeMusic(m);
  for (auto& [name, c] : effects_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playEffect(std::string_view className) {
  if (!open_) return;
  auto it = effects_.find(className);
  if (it == effects_.end()) {
    std::string path = assetPath("sound/");
    path.append(className);
    path += ".wav";
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) std::fprintf(stderr, "luminapo: no sound effect %s: %s\n", path.c_str(), Mix_GetError());
    it = effects_.emplace(std::string(className), c).first;
  }
  if (it->second) Mix_PlayChannel(-1, it->second, 0);  // no free channel: this one is skipped
}

Mix_Music* MixerAudio::music(const std::string& file) {
  auto it = musics_.find(file);
  if (it != musics_.end()) return it->second;
  std::string path = assetPath(file);
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) std::fprintf(stderr, "luminapo: no music %s: %s\n", path.c_str(), Mix_GetError());
  musics_.emplace(file, m);
  return m;
}

bool MixerAudio::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
  stopMusic();
  if (!open_) return false;
  Mix_Music* m = music(std::string(file));
  if (!m) return false;
  ++playback;
  // The game counts plays the way SDL_mixer does: 0 and 1 both play once.
  if (Mix_PlayMusic(m, std::max(1, loops)) != 0) {
    std::fprintf(stderr, "luminapo: cannot play %.*s: %s\n", int(file.size()), file.data(), Mix_GetError());
    return false;
  }
  if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
  onEnd_ = std::move(onEnd);
  return true;
}

void MixerAudio::stopMusic() {
  onEnd_ = nullptr;
  ++playback;
  if (open_) Mix_HaltMusic();
}

void MixerAudio::setVolume(double volume) {
  if (!open_) return;
  int v = int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  Mix_Volume(-1, v);
  Mix_VolumeMusic(v);
}

std::function<void()> MixerAudio::musicEnded(const SDL_Event& event) {
  if (event.type != musicEndEvent() || event.user.code != playback.load() || !onEnd_) return {};
  auto fn = std::move(onEnd_);
  onEnd_ = nullptr;
  return fn;
}

}  // namespace lumi
