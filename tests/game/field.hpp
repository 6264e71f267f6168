#pragma once
// The whole game booted onto the game screen from a prepared record, for the game screen's
// tests: a returning player by default, with boyfriend 1 at stage 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "game/cardboard_box.hpp"
#include "game/fruit.hpp"
#include "game/game_screen.hpp"
#include "returning_player.hpp"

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
      returningPlayer(r, {.pausedAt = t, .openingAdWindow = false});  // nothing over the field
      r.setInt("cp", 5);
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

  // The game screen; a test that has left it fails here instead of reading through null.
  GameScreenMc& screen() {
    auto* game = dynamic_cast<GameScreenMc*>(g.root().screen());
    if (!game) throw std::logic_error("the root shows \"" + g.label() + "\", not the game screen");
    return *game;
  }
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
