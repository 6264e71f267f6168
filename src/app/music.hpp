#pragma once
// MusicMc, the root's music clip `bgmc`. Frame 1 plays the music without end (stopped while the
// app is in the background, started over when it returns); frame 2 silences this clip for good.
#include "stage/clip.hpp"

namespace lumi {

class MusicMc : public Clip {
 public:
  static constexpr const char* kMusicFile = "bgm1.mp3";
  static constexpr int kLoops = 10;
  static constexpr double kVolume = 0.5;  // of everything with the sound on; 0 with it off

  MusicMc();
  // Applies the saved sound switch to the volume of everything.
  void applySoundSwitch();

  bool soundOff() const { return soundOff_; }  // the switch as last applied

 protected:
  void onFrame(int frame) override;
  void onDetach() override;

 private:
  void startMusic();
  void pause();   // the app went to the background
  void resume();  // and came back: the music starts over

  bool soundOff_ = false;
  bool musicPlaying_ = false;  // a playback of ours is running
  Handle onActivate_ = 0, onDeactivate_ = 0;
};

}  // namespace lumi
