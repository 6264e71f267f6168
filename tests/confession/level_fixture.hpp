#pragma once
// A game whose confession labels hold the real levels and every other label a plain stand-in,
// so the levels are tried on their own: their exits only have to name the right label.
#include <memory>
#include <string>
#include <string_view>

#include "app/app_root.hpp"
#include "app/game.hpp"
#include "app/music.hpp"
#include "app/screen_factories.hpp"
#include "confession/confession_mc.hpp"
#include "platform/headless/headless.hpp"

namespace lumi::test {

struct LevelFixture {
  HeadlessPlatform hp;
  std::unique_ptr<Game> game;

  LevelFixture() {
    ScreenTable t;
    t.screen = [](const std::string& label) -> std::unique_ptr<Clip> {
      if (label.starts_with("cha")) return makeConfessionScreen(std::stoi(label.substr(3)));
      return std::make_unique<Clip>(label);
    };
    t.music = [] { return std::make_unique<MusicMc>(); };
    game = std::make_unique<Game>(hp.platform, std::move(t));
  }

  Stage& stage() { return game->stage(); }
  SaveRecord& record() { return game->record(); }
  AppRootMc& root() { return game->root(); }
  std::string label() { return root().label(); }

  ConfessionMc* enter(int level) {
    root().gotoLabel("cha" + std::to_string(level));
    return dynamic_cast<ConfessionMc*>(root().screen());
  }
  ConfessionMc* level() { return dynamic_cast<ConfessionMc*>(root().screen()); }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      hp.clock.advance(kFrameMs);
      stage().tick();
    }
  }
  // Moves the clock and fires the timers that fell due, without a display frame.
  void waitMs(double ms) {
    hp.clock.advance(ms);
    stage().runTimers();
  }

  // A real tap at the centre of the named child of the level: it lands on whatever takes input
  // there, so a hidden or unsubscribed button does nothing.
  void tap(std::string_view child) {
    Clip* c = level() ? level()->find(child) : nullptr;
    if (!c) return;
    Rect b = c->stageBounds();
    Point p{b.x + b.w / 2, b.y + b.h / 2};
    stage().pointerDown(p);
    stage().pointerUp(p);
  }
  std::string text(std::string_view child) {
    Clip* c = level() ? level()->find(child) : nullptr;
    return c ? c->text() : "<none>";
  }

  // Confess with the given draw and let the outcome animation run out.
  void confess(double r) {
    hp.random.script({r});
    tap("end_btn1");
    frames(45);
  }
  // From frame 1 to the dumped result (frame 6).
  void dumpToResult() {
    confess(0.999);
    tap("toji2Btn");
  }
};

}  // namespace lumi::test
