// Time: stamps are 32-bit seconds and wrap in January 2038; every span is taken on 32 bits with
// wrap-around, so the game plays the same across the wrap and after it. Clocks set back and
// forward between launches and while in the background never stop it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_root.hpp"
#include "driver/script_driver.hpp"
#include "game/game_screen.hpp"
#include "monkey.hpp"
#include "returning_player.hpp"

namespace lumi::soak {
namespace {

constexpr std::int64_t k2024 = 1'700'000'000;          // seconds
constexpr std::int64_t kWrap = std::int64_t(1) << 31;  // 2038-01-19 03:14:08
constexpr std::int64_t k2039 = 2'195'000'000;

GameScreenMc* gameScreen(HeadlessGame& g) { return dynamic_cast<GameScreenMc*>(g.root().screen()); }

// A returning player, the clock at `now`: paused `away` s ago with 3 fruits, one unit of
// stamina whose minute began 70 s ago.
struct Return {
  int fruits;
  int challenge;
  std::string countdown;
  int challengeLater;  // 50 s on
};

Return comeBack(std::int64_t now, std::int64_t away) {
  HeadlessGame g;
  g.hp.clock.setWallMs(now * 1000);
  g.preset([&](SaveRecord& r) {
    test::returningPlayer(r, {.kare = 2, .pausedAt = stampOf((now - away) * 1000), .openingAdWindow = false});
    r.setInt("cp", 5);
    r.setInt("num", 3);
    r.setInt("challenge", 1);
    r.setInt("coldt", stampOf((now - 70) * 1000));
  });
  g.boot();
  g.frames(1);
  GameScreenMc* s = gameScreen(g);
  if (!s) return {};
  Return r{int(s->fruits().size()), s->stamina(), s->staminaCountdown(), 0};
  g.frames(30 * 50);
  r.challengeLater = s->stamina();
  return r;
}

TEST(Clock, AReturnAcrossJanuary2038AndAfterPlaysAsToday) {
  struct Era {
    const char* what;
    std::int64_t now;
  };
  const Era eras[] = {{"today", k2024},
                      {"just across the wrap", kWrap + 20},
                      {"paused before the wrap, back after it", kWrap + 30},
                      {"2039", k2039}};
  for (std::int64_t away : {35, 95, -30}) {
    Return today = comeBack(k2024, away);
    EXPECT_EQ(today.fruits, away == 35   ? 6
                            : away == 95 ? 10
                                         : 0)
        << "the rules as they stand, " << away << " s";
    EXPECT_EQ(today.challenge, 2);
    EXPECT_EQ(today.countdown, " 00:50 ");
    EXPECT_EQ(today.challengeLater, 3);
    for (const Era& e : eras) {
      SCOPED_TRACE(std::string(e.what) + ", away " + std::to_string(away) + " s");
      Return then = comeBack(e.now, away);
      EXPECT_EQ(then.fruits, today.fruits);
      EXPECT_EQ(then.challenge, today.challenge);
      EXPECT_EQ(then.countdown, today.countdown);
      EXPECT_EQ(then.challengeLater, today.challengeLater);
    }
  }
}

// A record begun in 2039 has stamps from the epoch (an unset minute, and the minutes the first
// visit counts on from it): they are long ago, not 68 years ahead.
TEST(Clock, ARecordBegunIn2039GetsItsStamina) {
  HeadlessGame g;
  g.hp.clock.setWallMs(k2039 * 1000);
  g.boot();
  ASSERT_EQ(g.label(), "opening");
  for (int i = 0; i < 200 && g.label() != "game"; ++i) {
    g.tap({320, 480});
    g.frames(3);
  }
  ASSERT_EQ(g.label(), "game");
  g.frames(30 * 200);  // the first visit counts a unit at each whole minute of the clock
  EXPECT_EQ(g.record().getInt("challenge"), 3);
  g.background();
  g.launch();
  g.frames(20);
  ASSERT_TRUE(gameScreen(g));
  EXPECT_EQ(gameScreen(g)->stamina(), 3);
  EXPECT_EQ(gameScreen(g)->staminaCountdown(), "00:00");
}

// Between launches and in the background: seconds to years either way, before the epoch, past
// the wrap. The field never holds more than ten, and play goes on from there.
TEST(Clock, JumpsBetweenLaunchesAndInTheBackgroundNeverStopThePlay) {
  const std::int64_t day = 86'400, year = 365 * day;
  struct Jump {
    const char* what;
    std::int64_t seconds;
    int fruitsAfter;  // from 4 on the field
  };
  const Jump jumps[] = {
      {"a minute on", 60, 10},
      {"three days on", 3 * day, 10},
      {"ten years on", 10 * year, 10},
      {"an hour back", -3600, 4},
      {"a year back", -year, 4},
      {"back before the epoch", -55 * year, 4},
      {"on across the wrap", 15 * year, 10},
  };
  for (const Jump& j : jumps) {
    for (bool relaunch : {false, true}) {
      SCOPED_TRACE(std::string(j.what) + (relaunch ? ", between launches" : ", in the background"));
      HeadlessGame g;
      g.preset([&](SaveRecord& r) {
        test::returningPlayer(
            r, {.kare = 4, .lev = 2, .pausedAt = stampOf(g.hp.clock.wallMs()), .openingAdWindow = false});
        r.setInt("cp", 5);
        r.setInt("num", 4);
        r.setInt("challenge", 3);
      });
      g.boot();
      g.frames(1);
      ASSERT_EQ(gameScreen(g)->fruits().size(), 4u);
      g.background();
      g.hp.clock.shiftWall(double(j.seconds) * 1000);
      if (relaunch) {
        g.launch();
        g.frames(15);
      } else {
        g.foreground();
        g.frames(1);
      }
      GameScreenMc* s = gameScreen(g);
      ASSERT_TRUE(s);
      // A clock set back places what the time away gives: the four saved, less the span.
      if (relaunch && j.seconds < 0)
        EXPECT_EQ(s->fruits().size(), 0u);
      else
        EXPECT_EQ(int(s->fruits().size()), j.fruitsAfter);
      Monkey m(g, 77);
      EXPECT_TRUE(m.run(3000)) << m.failure();
    }
  }
}

// The same through the headless driver, as a player's phone would run it: a damaged save in
// the last minute before the wrap, the next launch after it.
TEST(Clock, TheDriverPlaysOnADamagedSaveAcrossTheWrap) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("lumi-driver-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = std::string(LUMI_APP_ID) + ".json";
  { std::ofstream(dir / file) << R"({"ft":true,"kare":)"; }
  DriverOptions o;
  o.saveDir = dir.string();
  o.clockSeconds = kWrap - 60;
  std::istringstream before(
      "set ft true\nset nocm true\nset kare 2\nset lev 1\nset cp 5\nset num 3\n"
      "set oldtime " +
      std::to_string(kWrap - 100) +
      "\n"
      "frames 20\nexpect-label game\ntap-fruit 6\nframes 30\nbackground\n");
  std::ostringstream out, err;
  ASSERT_EQ(runScript(before, o, {}, out, err), 0) << err.str();
  o.clockSeconds = kWrap + 40;  // 100 s after that pause, 40 s after the wrap
  std::istringstream after("frames 20\nexpect-label game\ntap-fruit 9\n");
  EXPECT_EQ(runScript(after, o, {}, out, err), 0) << "ten fruits for the time away: " << err.str();
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    kept += e.path().filename().string().starts_with(file + ".damaged-");
  EXPECT_EQ(kept, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumi::soak
