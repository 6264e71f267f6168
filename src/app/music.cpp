#include "app/music.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

MusicMc::MusicMc() : Clip("bgmc", 2) {}

void MusicMc::onFrame(int frame) {
  Stage& s = *stage();
  if (frame == 1) {
    if (!onDeactivate_) onDeactivate_ = s.addDeactivateListener(this, [this] { pause(); });
    if (!onActivate_) onActivate_ = s.addActivateListener(this, [this] { resume(); });
    stop();
    applySoundSwitch();
    startMusic();
    return;
  }
  stop();
  s.removeListener(onDeactivate_);
  s.removeListener(onActivate_);
  if (musicPlaying_) s.audio().stopMusic();
  musicPlaying_ = false;
}

void MusicMc::applySoundSwitch() {
  soundOff_ = keys::soundOff.read(stage()->record());
  stage()->audio().setVolume(soundOff_ ? 0.0 : kVolume);
}

void MusicMc::startMusic() {
  auto self = weak();
  // The end of the playback arrives between frames; replay only while this clip still plays.
  musicPlaying_ = stage()->audio().playMusic(kMusicFile, 0, kLoops, [self] {
    if (MusicMc* m = alive<MusicMc>(self); m && m->musicPlaying_ && m->currentFrame() == 1) m->startMusic();
  });
}

void MusicMc::pause() {
  if (musicPlaying_) stage()->audio().stopMusic();
  musicPlaying_ = false;
}

void MusicMc::resume() { startMusic(); }

void MusicMc::onDetach() {
  // A music clip leaving its screens takes its music with it.
  if (musicPlaying_) stage()->audio().stopMusic();
  musicPlaying_ = false;
}

}  // namespace lumi
