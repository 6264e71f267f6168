#include "shop/shop_confirm.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "shop/auto_close.hpp"
#include "shop/shop_rules.hpp"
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
    const ShopLevel& offer = shopLevel(n);
    auto ask = std::make_unique<Clip>("askText" + std::to_string(n));
    ask->setLook(Look::label("告白レベル " + std::to_string(n) + " を\nハート " +
                                 std::to_string(offer.price) + " 個で\n解放しますか？",
                             {kPanel.x + 20, 372, kPanel.w - 40, 140}, 32, palette::ink));
    ask->setHitShape(HitShape::nothing());
    addPart(*this, std::move(ask), f, f);

    auto buy = std::make_unique<Button>("get" + std::to_string(n) + "Btn",
                                        Look::picture("ui/button_rose", {-110, -48, 220, 96}));
    buy->caption("はい", 36, palette::white);
    buy->x = 200;
    buy->y = 574;
    auto cancel = std::make_unique<Button>("can" + std::to_string(n) + "Btn",
                                           Look::picture("ui/button_cream", {-110, -48, 220, 96}));
    cancel->caption("いいえ", 36, palette::deepRose);
    cancel->x = 440;
    cancel->y = 574;
    choices_[n] = {static_cast<Button*>(addPart(*this, std::move(buy), f, f)),
                   static_cast<Button*>(addPart(*this, std::move(cancel), f, f))};
  }

  notice_ = static_cast<AutoCloseMc*>(addPart(*this, std::make_unique<AutoCloseMc>(), last, last));
  notice_->x = 320;
  notice_->y = 460;
  stop();
}

void ShopConfirmMc::onFrame(int frame) {
  stop();
  // The notice counts its frames only while it is shown; elsewhere it would close the window.
  if (frame == notEnoughFrame())
    notice_->gotoAndPlay(1);
  else
    notice_->gotoAndStop(1);

  if (frame == 1) return;
  if (frame == notEnoughFrame()) {
    sfx::play(*stage(), sfx::refusal);
    return;
  }
  int n = levels_[std::size_t(frame - 2)];
  Choice& choice = choices_[n];
  choice.buy->onTap([this, n] { buy(n); });
  choice.cancel->onTap([this, n] { cancel(n); });
}

void ShopConfirmMc::stopListening(int level) {
  Choice& choice = choices_[level];
  choice.buy->clearTap();
  choice.cancel->clearTap();
}

void ShopConfirmMc::buy(int level) {
  const ShopLevel& offer = shopLevel(level);
  SaveRecord& rec = stage()->record();
  stopListening(level);
  // Compare again: a purchase on the other page may have spent the hearts since this window
  // opened, and a purchase must never be paid with hearts the player does not have.
  int hearts = keys::hearts.read(rec);
  if (hearts < offer.price) {
    gotoAndStop(notEnoughFrame());
    return;
  }
  sfx::play(*stage(), sfx::purchase);
  keys::hearts.write(rec, hearts - offer.price);
  keys::levelBought(level).write(rec, true);
  rec.flush();
  gotoAndStop(1);
  // The page that holds this window holds the item too.
  if (Clip* item = parent() ? parent()->child("s" + std::to_string(level)) : nullptr) item->gotoAndStop(1);
}

void ShopConfirmMc::cancel(int level) {
  stopListening(level);
  gotoAndStop(1);
}

}  // namespace lumi
