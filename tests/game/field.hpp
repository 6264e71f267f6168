#pragma once
// The whole game booted onto the game screen from a prepared record, for the game screen's
// tests: a returning player by default, with boyfriend 1 at stage 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_root.hpp"
#include "app/headless_game.hpp"
#include "app/save_record.hpp"
#include "game/cardboard_box.hpp"
#include "game/fruit.hpp"
#include "game/game_screen.hpp"

namespace lumi::test {

struct Field {
  HeadlessGame g;

  // Whole seconds on the wall clock now.
  int now() { return int(g.hp.clock.wallMs() / 1000); }

  // Boots onto the game screen and runs its start-up frame. By default the app was last paused
  // this very second with no fruit on the field; `edit` changes the record before the boot.
  void start(const std::function<void(SaveRecord&)>& edit = {}) {
    int t = now();
    g.preset([&](SaveRecord& r) {
      r.setBool("ft", true);
      r.setBool("nocm", true);  // no opening ad window over the field
      r.setInt("kare", 1);
      r.setInt("lev", 1);
      r.setInt("cp", 5);
      r.setInt("oldtime", t);
      r.setInt("coldt", t);
      r.setInt("challenge", 3);
      r.setReal("bsc", 0);
      if (edit) edit(r);
    });
    g.boot();
    ASSERT_EQ(g.label(), "game");
    g.frames(1);
    ASSERT_EQ(screen().currentFrame(), 2);
  }

  GameScreenMc& screen() { return *dynamic_cast<GameScreenMc*>(g.root().screen()); }
  const std::vector<FruitMc*>& fruits() { return screen().fruits(); }
  CardboardBoxMc& box() { return *screen().box; }

  // Keeps every walker on its present course for a long while, so that the next random draws
  // go only to the one a test is looking at.
  void holdCourses() {
    box().framesToDecision = 1 << 20;
    for (FruitMc* f : fruits()) f->framesToDecision = 1 << 20;
  }

  // Runs frames until the box touches the chased fruit (KyuSE); false if it never does.
  bool framesUntilHit(int limit = 300) {
    auto heard = [&] {
      for (auto& e : g.hp.audio.effects)
        if (e == "KyuSE") return true;
      return false;
    };
    for (int i = 0; i < limit && !heard(); ++i) g.frames(1);
    return heard();
  }

  // The record as it stands on the device, not as held in memory.
  SaveRecord durable() {
    SaveRecord r(*g.hp.storage);
    r.load();
    return r;
  }
};

}  // namespace lumi::test
