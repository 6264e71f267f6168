/*
 * Runs the main screen: the constructor builds the pieces, and frame 2 loads the save record into
 * fields, places fruits and registers the frame update, the fruit timer and the app's listeners.
 * Each frame then turns timer ticks into fruits and gathered love into the bar, the HUD and the
 * stage-up. The fields are the working copy that a pause writes back, but the stamina is read
 * again from the record each frame, so a change to it must be stored to last. Every way out goes
 * through prepareToLeave before the root changes screen, since that is where the values are saved.
 */
#include "game/game_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/app_root.hpp"
#include "app/music.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/challenge_dialog.hpp"
#include "game/cardboard_box.hpp"
#include "game/fruit.hpp"
#include "game/game_rules.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"
#include "ui/wash.hpp"
#include "web/links.hpp"
#include "web/prompts.hpp"

namespace lumi {

namespace {

// A bottom-row button: its icon over a Japanese caption in the bold weight.
Button* addMenuButton(Clip& screen, const char* name, double x, const char* face, const char* icon,
                      const char* caption, Color ink) {
  auto b = std::make_unique<Button>(name, Look::picture(face, {-70, -48, 140, 96}));
  b->x = x;
  if (icon) addPicture(*b, "icon", icon, {-22, -42, 44, 40});
  addText(*b, "caption", caption, {-70, -2, 140, 40}, 26, ink, {.bold = true});
  // The screen owns the button; the returned pointer is a plain reference that is good only while
  // the button stays its child.
  return static_cast<Button*>(screen.addChild(std::move(b)));
}

}  // namespace

std::unique_ptr<Clip> makeGameScreen() { return std::make_unique<GameScreenMc>(); }

GameScreenMc::GameScreenMc() : Clip("game", 2) {
  // The field's back: a plain colour for any window shape, the room, and the mat's rug, which
  // lies on the floor under everyone who walks over its edge.
  background = addPiece(*this, "bg", wash(palette::cream));
  addPicture(*background, "room", "game/bg", kArtBounds);
  addPicture(*background, "rug", "game/mat",
             {kMatX - kMatW / 2 - 14, kMatY - kMatH / 2 - 10, kMatW + 28, kMatH + 24});
  // A low stand on the floor under the bottom buttons, wherever the screen's shape puts them:
  // they rest on it rather than on the rug's edge or on bare boards.
  buttonStand_ = addPicture(*background, "buttonStand", "game/button_stand", {4, -70, 632, 140});

  box = add<CardboardBoxMc>(*this);
  box->x = kBoxX;
  box->y = kBoxY;

  // The mat's shape: walkers whose feet step on it bounce back.
  auto matShape = std::make_unique<Clip>("matMC");
  matShape->x = kMatX;
  matShape->y = kMatY;
  matShape->setHitShape(HitShape::ellipse({-kMatW / 2, -kMatH / 2, kMatW, kMatH}));
  mat = addChild(std::move(matShape));

  auto panel = std::make_unique<Clip>("bar1");
  panel->setLook(Look::picture("game/hud_panel", {12, 0, 480, 128}));
  panel->setHitShape(HitShape::nothing());
  hud = addChild(std::move(panel));
  addText(*hud, "levCaption", "ステージ", {24, 10, 116, 30}, 22, palette::outline);
  stageText = addText(*hud, "levTextField", "1", {24, 38, 116, 64}, 54, palette::deepRose);
  addPicture(*hud, "barFrame", "game/love_bar_frame", {148, 12, 332, 48});
  easingFill = addPicture(*hud, "bar3", "game/love_bar_new", {0, 0, 284, 28});
  committedFill = addPicture(*hud, "bar2", "game/love_bar_fill", {0, 0, 284, 28});
  easingFill->x = committedFill->x = 186;
  easingFill->y = committedFill->y = 22;
  // The scale is the filled fraction of the bar: 0 is empty and 1 is the full 284 units, so love 5
  // of 20 shows as 0.25.
  easingFill->scaleX = committedFill->scaleX = 0;
  loveText = addText(*hud, "scoreTextField", "0/20", {186, 20, 284, 32}, 26, palette::ink);
  addPicture(*hud, "heartIcon", "game/icon_heart", {152, 72, 40, 38});
  heartsText =
      addText(*hud, "heartText", "0", {198, 66, 130, 48}, 36, palette::ink, {.align = Look::Align::Left});
  addText(*hud, "furaCaption", "フラれ", {326, 76, 76, 32}, 22, palette::deepRose);
  dumpsText =
      addText(*hud, "furaText", "0", {404, 66, 80, 48}, 36, palette::ink, {.align = Look::Align::Left});

  // The challenge button shows the stamina as three hearts where the others show an icon.
  challengeButton = addMenuButton(*this, "lovBtn", 86, "game/btn_love", nullptr, "告白", palette::white);
  auto gauge = std::make_unique<Clip>("chaBtn", 4);
  // Frame f shows picture f - 1, so frame 1 is the gauge for no stamina. runStaminaClock picks the
  // frame as the stamina plus one.
  for (int f = 1; f <= 4; ++f)
    gauge->setFrameLook(f, Look::picture("game/gauge_" + std::to_string(f - 1), {-54, -42, 108, 36}));
  gauge->setHitShape(HitShape::nothing());
  gauge->stop();
  staminaGauge = challengeButton->addChild(std::move(gauge));
  albumButton = addMenuButton(*this, "albumBtn", 242, "game/btn_menu", "game/icon_album", "アルバム",
                              palette::deepRose);
  shopButton =
      addMenuButton(*this, "stepBtn", 398, "game/btn_menu", "game/icon_shop", "ショップ", palette::deepRose);
  settingsButton =
      addMenuButton(*this, "setupBtn", 554, "game/btn_menu", "game/icon_setup", "設定", palette::deepRose);
  // These places serve until start-up, when layOut moves the row to suit the screen's shape.
  for (Button* b : {challengeButton, albumButton, shopButton, settingsButton})
    b->y = kStageHeight - kButtonsAboveBottom;
  buttonStand_->y = kStageHeight - kButtonsAboveBottom;

  auto link = std::make_unique<Button>("link_btn1", Look::picture("game/btn_link", {-60, 0, 120, 88}));
  link->x = 568;
  link->y = kLinkY;
  landingPageButton = static_cast<Button*>(addChild(std::move(link)));
  addText(*landingPageButton, "caption", "他の\nゲーム", {-60, 8, 120, 72}, 24, rgb(0x1f4d3d),
          {.bold = true});

  challengeDialog = add<ChallengeDialogMc>(this);
  challengeDialog->setName("cha");
  tweetPrompt = add<TweetPromptMc>(*this);
  tweetPrompt->setName("tw");
  reviewPrompt = add<ReviewPromptMc>(*this);
  reviewPrompt->setName("reb");
}

GameScreenMc::~GameScreenMc() = default;

void GameScreenMc::onFrame(int frame) {
  if (frame == 2) startUp();
}

// Once running_ is false, a tweet reward that comes late goes straight to the record instead of
// into this screen's fields. The banner is released here too, for a removal that did not go
// through prepareToLeave.
void GameScreenMc::onDetach() {
  running_ = false;
  banner.dispose();
}

int GameScreenMc::nowSeconds() const { return stampOf(stage()->clock().wallMs()); }

void GameScreenMc::startUp() {
  Stage& s = *stage();
  onDeactivate_ = s.addDeactivateListener(this, [this] { saveAndPause(); });
  onActivate_ = s.addActivateListener(this, [this] { accrueAndResume(); });
  ScreenMetrics m = ScreenMetrics::measure(s.screen());
  banner.openBanner(*this, m, true);  // no-op where there are no web views
  stop();
  fruits_.clear();
  root_ = AppRootMc::of(*this);
  absorbing_ = false;
  overflowStored_ = false;
  staminaGrantedThisSecond_ = false;
  // Must run before the timer is set up: it loads boyfriend, and with 0 there is no fruit timer.
  // It also has to follow the clearing of fruits_, since it places the starting fruits.
  startFromRecord();
  if (boyfriend != 0)
    fruitTimer_ = s.setTimer(this, game_rules::kFruitTimerMs, true, [this] { ++fruitTicks; });
  layOut(m);
  s.addResizeListener(this, [this] { layOut(ScreenMetrics::measure(stage()->screen())); });
  update_ = addEnterFrame([this] { updateFrame(); });
  subscribeButtons();
  running_ = true;
}

void GameScreenMc::layOut(const ScreenMetrics& m) {
  // A tall screen shows more above and below the stage: the HUD and the buttons go to its edges.
  bool tall = m.tall();
  // The stage's own top is y 0, so a margin of 100 above it puts the HUD at 66 - 100 = -34. The
  // bottom row is measured from the lower edge instead: an edge at 960 gives 960 - 167 = 793.
  hud->y = tall ? kHudY - m.marginAboveStage : kHudY;
  double buttons = (tall ? m.screenBottom : m.stageHeight) - kButtonsAboveBottom;
  for (Button* b : {albumButton, settingsButton, shopButton, challengeButton}) b->y = buttons;
  buttonStand_->y = buttons;
  landingPageButton->y = tall ? kLinkY - m.marginAboveStage : kLinkY;
}

void GameScreenMc::startFromRecord() {
  SaveRecord& r = stage()->record();
  fruitTicks = game_rules::heldTicks(keys::fruitSeconds.read(r));
  int lastPause = keys::lastPause.read(r);
  int fruitsSaved = keys::fruitsOnField.read(r);
  love = keys::love.read(r);
  // Stages 1 to 5 have a scene; any other would hold the bar full with nowhere to go.
  currentStage = std::clamp(keys::stage.read(r), 1, 5);
  fruitsSincePrompt = keys::fruitsSincePrompt.read(r);
  dumps = keys::dumps.read(r);
  boyfriend = keys::boyfriend.read(r);
  stamina_ = game_rules::stamina::held(keys::stamina.read(r));
  hearts = keys::hearts.read(r);
  committedFill->scaleX = 0;
  easingFill->scaleX = 0;
  int now = nowSeconds();
  // A stored pause of 0 marks a record that has not been played yet. Stamping it with the current
  // time sends the next start down the other path. No method of this screen shows the hidden
  // buttons again, so they stay away until another screen is made.
  if (lastPause == 0) {
    // The very first visit: a full field, and only the HUD until the bar has been filled once.
    keys::lastPause.write(r, now);
    keys::barFill.write(r, 0);
    r.flush();
    placeFruits(game_rules::kMaxFruits);
    for (Button* b : {albumButton, challengeButton, shopButton, settingsButton}) b->visible = false;
    buttonStand_->visible = false;
    return;
  }
  // A prompt just answered (no fruit since) earns a full field.
  if (boyfriend != 0)
    placeFruits(
        game_rules::fruitsAtStart(fruitsSaved, fruitsSincePrompt == 0, secondsBetween(lastPause, now)));
  // Works on the stamina_ loaded above, so it cannot move ahead of the reads.
  catchUpStamina();
}

void GameScreenMc::placeFruitsForTimeAway() {
  SaveRecord& r = stage()->record();
  fruitTicks = game_rules::heldTicks(keys::fruitSeconds.read(r));
  int lastPause = keys::lastPause.read(r);
  int fruitsSaved = keys::fruitsOnField.read(r);
  // Counts the fruits still on the field as well as the saved ones: with 7 in both and 25 seconds
  // away, 2 more are placed. The fruits that were there before the pause are kept, not made anew.
  placeFruits(
      game_rules::fruitsOnResume(fruitsSaved, int(fruits_.size()), secondsBetween(lastPause, nowSeconds())));
}

void GameScreenMc::placeFruits(int n) {
  using namespace game_rules;
  for (int i = 0; i < n; ++i) {
    auto f = makeFruit(boyfriend, *this);
    // No fruit for this boyfriend ends the whole loop, so fewer than n fruits, or none, may be
    // placed.
    if (!f) return;
    Random& rnd = stage()->random();
    // A random value of 0.5 gives x = 270 + 115 = 385 and, on the next line, y = 350 + 250 = 600.
    // Each fruit draws x first and then y, so swapping the lines changes the field that a given
    // random sequence produces.
    f->x = kSpawnLeft + std::floor(rnd.next() * kSpawnWidth);
    f->y = kSpawnTop + std::floor(rnd.next() * kSpawnHeight);
    // fruits_ holds plain pointers to children that the clip tree owns, so a fruit has to leave
    // this list before it leaves the tree. The new child lies on top of everything until
    // orderByDepth sorts it in.
    fruits_.push_back(static_cast<FruitMc*>(addChild(std::move(f))));
  }
}

// Whoever gets true must see the absorption through to fruitAbsorbed: apart from a new start-up,
// nothing else here releases the lock, and no other fruit could be taken.
bool GameScreenMc::takeAbsorbLock() {
  if (absorbing_) return false;
  absorbing_ = true;
  return true;
}

void GameScreenMc::fruitAbsorbed(FruitMc& fruit, int loveGained) {
  love = addCapped(love, loveGained);
  fruitsSincePrompt = addCapped(fruitsSincePrompt, 1);
  absorbing_ = false;
  // Taken off the list before the removal, after which the reference may no longer be valid. The
  // love may now stand above the threshold; holdLove deals with that on the next frame.
  std::erase(fruits_, &fruit);
  fruit.removeFromParent();
}

int GameScreenMc::loveToStore() const {
  // Held at the threshold, the love is stored with what came above it: the next start holds
  // it again and finds the same overflow, so leaving or a kill before the stage-up loses none.
  return overflowStored_ ? addCapped(love, keys::loveCarried.read(stage()->record())) : love;
}

// Writes the whole working copy and flushes before anything is paused, so the record is complete
// even if the app is ended in the background. The fruit count is stored only with a boyfriend;
// without one the older count stays.
void GameScreenMc::saveAndPause() {
  int now = nowSeconds();
  SaveRecord& r = stage()->record();
  if (boyfriend != 0) keys::fruitsOnField.write(r, int(fruits_.size()));
  keys::fruitSeconds.write(r, fruitTicks);
  keys::lastPause.write(r, now);
  keys::stamina.write(r, stamina_);
  keys::love.write(r, loveToStore());
  keys::stage.write(r, currentStage);
  keys::fruitsSincePrompt.write(r, fruitsSincePrompt);
  keys::hearts.write(r, hearts);
  keys::dumps.write(r, dumps);
  r.flush();
  if (box) box->pause();
  if (boyfriend != 0)
    for (FruitMc* f : fruits_) f->pause();
  stopUpdates();
}

void GameScreenMc::accrueAndResume() {
  if (box) box->resume();
  if (boyfriend != 0) {
    placeFruitsForTimeAway();
    // Loops over a copy, so that a resume that changes fruits_ cannot invalidate the loop. The
    // fruits just placed for the time away are in it too.
    for (FruitMc* f : std::vector<FruitMc*>(fruits_)) f->resume();
  }
  startUpdates();
}

void GameScreenMc::stopUpdates() {
  removeEnterFrame(update_);
  if (boyfriend != 0) stage()->cancelTimer(fruitTimer_);
}

void GameScreenMc::startUpdates() {
  catchUpStamina();
  // An activate can come with no pause before it. Adding the update only when none is held keeps
  // updateFrame from running twice a frame.
  if (!update_) update_ = addEnterFrame([this] { updateFrame(); });
  if (boyfriend != 0) {
    // Cancelled first for the same reason: two timers would both raise fruitTicks and bring fruits
    // at double speed.
    stage()->cancelTimer(fruitTimer_);
    fruitTimer_ = stage()->setTimer(this, game_rules::kFruitTimerMs, true, [this] { ++fruitTicks; });
  }
}

void GameScreenMc::subscribeButtons() {
  landingPageButton->onTap([this] {
    landingPageButton->playOff();
    playClickSound();
    System& sys = stage()->system();
    sys.openUrl(landingPageUrl(isIOS(sys)));
  });
  // Unlike the three buttons below, this one leaves the screen running under the dialog. The
  // screen is left only when the dialog calls spendStaminaAndLeave.
  challengeButton->onTap([this] {
    challengeButton->playOff();
    playClickSound();
    keys::love.write(stage()->record(), loveToStore());  // flushed by whatever writes next
    if (challengeDialog) challengeDialog->gotoAndStop(2);
  });
  albumButton->onTap([this] {
    albumButton->playOff();
    playClickSound();
    leaveFor("album");
  });
  shopButton->onTap([this] {
    shopButton->playOff();
    playClickSound();
    leaveFor("shop");
  });
  settingsButton->onTap([this] {
    settingsButton->playOff();
    playClickSound();
    leaveFor("setup");
  });
}

// Without its taps, a button cannot start a second departure while the first is under way.
void GameScreenMc::unsubscribeButtons() {
  for (Button* b : {landingPageButton, shopButton, albumButton, settingsButton, challengeButton})
    b->clearTap();
}

void GameScreenMc::leaveFor(const char* label) {
  prepareToLeave();
  if (root_) root_->gotoLabel(label);
}

// The listeners go before the save, and callers rely on it: stageUp and others store further
// values afterwards, and a later deactivate would write this screen's old fields over them.
void GameScreenMc::prepareToLeave() {
  unsubscribeButtons();
  banner.dispose();
  stage()->removeListener(onDeactivate_);
  stage()->removeListener(onActivate_);
  saveAndPause();
}

void GameScreenMc::spendStaminaAndLeave(int staminaShown) {
  namespace stamina = game_rules::stamina;
  SaveRecord& r = stage()->record();
  int now = nowSeconds();
  // From a shown 3 this gives 2 and a minute starting now; from 2 it gives 1 and leaves the start
  // alone, so the minute is stored only in the first case.
  stamina::State after = stamina::spend({staminaShown, keys::staminaMinuteStart.read(r)}, now);
  if (stamina::spendStartsMinute(staminaShown)) {
    keys::staminaMinuteStart.write(r, after.minuteStart);
    r.flush();
  }
  // Has to be set before prepareToLeave, which writes this field to the record.
  stamina_ = after.units;
  prepareToLeave();  // stores the stamina spent
}

void GameScreenMc::startTweetReward() {
  Stage* s = stage();
  if (!s) return;
  // The reward may come after the player has left: it holds on to nothing that may go away.
  std::weak_ptr<Clip*> self = weak();
  s->setTimer(nullptr, game_rules::kTweetRewardMs, false, [s, self] {
    GameScreenMc* screen = alive<GameScreenMc>(self);
    // The player may have left and come back to a new game screen. That one holds its own count of
    // hearts and would overwrite a reward put only in the record, so it is looked up and raised
    // instead.
    if (!screen)
      if (auto* root = dynamic_cast<AppRootMc*>(s->root()))
        screen = dynamic_cast<GameScreenMc*>(root->screen());
    SaveRecord& r = s->record();
    if (screen && screen->running_) {
      // A running screen writes its own count back at every pause: raise that one.
      screen->hearts = addCapped(screen->hearts, game_rules::kTweetHearts);
      keys::hearts.write(r, screen->hearts);
      r.flush();
      // Set to 1 and not 0, because 0 is read at the next start as a prompt just answered and
      // fills the field.
      screen->fruitsSincePrompt = 1;
    } else {
      keys::hearts.write(r, addCapped(keys::hearts.read(r), game_rules::kTweetHearts));
      r.flush();
    }
  });
}

void GameScreenMc::playStageUpSound() { sfx::play(*stage(), sfx::fanfare); }

void GameScreenMc::playClickSound() { sfx::play(*stage(), sfx::click); }

void GameScreenMc::updateFrame() {
  SaveRecord& r = stage()->record();
  // The committed bar follows the record, which moves only when the easing comes to rest. Until
  // then the easing fill alone shows newly gained love.
  committedFill->scaleX = keys::barFill.read(r);

  if (boyfriend != 0 && fruitTicks == game_rules::kTicksPerFruit) {
    if (int(fruits_.size()) < game_rules::kMaxFruits) placeFruits(1);
    // Reset even when the field was full, so no fruit is saved up: after one is absorbed, the next
    // still waits for the ticks that remain of the current ten.
    fruitTicks = 0;
  }

  // The order matters here: holdLove compares against this value, and the target below needs the
  // love already held, so that it ends at 1 at most.
  loveNeeded_ = game_rules::loveNeeded(currentStage);
  runStaminaClock();
  bool loveBelowThreshold = holdLove();

  double target = 1.0 / loveNeeded_ * love;
  double step = game_rules::easingStep(easingFill->scaleX, target);
  easingFill->scaleX -= step;
  // At rest the exact target is stored, not the eased value that may stop just short of it. A full
  // bar therefore leads to the stage-up only after the easing has caught up.
  if (step == 0) {
    committedFill->scaleX = target;
    keys::barFill.write(r, target);
    r.flush();
  }

  if (committedFill->scaleX >= 1 && currentStage >= 1 && currentStage <= 5) {
    stageUp();
    // The root has been sent to another scene and this screen may be gone, so nothing more may
    // touch it.
    return;
  }

  emptyFieldCycle(loveBelowThreshold);
  writeHud();
  orderByDepth();
}

bool GameScreenMc::holdLove() {
  // The love stops at the threshold; what came above it is kept once for the next stage.
  if (love < loveNeeded_) {
    overflowStored_ = false;
    return true;
  }
  // With 20 needed and love at 23, this stores 3 and the love is held at 20. Without the flag the
  // next frame would find 20 of 20 and write 0 over the 3.
  if (!overflowStored_) {
    keys::loveCarried.write(stage()->record(), love - loveNeeded_);
    overflowStored_ = true;
  }
  love = loveNeeded_;
  return false;
}

void GameScreenMc::stageUp() {
  SaveRecord& r = stage()->record();
  AppRootMc* root = root_;
  prepareToLeave();
  // Must follow prepareToLeave, which has just stored the threshold and the overflow together: in
  // a case of 20 needed and 3 over, 23 becomes 3. The stage number is stored unchanged; it only
  // picks the scene, such as "k3" for stage 3.
  keys::love.write(r, keys::loveCarried.read(r));
  keys::barFill.write(r, 0);
  r.flush();
  playStageUpSound();
  if (root) {
    if (Clip* music = root->music()) music->gotoAndStop(2);
    root->gotoLabel("k" + std::to_string(currentStage));
  }
}

void GameScreenMc::runStaminaClock() {
  namespace stamina = game_rules::stamina;
  SaveRecord& r = stage()->record();
  // Read from the record each frame, so a stamina stored elsewhere shows at once, while a change
  // made only to stamina_ would be lost here.
  stamina_ = stamina::held(keys::stamina.read(r));
  staminaGauge->gotoAndStop(stamina_ == 3 ? 4 : stamina_ == 2 ? 3 : stamina_ == 1 ? 2 : 1);
  stamina::Tick t =
      stamina::tick({stamina_, keys::staminaMinuteStart.read(r)}, nowSeconds(), staminaGrantedThisSecond_);
  // The units and the minute's start are stored together: units without the moved start would let
  // a later catch-up grant the same minute again. The gauge, set above, shows the new heart on the
  // next frame.
  if (t.granted) {
    stamina_ = t.state.units;
    keys::staminaMinuteStart.write(r, t.state.minuteStart);
    keys::stamina.write(r, stamina_);
    r.flush();
  }
  staminaCountdown_ = t.text;
}

void GameScreenMc::catchUpStamina() {
  SaveRecord& r = stage()->record();
  int minuteStart = keys::staminaMinuteStart.read(r);
  game_rules::stamina::State after = game_rules::stamina::catchUp({stamina_, minuteStart}, nowSeconds());
  // The start moves only when units came and the stamina is still below full. After exactly 120
  // seconds from 0 units there are 2, and the moved start leaves 0 seconds elapsed, which the
  // countdown reads as 60, the value on which tick grants.
  if (after.minuteStart != minuteStart) {
    keys::staminaMinuteStart.write(r, after.minuteStart);
    // The minute that completes this second is granted here; the clock must not grant it again.
    staminaGrantedThisSecond_ = true;
  }
  stamina_ = after.units;
  keys::stamina.write(r, stamina_);
  r.flush();
}

void GameScreenMc::emptyFieldCycle(bool loveBelowThreshold) {
  if (!fruits_.empty()) {
    fieldHadFruits_ = true;
    return;
  }
  // Each emptying counts once, however many frames the field stays empty. With the love at its
  // threshold the flag is kept, so the emptying is not used up.
  if (!fieldHadFruits_ || !loveBelowThreshold) return;
  if (AppRootMc* root = root_) {
    // The step belongs to the root, so the cycle carries on across game screens. Step 0 may open a
    // window and becomes 1; step 5 is set to -1 and raised to 0, so the next window is due on the
    // seventh emptying.
    if (root->windowCycleStep == 0) {
      if (fruitsSincePrompt >= game_rules::kPromptAfterFruits) {
        if (dumps <= game_rules::kReviewUpToDumps)
          reviewPrompt->gotoAndStop(2);
        else
          tweetPrompt->gotoAndStop(2);
      } else if (Clip* ad = root->adWindow()) {
        ad->gotoAndStop(2);
      }
    } else if (root->windowCycleStep >= game_rules::kWindowCycleSteps - 1) {
      root->windowCycleStep = -1;
    }
    root->windowCycleStep += 1;
  }
  fieldHadFruits_ = false;
}

void GameScreenMc::writeHud() {
  stageText->setText(std::to_string(currentStage));
  loveText->setText(std::to_string(love) + "/" + std::to_string(loveNeeded_));
  dumpsText->setText(std::to_string(dumps));
  heartsText->setText(std::to_string(hearts));
}

void GameScreenMc::orderByDepth() {
  // Whoever stands lower on the screen is nearer: box and fruits by y, the room behind them.
  struct Item {
    double y;
    Clip* clip;
  };
  // Room for ten fruits and the box; the check in the loop below keeps a longer list from running
  // past the end.
  Item items[game_rules::kMaxFruits + 1];
  int n = 0;
  if (box) items[n++] = {box->y, box};
  for (FruitMc* f : fruits_)
    if (n < game_rules::kMaxFruits + 1) items[n++] = {f->y, f};
  // Stable, so clips at the same height keep the order they were listed in, the box first and then
  // the fruits by age, and do not swap from frame to frame.
  std::stable_sort(items, items + n, [](const Item& a, const Item& b) { return a.y < b.y; });
  for (int i = 0; i < n; ++i) setChildIndex(items[i].clip, i);
  // Comes last: the loop has put the sorted clips at the bottom, and moving the room to 0 pushes
  // them up by one. The HUD, buttons and dialogs keep their places above them.
  setChildIndex(background, 0);
}

// The 0 holds only until the next fruit is absorbed or the tweet's reward reaches a running
// screen; a start after that gets no full field.
void GameScreenMc::promptAnswered(Answer answer) {
  // Posted or reviewed: the field fills up at the next start; a post's hearts follow five
  // seconds later. Closed: no reward.
  fruitsSincePrompt = answer == Answer::Closed ? 1 : 0;
  if (answer == Answer::Tweeted) startTweetReward();
}

// A snapshot: the pointers are good only while those fruits stay on the field.
std::vector<Clip*> GameScreenMc::fruitClips() const { return {fruits_.begin(), fruits_.end()}; }

// A null screen also gives nullptr.
const FruitField* FruitField::of(const Clip* screen) { return dynamic_cast<const GameScreenMc*>(screen); }

}  // namespace lumi
