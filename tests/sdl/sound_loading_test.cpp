// The sound as the desktop loads it: nothing of the module before the first frame allows it,
// what the game asked meanwhile done once it arrives, and a module that cannot be loaded taken
// as a silent game, said once with the reason.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/sdl/sdl_sound.hpp"
#include "stage_fixture.hpp"

namespace lumi::test {
namespace {

// What the recording module has been told so far (it stays loaded once it is).
std::string recorded() {
  // RTLD_NOLOAD hands back a handle only if the module is already in the process, so asking for
  // the record can never be what loads it. Until then the record reads as empty.
  void* module = dlopen(LUMI_RECORDING_SOUND_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return "";
  auto said = reinterpret_cast<const char* (*)()>(dlsym(module, "lumi_recorded_sound"));
  std::string text = said ? said() : "";
  // Gives back the reference dlopen took. The text was copied first, as the pointer from said()
  // belongs to the module.
  dlclose(module);
  return text;
}

// Pumps as a frame loop would until the module is ready, the game is silent or 20 seconds pass.
// False covers both silence and a timeout, so a test expecting silence must check silent() as
// well.
bool arrives(DesktopSound& sound) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!sound.ready() && !sound.silent() && std::chrono::steady_clock::now() < until) {
    sound.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return sound.ready();
}

TEST(SoundLoading, WhatTheGameAskedBeforeTheModuleArrivedIsDoneWhenItDoes) {
  // The record keeps growing for the whole process, across tests, so only what follows this length
  // is compared.
  std::size_t before = recorded().size();
  DesktopSound sound(LUMI_RECORDING_SOUND_MODULE);
  sound.setAmbientMode();
  // Of the volumes asked for while waiting only the last is passed on: 0.5, never 0.2.
  sound.setVolume(0.2);
  sound.setVolume(0.5);
  bool ended = false;
  EXPECT_TRUE(sound.playMusic("bgm1.mp3", 1500, 3, [&] { ended = true; })) << "the music is going to play";
  // The second ClickSE is dropped, as an effect already waiting is not queued again.
  for (const char* effect : {"ClickSE", "KyuSE", "ClickSE"}) sound.playEffect(effect);
  for (int i = 0; i < 5; ++i) sound.pump();
  EXPECT_EQ(recorded().substr(before), "") << "the module was opened before the first frame allowed it";
  EXPECT_FALSE(sound.ready());

  sound.allowLoading();
  ASSERT_TRUE(arrives(sound));
  EXPECT_EQ(recorded().substr(before),
            "opened;ambient;volume 0.5;music bgm1.mp3 1500 3;effect ClickSE;effect KyuSE;");
  std::size_t arrived = recorded().size();
  sound.playEffect("jinSE");
  sound.setVolume(0);
  EXPECT_EQ(recorded().substr(arrived), "effect jinSE;volume 0;") << "once there, calls go straight on";

  // The end of the music the game asked for early reaches its handler; a stale one does not.
  StageFixture f;
  // The two music events differ only in their code, so the code alone decides whether handle()
  // runs the callback.
  SDL_Event stale{};
  stale.type = SDL_USEREVENT + 40;
  stale.user.code = 6;
  SDL_Event end = stale;
  end.user.code = 7;
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_TRUE(sound.isMusicEnd(end));
  EXPECT_FALSE(sound.isMusicEnd(other));
  sound.handle(stale, f.stage);
  EXPECT_FALSE(ended);
  sound.handle(end, f.stage);
  EXPECT_TRUE(ended);
}

TEST(SoundLoading, TheLastMusicAskedForBeforeTheModuleArrivedIsTheOneThatPlays) {
  // Each ask runs before loading is allowed, so its calls can only be queued.
  struct Case {
    const char* name;
    std::function<void(DesktopSound&)> ask;
    std::string done;  // what the module hears after it opened
  };
  const Case cases[] = {
      {"stopped before it came",
       [](DesktopSound& s) {
         // The stop takes the waiting music back, and the module hears neither call.
         s.playMusic("bgm1.mp3", 0, 10, {});
         s.stopMusic();
       },
       ""},
      {"asked again from elsewhere",
       [](DesktopSound& s) {
         s.playMusic("bgm1.mp3", 0, 10, {});
         s.stopMusic();
         s.playMusic("bgm1.mp3", 2500, 2, {});
       },
       "music bgm1.mp3 2500 2;"},
      {"a burst of taps: each effect once, the first eight",
       [](DesktopSound& s) {
         // Thirty requests for ten names: rounds two and three only repeat, and SEI and SEJ come
         // after the eighth place is taken.
         for (int round = 0; round < 3; ++round)
           for (char c = 'A'; c <= 'J'; ++c) s.playEffect(std::string("SE") + c);
       },
       "effect SEA;effect SEB;effect SEC;effect SED;effect SEE;effect SEF;effect SEG;effect SEH;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t before = recorded().size();
    // A new object for each case starts with an empty queue and records its own "opened;", even
    // though the library stays loaded.
    DesktopSound sound(LUMI_RECORDING_SOUND_MODULE);
    c.ask(sound);
    sound.allowLoading();
    ASSERT_TRUE(arrives(sound));
    EXPECT_EQ(recorded().substr(before), "opened;" + c.done);
  }
}

TEST(SoundLoading, AModuleThatCannotBeLoadedMeansASilentGameSaidOnceWithWhy) {
  // Two ways to fail: a path that does not exist, and a file that does but is no shared library.
  // The temporary stream closes at the end of its statement, so the text is on disk before
  // loading.
  const std::string notAModule = testing::TempDir() + "not-a-module.so";
  std::ofstream(notAModule) << "these are not the sounds you are looking for\n";
  for (const std::string& path : {std::string("/nonexistent/luminapo-sound.so"), notAModule}) {
    SCOPED_TRACE(path);
    DesktopSound sound(path);
    // True here because the failure is not known yet; the same call returns false once the sound
    // is silent.
    EXPECT_TRUE(sound.playMusic("bgm1.mp3", 0, 10, {}));
    sound.playEffect("ClickSE");
    // Capturing starts before loading is allowed and lasts through the second attempt, so a
    // repeated message would be caught too.
    testing::internal::CaptureStderr();
    sound.allowLoading();
    EXPECT_FALSE(arrives(sound));
    for (int i = 0; i < 3; ++i) sound.pump();
    sound.allowLoading();  // a later frame: no second try
    sound.pump();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sound.silent());
    EXPECT_EQ(said.find("luminapo: no sound: the sound module cannot be loaded ("), 0u) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    // The first newline being the last character means exactly one line was printed.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    EXPECT_FALSE(sound.playMusic("bgm1.mp3", 0, 10, {})) << "the game must know there is no music";
    sound.playEffect("ClickSE");
    sound.setVolume(1);
    // A later start() fails again with the same reason, the one the printed line wraps.
    std::string why;
    EXPECT_FALSE(sound.start(why));
    EXPECT_EQ("luminapo: no sound: " + why + ".\n", said);
  }
}

TEST(SoundLoading, TheGamesOwnModuleOpensTheSoundAndPlaysItsMusic) {
  // SDL reads this when audio is opened, so it must be set before start(); the dummy driver needs
  // no sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  DesktopSound sound(LUMI_SOUND_MODULE);
  std::string why;
  // start() needs no allowLoading() or pump() before it: the sound is usable when it returns true.
  ASSERT_TRUE(sound.start(why)) << why;
  EXPECT_TRUE(sound.playMusic("bgm1.mp3", 0, 10, {}));
  sound.playEffect("ClickSE");
  sound.stopMusic();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sound.playMusic("no-such-music.mp3", 0, 1, {}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no music"), std::string::npos);
}

}  // namespace
}  // namespace lumi::test
