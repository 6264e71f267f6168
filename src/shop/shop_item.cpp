#include "shop/shop_item.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {
constexpr Rect kCard{-280, -54, 560, 108};
}  // namespace

ShopItemMc::ShopItemMc(int level) : Clip("s" + std::to_string(level), 2), offer_(shopLevel(level)) {
  setFrameLook(1, Look::picture("shop/item_owned", kCard));
  setFrameLook(2, Look::picture("shop/item_sale", kCard));
  setHitShape(HitShape::nothing());  // only the button takes taps

  addPiece(*this, "badge", Look::centred("shop/level_badge", 76, 76))->x = -222;
  addText(*this, "numText", std::to_string(level), {-260, -31, 76, 60}, 30, palette::white, {.bold = true});
  addText(*this, "levText", "告白レベル " + std::to_string(level), {-170, -44, 210, 46}, 30, palette::ink,
          {.align = Look::Align::Left, .bold = true});
  addText(*this, "rewardText", rewardText(level), {-170, 6, 300, 36}, 24, palette::deepRose,
          {.align = Look::Align::Left});

  // The price in hearts, the hearts' own icon before it, clear of the button.
  addPicture(*this, "priceHeart", "game/icon_heart", {50, -15, 32, 30})->showOnFrame(2);
  Clip* price = addText(*this, "priceText", std::to_string(offer_.price), {86, -22, 70, 44}, 28,
                        palette::deepRose, {.align = Look::Align::Left, .bold = true});
  price->showOnFrame(2);
  // Tilted like the stamp printed on the owned card.
  Clip* owned =
      addText(*this, "ownedText", "購入済み", {-85, -24, 170, 48}, 30, rgb(0x27735a), {.bold = true});
  owned->x = 183;
  owned->rotation = -8;
  owned->showOnFrame(1);

  buyButton_ = add<Button>("c1btn", Look::centred("shop/buy_btn", 100, 88));
  buyButton_->caption("購入", 30, palette::white);
  buyButton_->x = 222;
  buyButton_->showOnFrame(2);
  stop();
}

void ShopItemMc::onFrame(int frame) {
  stop();
  if (frame == 1) {
    buyButton_->clearTap();
    if (!keys::levelBought(offer_.level).read(stage()->record())) gotoAndStop(2);
    return;
  }
  buyButton_->onTap([this] { askToBuy(); });
}

void ShopItemMc::askToBuy() {
  // Judged by the hearts saved at this moment: earlier purchases of this visit count.
  int hearts = keys::hearts.read(stage()->record());
  // The page that holds this item holds its confirm window too.
  Clip* window = parent() ? parent()->child("h1w") : nullptr;
  if (!window) return;
  window->gotoAndStop(hearts >= offer_.price ? offer_.confirmFrame : offer_.notEnoughFrame);
}

}  // namespace lumi
