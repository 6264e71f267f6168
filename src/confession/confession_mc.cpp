/*
 * Runs one confession attempt as a clip of seven frames. The constructor builds the art and ties
 * each piece to its frame; onFrame then fills in the texts, arms the buttons or starts an
 * animation. The draw on frame 1 leads to frames 2 and 3 for a success, or 4 to 7 for a dump; the
 * animations of frames 2 and 4 move the clip on themselves, while the other steps wait for a tap.
 * Frame 1 has to come first, since it reads the boyfriend and the dump count that the draw and the
 * later frames use. Only the two collect methods write to the save record.
 */
#include "confession/confession_mc.hpp"

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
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
  // Of the sizes used here, 52, 56 and 60 come out bold, 26 to 36 regular, and the chance at 100
  // regular again. The ad window's title, at 34, is made bold separately.
  return addText(parent, name, std::move(text), box, size, color,
                 {.bold = size >= 44 && size < 80, .hit = kHitByLook});
}

Button* addButton(Clip& parent, const char* name, const char* caption, double x, double y, bool main) {
  // The picture's box is centred on the button's own origin, so x and y name the middle of the
  // button: one placed at 320, 850 covers 150 to 490 across and 795 to 905 down.
  auto* b = static_cast<Button*>(parent.addChild(std::make_unique<Button>(
      name, Look::picture(main ? "ui/button_rose" : "ui/button_cream", {-170, -55, 340, 110}))));
  b->caption(caption, 40, main ? palette::white : palette::deepRose);
  b->x = x;
  b->y = y;
  return b;
}

}  // namespace

ConfessionMc::ConfessionMc(int level) : Clip("cha" + std::to_string(level), kFrames), level_(level) {
  // confess() jumps to these two labels by name, so they must stay on the animation frames.
  setLabel(2, "atari");
  setLabel(4, "hazure");
  buildArt();
}

// Runs once, from the constructor, so onFrame can use these children without null checks. Order
// matters: a later child lies over an earlier one, so cards and rows go in before their icons and
// texts.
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
  // The oval is 8 units larger than the portrait on every side (288 against 272), which leaves a
  // white rim. It has to be added before the portrait to lie under it.
  ring->setLook(Look::oval({176, 226, 288, 288}, palette::white));
  ring->showOnFrame(1);
  addChild(std::move(ring));
  // Only a starting picture: showHim() puts the chosen boyfriend's portrait into this same box
  // when frame 1 is entered.
  face_ = addPicture(*this, "face", "cast/kare1_portrait", {184, 234, 272, 272}, kHitByLook);
  face_->showOnFrame(1);
  addPicture(*this, "letter", "confession/letter", {330, 390, 200, 176}, kHitByLook)->showOnFrame(1);
  addConfessionText(*this, "paLabel", "フラれる確率", {0, 585, 640, 50}, 34, palette::ink)->showOnFrame(1);
  // Empty until frame 1 is entered, because the chance depends on the saved dump count.
  dumpChanceText = addConfessionText(*this, "paText", "", {0, 635, 640, 120}, 100, palette::deepRose);
  dumpChanceText->showOnFrame(1);
  confessButton = addButton(*this, "end_btn1", "告白する！", 320, 850, true);
  confessButton->showOnFrame(1);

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
  heartsText = addConfessionText(*this, "haText", "", {335, -40, 200, 80}, 60, palette::deepRose);
  heartsText->showOnFrames(3, 6);
  loveText = addConfessionText(*this, "aiText", "", {335, 508, 200, 80}, 60, palette::deepRose);
  loveText->showOnFrame(3);
  successCloseButton = addButton(*this, "tojiBtn", "とじる", 320, 850, true);
  successCloseButton->showOnFrame(3);

  // Frame 5: the news sinks in.
  addConfessionText(*this, "dumpNote", "フラれてしまった…", {0, 450, 640, 80}, 52, palette::ink)
      ->showOnFrame(5);
  addConfessionText(*this, "dumpNote2", "でも、恋はまだまだこれから！", {0, 540, 640, 50}, 32,
                    palette::deepRose)
      ->showOnFrame(5);
  dumpNextButton = addButton(*this, "toji2Btn", "つぎへ", 320, 850, true);
  dumpNextButton->showOnFrame(5);

  // Frame 6: what the dump paid and how the odds move.
  addConfessionText(*this, "loseTitle", "フラれた…", {50, 180, 540, 80}, 56, palette::ink)->showOnFrame(6);
  addPicture(*this, "haRow6", "confession/row", {90, 300, 460, 96}, kHitByLook)->showOnFrame(6);
  addPicture(*this, "heartIcon6", "confession/heart_icon", {115, 316, 70, 64}, kHitByLook)->showOnFrame(6);
  addConfessionText(*this, "haLabel6", "ハート", {195, 312, 140, 72}, 36, palette::ink)->showOnFrame(6);
  addConfessionText(*this, "pa2Label", "今回のフラれる確率", {50, 420, 540, 44}, 30, palette::ink)
      ->showOnFrame(6);
  dumpChanceNowText = addConfessionText(*this, "pa2Text", "", {50, 460, 540, 80}, 60, palette::ink);
  dumpChanceNowText->showOnFrame(6);
  addConfessionText(*this, "pa3Label", "次回のフラれる確率", {50, 560, 540, 44}, 30, palette::ink)
      ->showOnFrame(6);
  dumpChanceNextText = addConfessionText(*this, "pa3Text", "", {50, 600, 540, 80}, 60, palette::deepRose);
  dumpChanceNextText->showOnFrame(6);
  dumpResultNextButton = addButton(*this, "toji3Btn", "つぎへ", 320, 850, true);
  dumpResultNextButton->showOnFrame(6);
  // The text was added before frame 6's heart row, which would otherwise cover the amount.
  setChildIndex(heartsText, numChildren() - 1);  // over both result cards

  // Frame 7: a frame around the ad page, and its close button below it.
  addPicture(*this, "adFrame", "confession/ad_frame", {32, 120, 576, 550}, kHitByLook)->showOnFrame(7);
  Clip* adTitle = addConfessionText(*this, "adTitle", "おしらせ", {32, 132, 576, 56}, 34, palette::deepRose);
  adTitle->mutableLook().bold = true;  // a window's title, as every window has it
  adTitle->showOnFrame(7);
  // Given the same rectangle as the web page that frame 7 opens, so the page covers it exactly.
  auto card = std::make_unique<NewsCardMc>("ルミナポ！通信", kAdRect, NewsCardMc::Form::Dialog);
  card->showOnFrame(7);
  news_ = static_cast<NewsCardMc*>(addChild(std::move(card)));
  adCloseButton = addButton(*this, "closebtn", "とじる", 320, 770, false);
  adCloseButton->showOnFrame(7);
}

// A number outside 1 to kBoyfriendCount becomes 1, and the corrected number is the one stored, so
// the animations and the answers show the same boyfriend as the portrait.
void ConfessionMc::showHim(int boyfriend) {
  int b = boyfriend >= 1 && boyfriend <= kBoyfriendCount ? boyfriend : 1;
  boyfriend_ = b;
  face_->setLook(Look::picture(story::portraitPicture(b), face_->look().box));
  showHisAnswer();
}

// His face and his answer on the results: on the success card under its title, and with the news
// of a dump, a crack on his portrait, where the dumped animation left it.
void ConfessionMc::showHisAnswer() {
  // Frame 1 rebuilds both answers each time it is entered, so the earlier pair is taken out first,
  // or the old answers would stay under the new ones. Both pointers are null the first time and
  // are set again below.
  for (Clip* old : {yesAnswer_, noAnswer_})
    if (old) removeChild(old);
  auto yes = std::make_unique<Clip>("hisYes");
  yes->showOnFrame(3);
  // The face fits between the card's title, which ends at 260, and the heart row, which begins at
  // 370.
  confession::addHisFace(*yes, "face", boyfriend_, {66, 268, 100, 100});
  confession::addHisBubble(*yes, "bubble", boyfriend_, true, {170, 272, 404, 96}, 26, confession::Tail::Left);
  yesAnswer_ = addChild(std::move(yes));
  auto no = std::make_unique<Clip>("hisNo");
  no->showOnFrame(5);
  // The same box as the dumped face in OutcomeAnimMc, so the portrait does not jump between frames
  // 4 and 5; change both together.
  confession::addHisFace(*no, "face", boyfriend_, {220, 90, 200, 200});
  addPiece(*no, "brokenHeart", Look::picture("confession/heart_broken", {372, 214, 100, 91}));
  confession::addHisBubble(*no, "bubble", boyfriend_, false, {50, 318, 540, 116}, 30);
  noAnswer_ = addChild(std::move(no));
}

void ConfessionMc::onFrame(int frame) {
  // Each frame waits for a tap or for its animation, so the clip must not play on by itself.
  stop();
  SaveRecord& r = stage()->record();
  // Keeps the shared text hidden on frames 4 and 5, which lie between its two results.
  heartsText->visible = frame == 3 || frame == 6;
  switch (frame) {
    case 1:
      showHim(keys::boyfriend.read(r));
      // This one reading serves both the chance shown and the draw in confess(), so the odds on
      // screen are the ones applied. With 2 dumps at level 2 the screen says 50% and the draw
      // succeeds at 50.
      dumpsHere_ = keys::dumpsAtLevel(level_).read(r);
      dumpChanceText->setText(confession::chanceRow(level_, dumpsHere_).shown);
      confessButton->onTap([this] { confess(); });
      break;
    case 2:
      startAnim(OutcomeAnimMc::Kind::Success);
      break;
    case 3:
      heartsText->setText(confession::successHeartsText());
      heartsText->y = 418;
      loveText->setText(confession::loveText(level_));
      successCloseButton->onTap([this] { collectSuccess(); });
      break;
    case 4:
      startAnim(OutcomeAnimMc::Kind::Dumped);
      break;
    case 5:
      dumpNextButton->onTap([this] { showDumpResult(); });
      break;
    case 6: {
      // The present dump is not counted until collectDump(), so the row is still the one this
      // attempt was drawn from. A first dump at level 2 reads counter 0 and shows 70% for this
      // time and 60% for the next.
      dumpsHere_ = keys::dumpsAtLevel(level_).read(r);
      // Kept in a field so that collectDump() pays exactly the amount shown; stage 3, for
      // instance, gives 120.
      dumpHearts_ = confession::heartsForStage(keys::stage.read(r));
      heartsText->setText(confession::dumpHeartsText(dumpHearts_));
      heartsText->y = 348;
      auto row = confession::chanceRow(level_, dumpsHere_);
      dumpChanceNowText->setText(row.shown);
      dumpChanceNextText->setText(row.next);
      dumpResultNextButton->onTap([this] { collectDump(); });
      break;
    }
    case 7:
      // A plain link without a query, unlike the other windows; it leaves the Back key alone.
      news_->opened();
      adSlot.openWindow(*this, "ad7.html", kAdRect, false);
      // The button belongs to this frame and would show at once, so it is hidden here. Its tap is
      // armed only when the timer calls showAdCloseButton().
      adCloseButton->visible = false;
      closeTimer_ = stage()->setTimer(this, kCloseDelayMs, false, [this] { showAdCloseButton(); });
      break;
    default:
      break;
  }
}

void ConfessionMc::startAnim(OutcomeAnimMc::Kind kind) {
  // The animation calls nextFrame() on its parent at its end, so it must be a direct child of this
  // clip; that step leads from 2 to 3 or from 4 to 5. It is tied to the current frame, so this
  // must be called once that frame has been entered.
  auto anim = std::make_unique<OutcomeAnimMc>(kind, boyfriend_);
  anim->showOnFrame(currentFrame());
  addChild(std::move(anim));
}

void ConfessionMc::confess() {
  // The table holds whole percents, so 30 becomes 0.3: a draw of 0.29 succeeds, and one of exactly
  // 0.3 is a dump.
  double success = confession::chanceRow(level_, dumpsHere_).success / 100.0;
  double r = stage()->random().next();
  // Cleared before the jump, so a second tap cannot draw again.
  confessButton->clearTap();
  gotoAndStop(r < success ? "atari" : "hazure");
}

// Rewards go onto the count stored now, not the one read at the start: the tweet reward may
// have raised it meanwhile, and that raise must not be lost.
void ConfessionMc::collectSuccess() {
  successCloseButton->playOff();
  // The tap goes before anything is paid, so one success cannot be collected twice.
  successCloseButton->clearTap();
  SaveRecord& r = stage()->record();
  keys::hearts.write(r, addCapped(keys::hearts.read(r), confession::kSuccessHearts));
  keys::love.write(r, addCapped(keys::love.read(r), confession::loveReward(level_)));
  // Saved before the screen changes; the reward is kept even when no root is found to move on.
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("game");
}

void ConfessionMc::showDumpResult() {
  dumpNextButton->playOff();
  dumpNextButton->clearTap();
  // Nothing is paid or counted yet: that waits for the button of frame 6.
  gotoAndStop(6);
}

void ConfessionMc::collectDump() {
  AppRootMc* root = AppRootMc::of(*this);
  if (root) root->windowCycleStep = 0;
  dumpResultNextButton->playOff();
  dumpResultNextButton->clearTap();
  SaveRecord& r = stage()->record();
  keys::hearts.write(r, addCapped(keys::hearts.read(r), dumpHearts_));
  const IntKey dumpsHere = keys::dumpsAtLevel(level_);
  // Raises this level's counter, which picks the row of the next attempt: from 0 to 1 at level 2,
  // the success chance goes from 30 to 40 percent. The count of dumps over all levels is kept
  // separately below.
  dumpsHere.write(r, addCapped(dumpsHere.read(r), 1));
  keys::dumps.write(r, addCapped(keys::dumps.read(r), 1));
  // Saved before the ad window opens, so leaving during the ad loses neither the hearts nor the
  // dump.
  r.flush();
  gotoAndStop(7);
}

void ConfessionMc::showAdCloseButton() {
  closeTimer_ = 0;
  adCloseButton->visible = true;
  adCloseButton->onTap([this] { closeAdWindow(); });
}

void ConfessionMc::closeAdWindow() {
  adCloseButton->playOff();
  sfx::play(*stage(), sfx::click);
  // The page is closed before the root moves on. onDetach() also disposes of it, for when the
  // screen is left without this button.
  adSlot.dispose();
  adCloseButton->clearTap();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("opening");
}

std::unique_ptr<Clip> makeConfessionScreen(int level) { return std::make_unique<ConfessionMc>(level); }

}  // namespace lumi
