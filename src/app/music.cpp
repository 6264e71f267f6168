#include "app/music.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

BgmMc::BgmMc() : Clip("bgmc", 2) {}

void BgmMc::onFrame(int frame) {
  Stage& s = *stage();
  if (frame == 1) {
    if (!onDeactivate_) onDeactivate_ = s.addDeactivateListener(this, [this] { Pause(); });
    if (!onActivate_) onActivate_ = s.addActivateListener(this, [this] { unPause(); });
    stop();
    SoundSwich();
    playBgm();
    return;
  }
  stop();
  s.removeListener(onDeactivate_);
  s.removeListener(onActivate_);
  if (playing_) s.audio().stopMusic();
  playing_ = false;
}

void BgmMc::SoundSwich() {
  sound = keys::soundOff.read(stage()->record());
  stage()->audio().setVolume(sound ? 0.0 : 0.5);
}

void BgmMc::playBgm() {
  auto self = weak();
  // The end of the playback arrives between frames; replay only while this clip still plays.
  playing_ = stage()->audio().playMusic(kMusicFile, 0, kLoops, [self] {
    if (BgmMc* m = alive<BgmMc>(self); m && m->playing_ && m->currentFrame() == 1) m->rePlayBGM();
  });
}

void BgmMc::Pause() {
  if (playing_) stage()->audio().stopMusic();
  playing_ = false;
}

void BgmMc::unPause() { playBgm(); }

void BgmMc::onDetach() {
  // A music clip leaving its screens takes its music with it.
  if (playing_) stage()->audio().stopMusic();
  playing_ = false;
}

}  // namespace lumi
