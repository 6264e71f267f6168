#pragma once
// The boundary between the game and its sound module, luminapo-sound.so beside the binary. The
// module carries SDL_mixer and the codecs Debian builds it with (module music, a MIDI
// synthesiser with JACK and readline behind it, Ogg, Opus ...), some fifteen libraries beside
// SDL's own: bound at start they took a fifth of the time to the first frame, one of them
// computing its tables as it loads. One C function opens the sound and hands it over as the
// interface below; the object crosses as it is (one build makes both sides).
#include <SDL.h>

#include <functional>

#include "platform/platform.hpp"

namespace lumi {

// The game's sound with what the desktop loop needs of it beside: the end of a playback comes
// as an SDL event (posted from the audio thread), and the loop hands it back here.
class ModuleSound : public Audio {
 public:
  virtual Uint32 musicEndEventType() const = 0;
  // What to run on the UI thread for this event: empty when it is stale or not a music end.
  virtual std::function<void()> musicEnded(const SDL_Event& event) = 0;
};

}  // namespace lumi

extern "C" {

// The sound on the system's audio device (silent, said on standard error, where there is none),
// or null with the reason in why (cut to whySize) when the module belongs to another build.
typedef lumi::ModuleSound* (*LumiSoundEntry)(int version, char* why, int whySize);

}  // extern "C"

namespace lumi {

inline constexpr int kSoundModuleVersion = 1;
inline constexpr const char* kSoundEntryName = "lumi_sound_open";
inline constexpr const char* kSoundModuleFile = "luminapo-sound.so";

}  // namespace lumi
