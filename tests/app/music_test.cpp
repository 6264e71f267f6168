// The music clip: volume by the sound switch, endless playback, the app going to the
// background and back, the silence of frame 2, and which screens carry the music.
#include "app/music.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/headless_game.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

// The game with the music calls of the trace collected.
struct MusicGame {
  // Declared before the game because the game's trace callback appends to it: members are built in
  // this order and destroyed in reverse, so the list exists for as long as the callback can run.
  std::vector<std::string> music;
  HeadlessGame g{[this](std::string_view line) {
    if (line.starts_with("music ")) music.emplace_back(line);
  }};

  // Only presets the record. Each test boots by itself, so it can still change the audio or the
  // record beforehand.
  MusicGame() {
    g.preset([](SaveRecord& r) { test::returningPlayer(r); });
  }
  // Valid only on a screen that carries music: music() is null on scenes and confessions, and this
  // dereferences it unchecked.
  MusicMc& clip() { return *g.root().music(); }
  // The music calls since the last look.
  std::vector<std::string> since() {
    // Hands over the calls and empties the list, so each look covers only what came after the
    // previous one. A bare since() throws away the calls made by booting.
    auto out = std::move(music);
    music.clear();
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST(Music, VolumeIsHalfWithSoundOnAndZeroWithItOff) {
  enum class Stored { Unset, Off, On };
  struct Case {
    Stored soundd;
    double volume;
  };
  // The key works in reverse: soundd stored as true means the sound is off. Unset and false both
  // give 0.5; true gives 0.
  for (Case c : {Case{Stored::Unset, 0.5}, Case{Stored::Off, 0.5}, Case{Stored::On, 0}}) {
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r);
      if (c.soundd != Stored::Unset) r.setBool("soundd", c.soundd == Stored::On);
    });
    g.boot();
    EXPECT_DOUBLE_EQ(g.hp.audio.volume, c.volume);
    EXPECT_EQ(g.root().music()->soundOff(), c.soundd == Stored::On);
  }
}

TEST(Music, SwitchAppliesAtOnceToEverythingAndBack) {
  MusicGame m;
  m.g.boot();
  m.g.record().setBool("soundd", true);
  // The switch is read from the record, so the record must be written before this call.
  m.clip().applySoundSwitch();
  EXPECT_DOUBLE_EQ(m.g.hp.audio.volume, 0);
  EXPECT_TRUE(m.g.hp.audio.musicPlaying);  // silenced, not stopped
  m.g.record().setBool("soundd", false);
  m.clip().applySoundSwitch();
  EXPECT_DOUBLE_EQ(m.g.hp.audio.volume, 0.5);
}

TEST(Music, PlaysFromTheStartTenTimesAndAgainAtEachEnd) {
  MusicGame m;
  m.g.boot();
  EXPECT_EQ(m.since(), (Calls{"music play 0 10"}));
  // Three rounds, since a single one would not show that the restart is armed again after each
  // end.
  for (int i = 0; i < 3; ++i) {
    m.g.hp.audio.finishMusic();
    EXPECT_EQ(m.since(), (Calls{"music play 0 10"}));
    EXPECT_TRUE(m.g.hp.audio.musicPlaying);
  }
}

TEST(Music, BackgroundStopsItAndReturnStartsItOver) {
  MusicGame m;
  m.g.boot();
  m.since();
  m.g.background();
  EXPECT_EQ(m.since(), (Calls{"music stop"}));
  EXPECT_FALSE(m.g.hp.audio.musicPlaying);
  m.g.frames(30);
  // The list was emptied before these 30 frames, so the single play expected below also proves
  // that nothing started while the app was away.
  m.g.foreground();
  EXPECT_EQ(m.since(), (Calls{"music play 0 10"}));
  m.g.hp.audio.finishMusic();  // and it goes on repeating
  EXPECT_EQ(m.since(), (Calls{"music play 0 10"}));
}

TEST(Music, FrameTwoIsSilentForGood) {
  MusicGame m;
  m.g.boot();
  m.since();
  m.clip().gotoAndStop(2);
  EXPECT_EQ(m.since(), (Calls{"music stop"}));
  // Each of these steps would start the music again from frame 1. Here the list must stay empty,
  // which rules out even a second stop when going to the background.
  m.g.hp.audio.finishMusic();
  m.g.background();
  m.g.foreground();
  m.g.frames(60);
  EXPECT_TRUE(m.since().empty());
  EXPECT_FALSE(m.g.hp.audio.musicPlaying);
  EXPECT_EQ(m.clip().currentFrame(), 2);
}

TEST(Music, KeepsPlayingAcrossTheSideScreensAndStartsAfreshAfterAScene) {
  MusicGame m;
  m.g.boot();
  m.since();
  for (const char* label : {"shop", "game", "album", "game", "setup", "game"}) {
    m.g.root().gotoLabel(label);
    m.g.frames(2);
  }
  EXPECT_TRUE(m.since().empty());  // never restarted
  EXPECT_TRUE(m.g.hp.audio.musicPlaying);

  m.clip().gotoAndStop(2);  // as the stage-up does before its scene
  m.g.root().gotoLabel("k1");
  m.g.frames(2);
  // The one stop comes from frame 2; entering the scene adds no other.
  EXPECT_EQ(m.since(), (Calls{"music stop"}));
  m.g.root().gotoLabel("album");
  EXPECT_EQ(m.since(), (Calls{"music play 0 10"}));
  // The earlier jump to frame 2 does not carry over: after the scene the clip is back on its
  // playing frame.
  EXPECT_EQ(m.clip().currentFrame(), 1);
}

TEST(Music, ScenesAndConfessionsAreSilentHoweverTheyAreEntered) {
  for (const char* label : {"k5", "cha1", "cha10"}) {
    MusicGame m;
    m.g.boot();
    // Entered straight from the game, without sending the clip to frame 2 first: changing the
    // screen must silence the music by itself.
    m.g.root().gotoLabel(label);
    EXPECT_FALSE(m.g.hp.audio.musicPlaying) << label;
    EXPECT_EQ(m.g.root().music(), nullptr) << label;
    m.g.background();
    m.g.foreground();
    EXPECT_FALSE(m.g.hp.audio.musicPlaying) << label;
  }
}

TEST(Music, AMissingMusicFileLeavesTheGameSilentAndWorking) {
  MusicGame m;
  // Set before boot(), where the music is first asked to play.
  m.g.hp.audio.musicAvailable = false;
  m.g.boot();
  EXPECT_EQ(m.g.label(), "game");
  EXPECT_FALSE(m.g.hp.audio.musicPlaying);
  EXPECT_DOUBLE_EQ(m.g.hp.audio.volume, 0.5);
  m.g.background();
  m.g.foreground();
  m.g.root().gotoLabel("shop");
  m.g.frames(5);
  // Stopping must also work when no music ever started.
  m.clip().gotoAndStop(2);
  m.g.root().gotoLabel("k2");
  m.g.frames(5);
  EXPECT_EQ(m.g.label(), "k2");
  EXPECT_FALSE(m.g.hp.audio.musicPlaying);
}

}  // namespace
}  // namespace lumi
