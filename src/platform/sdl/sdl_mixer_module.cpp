// The sound module's one entry (see sdl_sound_module.hpp): SDL_mixer's sound, opened on the
// thread that loads the module.
#include <cstdio>

#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_sound_module.hpp"

extern "C" __attribute__((visibility("default"))) lumi::ModuleSound* lumi_sound_open(int version, char* why,
                                                                                     int whySize) {
  if (version != lumi::kSoundModuleVersion) {
    std::snprintf(why, std::size_t(whySize), "the sound module belongs to another build of the game");
    return nullptr;
  }
  return new lumi::MixerAudio();
}
