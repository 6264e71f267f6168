#pragma once
// BgmMc, the root's music clip `bgmc`. Frame 1 plays the music without end (stopped while the
// app is in the background, started over when it returns); frame 2 silences this clip for good.
#include "stage/clip.hpp"

namespace lumi {

class BgmMc : public Clip {
 public:
  static constexpr const char* kMusicFile = "bgm1.mp3";
  static constexpr int kLoops = 10;

  BgmMc();
  // Applies the saved sound switch `soundd` to the volume of everything.
  void SoundSwich();
  void Pause();
  void unPause();

  bool sound = false;  // `soundd` as last read: true = sound off

 protected:
  void onFrame(int frame) override;
  void onDetach() override;

 private:
  void playBgm();
  void rePlayBGM() { playBgm(); }

  bool playing_ = false;  // a playback of ours is running
  Handle onActivate_ = 0, onDeactivate_ = 0;
};

}  // namespace lumi
