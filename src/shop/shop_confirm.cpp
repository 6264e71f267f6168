#include "shop/shop_confirm.hpp"

#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "shop/auto_close.hpp"
#include "shop/shop_levels.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/wash.hpp"

namespace lumi {

namespace {
constexpr Rect kPanel{50, 300, 540, 340};

Clip* addPart(Clip& parent, std::unique_ptr<Clip> c, int from, int to) {
  c->showOnFrames(from, to);
  return parent.addChild(std::move(c));
}
}  // namespace

ShopConfirmMc::ShopConfirmMc(std::vector<int> levels)
    : Clip("h1w", int(levels.size()) + 2), levels_(std::move(levels)) {
  int last = totalFrames();
  // The shade only dims: it takes no taps, so the other items of the page stay tappable (a tap on
  // one asks about it instead) and the row can still be paged. The panel itself takes the taps
  // that land on it.
  auto shade = std::make_unique<Clip>("shade");
  shade->setLook(wash(rgb(0x3b2a33, 110)));
  shade->setHitShape(HitShape::nothing());
  addPart(*this, std::move(shade), 2, last - 1);
  auto panel = std::make_unique<Clip>("panel");
  panel->setLook(Look::picture("shop/confirm_panel", kPanel));
  panel->setBlocksInput(true);
  addPart(*this, std::move(panel), 2, last - 1);
  auto title = std::make_unique<Clip>("title");
  title->setLook(Look::heading("確認", {kPanel.x, kPanel.y + 16, kPanel.w, 50}, 32, palette::deepRose));
  title->setHitShape(HitShape::nothing());
  addPart(*this, std::move(title), 2, last - 1);

  for (std::size_t i = 0; i < levels_.size(); ++i) {
    int n = levels_[i], f = int(i) + 2;
    const ShopLevel& row = shopLevel(n);
    auto ask = std::make_unique<Clip>("askText" + std::to_string(n));
    ask->setLook(Look::label("告白レベル " + std::to_string(n) + " を\nハート " + std::to_string(row.price) +
                                 " 個で\n解放しますか？",
                             {kPanel.x + 20, 372, kPanel.w - 40, 140}, 32, palette::ink));
    ask->setHitShape(HitShape::nothing());
    addPart(*this, std::move(ask), f, f);

    auto get = std::make_unique<Button>("get" + std::to_string(n) + "Btn", Look::picture("ui/button_rose", {-110, -48, 220, 96}));
    get->caption("はい", 36, palette::white);
    get->x = 200;
    get->y = 574;
    auto can = std::make_unique<Button>("can" + std::to_string(n) + "Btn", Look::picture("ui/button_cream", {-110, -48, 220, 96}));
    can->caption("いいえ", 36, palette::deepRose);
    can->x = 440;
    can->y = 574;
    Pair pair{static_cast<Button*>(addPart(*this, std::move(get), f, f)),
              static_cast<Button*>(addPart(*this, std::move(can), f, f))};
    buttons_[n] = pair;
  }

  autoClose = static_cast<AutoCloseMc*>(addPart(*this, std::make_unique<AutoCloseMc>(), last, last));
  autoClose->x = 320;
  autoClose->y = 460;
  stop();
}

void ShopConfirmMc::onFrame(int frame) {
  stop();
  // The notice counts its frames only while it is shown; elsewhere it would close the window.
  if (frame == notEnoughFrame()) autoClose->gotoAndPlay(1);
  else autoClose->gotoAndStop(1);

  if (frame == 1) {
    page = parent();
    return;
  }
  if (frame == notEnoughFrame()) {
    se::play(*stage(), se::buSE);
    return;
  }
  int n = levels_[std::size_t(frame - 2)];
  Pair& b = buttons_[n];
  b.get->onTap([this, n] { buy(n); });
  b.can->onTap([this, n] { cancel(n); });
}

void ShopConfirmMc::stopListening(int level) {
  Pair& b = buttons_[level];
  b.get->clearTap();
  b.can->clearTap();
}

void ShopConfirmMc::buy(int level) {
  const ShopLevel& row = shopLevel(level);
  SaveRecord& rec = stage()->record();
  stopListening(level);
  // Compare again: a purchase on the other page may have spent the hearts since this window
  // opened, and a purchase must never be paid with hearts the player does not have.
  heart = rec.getInt("heart");
  if (heart < row.price) {
    gotoAndStop(notEnoughFrame());
    return;
  }
  se::play(*stage(), se::tyaSE);
  rec.setInt("heart", heart - row.price);
  rec.setBool("chlev" + std::to_string(level), true);
  rec.flush();
  gotoAndStop(1);
  if (Clip* item = page ? page->child("s" + std::to_string(level)) : nullptr) item->gotoAndStop(1);
}

void ShopConfirmMc::cancel(int level) {
  stopListening(level);
  gotoAndStop(1);
}

}  // namespace lumi
