#include "confession/confession_mc.hpp"

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/confession_tables.hpp"
#include "confession/his_answer.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "ui/pieces.hpp"
#include "ui/wash.hpp"
#include "web/news_card.hpp"

namespace lumi {

namespace {

// Titles and the large figures (44 units and up) take the bold weight; the one huge figure, the
// chance, reads better in the regular one (thickened, its digits run together).
Clip* addConfessionText(Clip& parent, const char* name, std::string text, Rect box, double size,
                        Color color) {
  return addText(parent, name, std::move(text), box, size, color,
                 {.bold = size >= 44 && size < 80, .hit = kHitByLook});
}

Button* addButton(Clip& parent, const char* name, const char* caption, double x, double y, bool main) {
  auto* b = static_cast<Button*>(parent.addChild(std::make_unique<Button>(
      name,
      Look::picture(main ? "ui/button_rose" : "ui/button_cream", {-170, -55, 340, 110}))));
  b->caption(caption, 40, main ? palette::white : palette::deepRose);
  b->x = x;
  b->y = y;
  return b;
}

}  // namespace

ConfessionMc::ConfessionMc(int level) : Clip("cha" + std::to_string(level), kFrames), level_(level) {
  setLabel(2, "atari");
  setLabel(4, "hazure");
  buildArt();
}

void ConfessionMc::buildArt() {
  // A plain wash far past the stage on every side, and the picture over it: no empty bands on
  // any screen shape.
  setLook(wash(palette::blush));
  addPicture(*this, "bg", "confession/bg", {-80, -270, 800, 1500}, kHitByLook);

  // Frame 1: the letter, the odds and the confess button.
  Clip* title = addConfessionText(*this, "title", "告白チャレンジ", {0, 40, 640, 80}, 52, palette::deepRose);
  title->showOnFrame(1);
  addPicture(*this, "levelBadge", "confession/badge", {220, 130, 200, 64}, kHitByLook)->showOnFrame(1);
  addConfessionText(*this, "levelText", "レベル " + std::to_string(level_), {220, 130, 200, 64}, 34,
                    palette::white)
      ->showOnFrame(1);
  // Him, and the letter she hands him.
  auto ring = std::make_unique<Clip>("faceRing");
  ring->setLook(Look::oval({176, 226, 288, 288}, palette::white));
  ring->showOnFrame(1);
  addChild(std::move(ring));
  face_ = addPicture(*this, "face", "cast/kare1_portrait", {184, 234, 272, 272}, kHitByLook);
  face_->showOnFrame(1);
  addPicture(*this, "letter", "confession/letter", {330, 390, 200, 176}, kHitByLook)->showOnFrame(1);
  addConfessionText(*this, "paLabel", "フラれる確率", {0, 585, 640, 50}, 34, palette::ink)->showOnFrame(1);
  paText = addConfessionText(*this, "paText", "", {0, 635, 640, 120}, 100, palette::deepRose);
  paText->showOnFrame(1);
  end_btn1 = addButton(*this, "end_btn1", "告白する！", 320, 850, true);
  end_btn1->showOnFrame(1);

  // Frames 3 and 6: the result card.
  addPicture(*this, "card", "confession/card", {50, 150, 540, 590}, kHitByLook)->showOnFrame(3);
  addPicture(*this, "card6", "confession/card", {50, 150, 540, 590}, kHitByLook)->showOnFrame(6);
  addConfessionText(*this, "winTitle", "告白成功！", {50, 180, 540, 80}, 56, palette::deepRose)
      ->showOnFrame(3);
  addPicture(*this, "haRow3", "confession/row", {90, 370, 460, 96}, kHitByLook)->showOnFrame(3);
  addPicture(*this, "heartIcon3", "confession/heart_icon", {115, 386, 70, 64}, kHitByLook)->showOnFrame(3);
  addConfessionText(*this, "haLabel3", "ハート", {195, 382, 140, 72}, 36, palette::ink)->showOnFrame(3);
  addPicture(*this, "aiRow", "confession/row", {90, 500, 460, 96}, kHitByLook)->showOnFrame(3);
  addPicture(*this, "loveIcon", "confession/love_icon", {115, 516, 70, 64}, kHitByLook)->showOnFrame(3);
  addConfessionText(*this, "aiLabel", "ラブ", {195, 512, 140, 72}, 36, palette::ink)->showOnFrame(3);
  addConfessionText(*this, "winHint", "ハートでレベルを解放しよう", {50, 640, 540, 44}, 26, palette::deepRose)
      ->showOnFrame(3);
  // One heart text serves both results; it moves and shows per frame.
  haText = addConfessionText(*this, "haText", "", {335, -40, 200, 80}, 60, palette::deepRose);
  haText->showOnFrames(3, 6);
  aiText = addConfessionText(*this, "aiText", "", {335, 508, 200, 80}, 60, palette::deepRose);
  aiText->showOnFrame(3);
  tojiBtn = addButton(*this, "tojiBtn", "とじる", 320, 850, true);
  tojiBtn->showOnFrame(3);

  // Frame 5: the news sinks in.
  addConfessionText(*this, "dumpNote", "フラれてしまった…", {0, 450, 640, 80}, 52, palette::ink)
      ->showOnFrame(5);
  addConfessionText(*this, "dumpNote2", "でも、恋はまだまだこれから！", {0, 540, 640, 50}, 32,
                    palette::deepRose)
      ->showOnFrame(5);
  toji2Btn = addButton(*this, "toji2Btn", "つぎへ", 320, 850, true);
  toji2Btn->showOnFrame(5);

  // Frame 6: what the dump paid and how the odds move.
  addConfessionText(*this, "loseTitle", "フラれた…", {50, 180, 540, 80}, 56, palette::ink)->showOnFrame(6);
  addPicture(*this, "haRow6", "confession/row", {90, 300, 460, 96}, kHitByLook)->showOnFrame(6);
  addPicture(*this, "heartIcon6", "confession/heart_icon", {115, 316, 70, 64}, kHitByLook)->showOnFrame(6);
  addConfessionText(*this, "haLabel6", "ハート", {195, 312, 140, 72}, 36, palette::ink)->showOnFrame(6);
  addConfessionText(*this, "pa2Label", "今回のフラれる確率", {50, 420, 540, 44}, 30, palette::ink)
      ->showOnFrame(6);
  pa2Text = addConfessionText(*this, "pa2Text", "", {50, 460, 540, 80}, 60, palette::ink);
  pa2Text->showOnFrame(6);
  addConfessionText(*this, "pa3Label", "次回のフラれる確率", {50, 560, 540, 44}, 30, palette::ink)
      ->showOnFrame(6);
  pa3Text = addConfessionText(*this, "pa3Text", "", {50, 600, 540, 80}, 60, palette::deepRose);
  pa3Text->showOnFrame(6);
  toji3Btn = addButton(*this, "toji3Btn", "つぎへ", 320, 850, true);
  toji3Btn->showOnFrame(6);
  setChildIndex(haText, numChildren() - 1);  // over both result cards

  // Frame 7: a frame around the ad page, and its close button below it.
  addPicture(*this, "adFrame", "confession/ad_frame", {32, 120, 576, 550}, kHitByLook)->showOnFrame(7);
  Clip* adTitle = addConfessionText(*this, "adTitle", "おしらせ", {32, 132, 576, 56}, 34, palette::deepRose);
  adTitle->mutableLook().bold = true;  // a window's title, as every window has it
  adTitle->showOnFrame(7);
  auto card = std::make_unique<NewsCardMc>("ルミナポ！通信", kAdRect, NewsCardMc::Form::Dialog);
  card->showOnFrame(7);
  news_ = static_cast<NewsCardMc*>(addChild(std::move(card)));
  closebtn = addButton(*this, "closebtn", "とじる", 320, 770, false);
  closebtn->showOnFrame(7);
}

void ConfessionMc::showHim(int kare) {
  int b = kare >= 1 && kare <= kBoyfriendCount ? kare : 1;
  kare_ = b;
  face_->setLook(Look::picture(story::portraitPicture(b), face_->look().box));
  showHisAnswer();
}

// His face and his answer on the results: on the success card under its title, and with the news
// of a dump, a crack on his portrait, where the dumped animation left it.
void ConfessionMc::showHisAnswer() {
  for (Clip* old : {yesAnswer_, noAnswer_})
    if (old) removeChild(old);
  auto yes = std::make_unique<Clip>("hisYes");
  yes->showOnFrame(3);
  confession::addHisFace(*yes, "face", kare_, {66, 268, 100, 100});
  confession::addHisBubble(*yes, "bubble", kare_, true, {170, 272, 404, 96}, 26, confession::Tail::Left);
  yesAnswer_ = addChild(std::move(yes));
  auto no = std::make_unique<Clip>("hisNo");
  no->showOnFrame(5);
  confession::addHisFace(*no, "face", kare_, {220, 90, 200, 200});
  addPiece(*no, "brokenHeart", Look::picture("confession/heart_broken", {372, 214, 100, 91}));
  confession::addHisBubble(*no, "bubble", kare_, false, {50, 318, 540, 116}, 30);
  noAnswer_ = addChild(std::move(no));
}

void ConfessionMc::onFrame(int frame) {
  stop();
  SaveRecord& r = stage()->record();
  haText->visible = frame == 3 || frame == 6;
  switch (frame) {
    case 1:
      showHim(r.getInt("kare"));
      clev = r.getInt(counterKey());
      heart = r.getInt("heart");
      paText->setText(confession::chanceRow(level_, clev).shown);
      end_btn1->onTap([this] { Click_end(); });
      break;
    case 2:
      startAnim(OutcomeAnimMc::Kind::Success);
      break;
    case 3:
      expp = r.getInt("expp");
      haText->setText(confession::successHeartsText());
      haText->y = 418;
      aiText->setText(confession::loveText(level_));
      tojiBtn->onTap([this] { tojiBtnClick(); });
      break;
    case 4:
      startAnim(OutcomeAnimMc::Kind::Dumped);
      break;
    case 5:
      toji2Btn->onTap([this] { toji2BtnClick(); });
      break;
    case 6: {
      clev = r.getInt(counterKey());
      fura = r.getInt("fura");
      lev = r.getInt("lev");
      point = confession::heartsForStage(lev);
      haText->setText(confession::dumpHeartsText(point));
      haText->y = 348;
      auto row = confession::chanceRow(level_, clev);
      pa = row.shown;
      pa2 = row.next;
      pa2Text->setText(pa);
      pa3Text->setText(pa2);
      toji3Btn->onTap([this] { toji3BtnClick(); });
      break;
    }
    case 7:
      // A plain link without a query, unlike the other windows; it leaves the Back key alone.
      news_->opened();
      slot.openWindow(*this, "ad7.html", kAdRect, false);
      closebtn->visible = false;
      closeTimer_ = stage()->setTimer(this, kCloseDelayMs, false, [this] { textRTimer(); });
      break;
    default:
      break;
  }
}

void ConfessionMc::startAnim(OutcomeAnimMc::Kind kind) {
  auto anim = std::make_unique<OutcomeAnimMc>(kind, kare_);
  anim->showOnFrame(currentFrame());
  addChild(std::move(anim));
}

void ConfessionMc::Click_end() { answer(); }

void ConfessionMc::answer() {
  double s = confession::chanceRow(level_, clev).success / 100.0;
  double r = stage()->random().next();
  reset();
  gotoAndStop(r < s ? "atari" : "hazure");
}

void ConfessionMc::reset() { end_btn1->clearTap(); }

// Rewards go onto the count stored now, not the one read at the start: the tweet reward may
// have raised it meanwhile, and that raise must not be lost.
void ConfessionMc::tojiBtnClick() {
  tojiBtn->playOff();
  tojiBtn->clearTap();
  SaveRecord& r = stage()->record();
  r.setInt("heart", addCapped(r.getInt("heart"), confession::kSuccessHearts));
  r.setInt("expp", addCapped(r.getInt("expp"), confession::loveReward(level_)));
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("game");
}

void ConfessionMc::toji2BtnClick() {
  toji2Btn->playOff();
  toji2Btn->clearTap();
  gotoAndStop(6);
}

void ConfessionMc::toji3BtnClick() {
  AppRootMc* root = AppRootMc::of(*this);
  if (root) root->cmc = 0;
  toji3Btn->playOff();
  toji3Btn->clearTap();
  SaveRecord& r = stage()->record();
  r.setInt("heart", addCapped(r.getInt("heart"), point));
  r.setInt(counterKey(), addCapped(r.getInt(counterKey()), 1));
  r.setInt("fura", addCapped(r.getInt("fura"), 1));
  r.flush();
  gotoAndStop(7);
}

void ConfessionMc::textRTimer() {
  closeTimer_ = 0;
  closebtn->visible = true;
  closebtn->onTap([this] { closebtnClick(); });
}

void ConfessionMc::closebtnClick() {
  closebtn->playOff();
  se::play(*stage(), se::ClickSE);
  slot.dispose();
  closebtn->clearTap();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("opening");
}

std::unique_ptr<Clip> makeConfessionScreen(int level) { return std::make_unique<ConfessionMc>(level); }

}  // namespace lumi
