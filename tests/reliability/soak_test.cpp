// The monkey soak: a seeded stream of random input over every screen, with the game's
// promises checked after each frame. LUMI_SOAK_FRAMES sets the frames per run and
// LUMI_SOAK_RECORDS the number of hostile records (`make soak`).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <random>

#include "monkey.hpp"
#include "returning_player.hpp"

namespace lumi::soak {
namespace {

// atol() gives 0 for text that is no number, so an unset, zero, negative or unreadable setting
// ends in the fallback.
long framesPerRun(long fallback) {
  const char* env = std::getenv("LUMI_SOAK_FRAMES");
  return env && std::atol(env) > 0 ? std::atol(env) : fallback;
}

// A player deep into the game: every level bought, four endings seen, the bar nearly full.
void lateInTheGame(SaveRecord& r, int kare, int lev, int expp) {
  test::returningPlayer(r, {.kare = kare, .lev = lev, .pausedAt = 1'700'000'000 - 100});
  r.setInt("expp", expp);
  r.setInt("heart", 5000);
  r.setInt("challenge", 3);
  r.setInt("cp", 25);
  r.setInt("fura", 4);
  r.setInt("endcnt", 4);
  // Starts at 2, as the hostile records do: no chlev1 is written.
  for (int n = 2; n <= 10; ++n) r.setBool("chlev" + std::to_string(n), true);
  // The current kare keeps its flag unset, which leaves four set, in step with endcnt above. For
  // kare 3 these are k1c, k2c, k4c and k5c.
  for (int b = 1; b <= 5; ++b)
    if (b != kare) r.setBool("k" + std::to_string(b) + "c", true);
}

// One row of the soak: the seed for both random streams and the changes made to the game before it
// launches.
struct SoakRun {
  std::uint64_t seed;
  std::function<void(HeadlessGame&)> setUp;
};

// Plays each row in a game of its own. The check is an EXPECT, so a seed that fails prints its
// trail and the later seeds still run.
TEST(Soak, RandomPlayKeepsEveryPromiseFrameAfterFrame) {
  long frames = framesPerRun(15000);
  const SoakRun runs[] = {
      {1, [](HeadlessGame&) {}},  // from the very first launch
      {2, [](HeadlessGame& g) { g.hp.screen.width = g.hp.screen.resolutionX = 540; }},  // a tall phone
      {3, [](HeadlessGame& g) { g.hp.webViews.isSupported = false; }},
      {4, [](HeadlessGame& g) { g.preset([](SaveRecord& r) { lateInTheGame(r, 3, 4, 350); }); }},
      {5,
       [](HeadlessGame& g) {
         g.hp.screen.width = g.hp.screen.resolutionX = 600;
         g.hp.screen.height = g.hp.screen.resolutionY = 800;
         g.preset([](SaveRecord& r) { lateInTheGame(r, 5, 5, 700); });
       }},
  };
  long total = 0, inputs = 0;
  for (const SoakRun& run : runs) {
    HeadlessGame g;
    // The game's own chance is seeded apart from the monkey's: seed 2 gives 15838 here and 2
    // there. Both must stay fixed for a failing run to repeat.
    g.hp.random = ScriptedRandom(run.seed * 7919);
    // Must come before the Monkey is made, as its constructor launches the game and the screen
    // size, web support and preset record have to be in place by then.
    run.setUp(g);
    Monkey m(g, run.seed);
    EXPECT_TRUE(m.run(frames)) << "seed " << run.seed << ": " << m.failure();
    const Stats& s = m.stats();
    total += s.frames;
    inputs += s.inputs;
    std::cout << "seed " << run.seed << ": " << s.frames << " frames, " << s.inputs << " inputs, "
              << s.lotteries << " lotteries, " << s.relaunches << " relaunches, " << s.backgrounds
              << " backgrounds, " << s.clockJumps << " clock jumps, longest lock " << s.longestLock
              << " frames; screens:";
    for (auto& l : s.labels) std::cout << ' ' << l;
    std::cout << "\n";
  }
  std::cout << total << " frames soaked, " << inputs << " inputs\n";
}

// Records no version of the game writes: every key drawn from values at and beyond its range,
// wrong types and non-numbers included (these straight into memory, as no file holds them).
void hostileRecord(SaveRecord& r, std::mt19937_64& rng) {
  // The pool mixes booleans, integers and reals, so a key can receive a type it is not meant to
  // hold as easily as a number out of range.
  const double inf = std::numeric_limits<double>::infinity();
  const SaveRecord::Value pool[] = {true,
                                    false,
                                    -1,
                                    0,
                                    1,
                                    2,
                                    3,
                                    4,
                                    5,
                                    6,
                                    7,
                                    10,
                                    11,
                                    29,
                                    30,
                                    99,
                                    720,
                                    1'700'000'000,
                                    std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max() - 1,
                                    1099511627776.0,
                                    -1099511627776.0,
                                    0.5,
                                    1.5,
                                    -0.5,
                                    2.9999,
                                    1e308,
                                    -1e308,
                                    std::nan(""),
                                    inf,
                                    -inf};
  // With the numbered families added below, 67 keys in all. A key missing here is not given a
  // hostile value, so a newly stored key belongs in this list.
  std::vector<std::string> keys = {"ft",        "kare",  "lev",    "expp",   "exppp", "bsc",
                                   "heart",     "fura",  "cp",     "num",    "count", "oldtime",
                                   "challenge", "coldt", "endcnt", "soundd", "nocm",  "ct"};
  for (int n = 1; n <= 5; ++n) {
    keys.push_back("k" + std::to_string(n) + "c");
    for (int m = 1; m <= 5; ++m) keys.push_back("k" + std::to_string(n) + "l" + std::to_string(m));
  }
  for (int n = 1; n <= 10; ++n) {
    keys.push_back("clev" + std::to_string(n));
    if (n > 1) keys.push_back("chlev" + std::to_string(n));
  }
  // The pool has 32 values and the draw runs from 0 to 35, so indexes 32 to 35, one draw in nine,
  // set nothing.
  std::uniform_int_distribution<std::size_t> any(0, std::size(pool) + 3);  // a few draws leave a key unset
  for (auto& k : keys)
    if (std::size_t i = any(rng); i < std::size(pool)) r.set(k, pool[i]);
  // Comes after the loop so that it overrides whatever ft drew there; one record in four keeps its
  // drawn value or lack of one.
  if (rng() % 4 != 0) r.setBool("ft", true);  // mostly past the first launch, where more is read
}

// Gives each record a fifth of the usual frames, 3000 by default, trading length for the number of
// records tried.
TEST(Soak, HostileRecordsBootAndPlay) {
  long frames = framesPerRun(15000) / 5;
  // One stream feeds all the records, so record 7 depends on the draws for 0 to 6. To repeat it,
  // run the loop from the start rather than seeding for it alone.
  std::mt19937_64 rng(2024);
  long total = 0, inputs = 0;
  const char* env = std::getenv("LUMI_SOAK_RECORDS");
  // As with the frames, a value that is not a positive number falls back, here to 25 records.
  const int records = env && std::atoi(env) > 0 ? std::atoi(env) : 25;
  for (int run = 0; run < records; ++run) {
    HeadlessGame g;
    g.hp.random = ScriptedRandom(run + 1);
    // Launched before the record is filled, since the values go into the running game's memory.
    // The Monkey then finds the game running and does not launch it again, so play begins on these
    // values.
    g.launch();
    hostileRecord(g.record(), rng);
    Monkey m(g, 500 + run, Start::Hostile);
    // The record printed is the one at the time of failure, after the game's own writes, not the
    // one first drawn.
    EXPECT_TRUE(m.run(frames)) << "record " << run << ": " << m.failure() << "\n" << g.record().toJson();
    total += m.stats().frames;
    inputs += m.stats().inputs;
  }
  std::cout << total << " frames soaked on hostile records, " << inputs << " inputs\n";
}

}  // namespace
}  // namespace lumi::soak
