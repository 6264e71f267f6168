#pragma once
// The whole game booted on a saved record and sent to the shop.
#include <functional>
#include <string>

#include "app/app_root.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "shop/shop_confirm.hpp"
#include "shop/shop_item.hpp"
#include "shop/shop_screen.hpp"
#include "stage/button.hpp"

namespace lumi::test {

struct ShopVisit {
  HeadlessGame g;

  explicit ShopVisit(int hearts, const std::function<void(SaveRecord&)>& more = {}, double w = 640,
                     double h = 960) {
    g.hp.screen.width = g.hp.screen.resolutionX = w;
    g.hp.screen.height = g.hp.screen.resolutionY = h;
    g.preset([&](SaveRecord& r) {
      returningPlayer(r);
      r.setInt("heart", hearts);
      if (more) more(r);
    });
    g.boot();
    enter();
  }
  void enter() { g.root().gotoLabel("shop"); }

  ShopScreenMc& shop() { return *dynamic_cast<ShopScreenMc*>(g.root().screen()); }
  ShopItemMc& item(int n) { return *dynamic_cast<ShopItemMc*>(g.find(path(n))); }
  ShopConfirmMc& window(int page) {
    return *dynamic_cast<ShopConfirmMc*>(g.find("screen/level" + std::to_string(page) + "/h1w"));
  }

  // Taps as the player would: at the centre of what is drawn.
  bool tapItem(int n) { return g.tapChild(path(n) + "/c1btn"); }
  bool tapBuy(int n) { return g.tapChild(windowPath(n) + "/get" + std::to_string(n) + "Btn"); }
  bool tapCancel(int n) { return g.tapChild(windowPath(n) + "/can" + std::to_string(n) + "Btn"); }
  // A quick horizontal drag across the middle of the screen; -1 leftward.
  void swipe(int dir) {
    Stage& s = g.stage();
    s.pointerDown({320, 480});
    g.hp.clock.advance(100);
    s.pointerMove({320 + dir * 100.0, 480});
    s.pointerUp({320 + dir * 200.0, 480});
  }
  int heart() { return g.record().getInt("heart"); }
  int saveWrites() { return g.hp.memory()->writes; }
  const std::vector<std::string>& effects() { return g.hp.audio.effects; }

  // Page 1 sells levels 2 to 5, page 2 levels 6 to 10.
  static std::string pagePath(int n) { return n <= 5 ? "screen/level1" : "screen/level2"; }
  static std::string path(int n) { return pagePath(n) + "/s" + std::to_string(n); }
  static std::string windowPath(int n) { return pagePath(n) + "/h1w"; }
};

}  // namespace lumi::test
