#include "game/game_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/app_root.hpp"
#include "app/music.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/challenge_dialog.hpp"
#include "game/cardboard_box.hpp"
#include "game/fruit.hpp"
#include "game/stamina_clock.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"
#include "ui/wash.hpp"
#include "web/links.hpp"
#include "web/prompts.hpp"

namespace lumi {

namespace {

constexpr double kTweetRewardMs = 5000;
constexpr int kTweetHearts = 100;

// Love needed to fill the bar at each stage; stage 0 counts as stage 1.
int threshold(int lev) {
  switch (lev) {
    case 2:
      return 90;
    case 3:
      return 180;
    case 4:
      return 360;
    case 5:
      return 720;
    default:
      return 20;
  }
}

// Seconds toward the next fruit: a fruit comes when the count reaches 10, so a stored count
// beyond (or below) would never bring one again.
int fruitCount(int stored) { return std::clamp(stored, 0, 10); }

// The easing step is kept to four decimals, so the bar comes to rest instead of creeping.
double toTenThousandths(double v) { return std::floor(v * 10000 + 0.5) / 10000; }

// A bottom-row button: its icon over a Japanese caption in the bold weight.
Button* addMenuButton(Clip& screen, const char* name, double x, const char* face, const char* icon,
                      const char* caption, Color ink) {
  auto b = std::make_unique<Button>(name, Look::picture(face, {-70, -48, 140, 96}));
  b->x = x;
  if (icon) addPicture(*b, "icon", icon, {-22, -42, 44, 40});
  addText(*b, "caption", caption, {-70, -2, 140, 40}, 26, ink, {.bold = true});
  return static_cast<Button*>(screen.addChild(std::move(b)));
}

}  // namespace

std::unique_ptr<Clip> makeGameScreen() { return std::make_unique<GameScreenMc>(); }

GameScreenMc::GameScreenMc() : Clip("game", 2) {
  // The field's back: a plain colour for any window shape, the room, and the mat's rug, which
  // lies on the floor under everyone who walks over its edge.
  bg = addPiece(*this, "bg", wash(palette::cream));
  addPicture(*bg, "room", "game/bg", kArtBounds);
  addPicture(*bg, "rug", "game/mat",
             {kMatX - kMatW / 2 - 14, kMatY - kMatH / 2 - 10, kMatW + 28, kMatH + 24});
  // A low stand on the floor under the bottom buttons, wherever the screen's shape puts them:
  // they rest on it rather than on the rug's edge or on bare boards.
  buttonStand_ = addPicture(*bg, "buttonStand", "game/button_stand", {4, -70, 632, 140});

  dBox = add<CardboardBoxMc>();
  dBox->x = kBoxX;
  dBox->y = kBoxY;

  // The mat's shape: walkers whose feet step on it bounce back.
  auto mat = std::make_unique<Clip>("matMC");
  mat->x = kMatX;
  mat->y = kMatY;
  mat->setHitShape(HitShape::ellipse({-kMatW / 2, -kMatH / 2, kMatW, kMatH}));
  matMC = addChild(std::move(mat));

  auto hud = std::make_unique<Clip>("bar1");
  hud->setLook(Look::picture("game/hud_panel", {12, 0, 480, 128}));
  hud->setHitShape(HitShape::nothing());
  bar1 = addChild(std::move(hud));
  addText(*bar1, "levCaption", "ステージ", {24, 10, 116, 30}, 22, palette::outline);
  levTextField = addText(*bar1, "levTextField", "1", {24, 38, 116, 64}, 54, palette::deepRose);
  addPicture(*bar1, "barFrame", "game/love_bar_frame", {148, 12, 332, 48});
  bar3 = addPicture(*bar1, "bar3", "game/love_bar_new", {0, 0, 284, 28});
  bar2 = addPicture(*bar1, "bar2", "game/love_bar_fill", {0, 0, 284, 28});
  bar3->x = bar2->x = 186;
  bar3->y = bar2->y = 22;
  bar3->scaleX = bar2->scaleX = 0;
  scoreTextField = addText(*bar1, "scoreTextField", "0/20", {186, 20, 284, 32}, 26, palette::ink);
  addPicture(*bar1, "heartIcon", "game/icon_heart", {152, 72, 40, 38});
  heartText =
      addText(*bar1, "heartText", "0", {198, 66, 130, 48}, 36, palette::ink, {.align = Look::Align::Left});
  addText(*bar1, "furaCaption", "フラれ", {326, 76, 76, 32}, 22, palette::deepRose);
  furaText =
      addText(*bar1, "furaText", "0", {404, 66, 80, 48}, 36, palette::ink, {.align = Look::Align::Left});

  // The challenge button shows the stamina as three hearts where the others show an icon.
  lovBtn = addMenuButton(*this, "lovBtn", 86, "game/btn_love", nullptr, "告白", palette::white);
  auto gauge = std::make_unique<Clip>("chaBtn", 4);
  for (int f = 1; f <= 4; ++f)
    gauge->setFrameLook(f, Look::picture("game/gauge_" + std::to_string(f - 1), {-54, -42, 108, 36}));
  gauge->setHitShape(HitShape::nothing());
  gauge->stop();
  chaBtn = lovBtn->addChild(std::move(gauge));
  albumBtn = addMenuButton(*this, "albumBtn", 242, "game/btn_menu", "game/icon_album", "アルバム", palette::deepRose);
  stepBtn = addMenuButton(*this, "stepBtn", 398, "game/btn_menu", "game/icon_shop", "ショップ", palette::deepRose);
  setupBtn = addMenuButton(*this, "setupBtn", 554, "game/btn_menu", "game/icon_setup", "設定", palette::deepRose);
  for (Button* b : {lovBtn, albumBtn, stepBtn, setupBtn}) b->y = kStageHeight - kButtonsAboveBottom;
  buttonStand_->y = kStageHeight - kButtonsAboveBottom;

  auto link = std::make_unique<Button>("link_btn1", Look::picture("game/btn_link", {-60, 0, 120, 88}));
  link->x = 568;
  link->y = kLinkY;
  link_btn1 = static_cast<Button*>(addChild(std::move(link)));
  addText(*link_btn1, "caption", "他の\nゲーム", {-60, 8, 120, 72}, 24, rgb(0x1f4d3d), {.bold = true});

  cha = add<ChallengeDialogMc>();
  cha->setName("cha");
  tw = add<TweetPromptMc>();
  tw->setName("tw");
  reb = add<ReviewPromptMc>();
  reb->setName("reb");
}

GameScreenMc::~GameScreenMc() = default;

void GameScreenMc::onFrame(int frame) {
  if (frame == 2) startUp();
}

void GameScreenMc::onDetach() {
  running_ = false;
  banner.dispose();
}

int GameScreenMc::nowSeconds() const { return stampOf(stage()->clock().wallMs()); }

void GameScreenMc::startUp() {
  Stage& s = *stage();
  onDeactivate_ = s.addDeactivateListener(this, [this] { pauseControl(); });
  onActivate_ = s.addActivateListener(this, [this] { unPauseControl(); });
  ScreenMetrics m = ScreenMetrics::measure(s.screen());
  sh = m.sh;
  sw = m.sw;
  ss = m.ss;
  hh = m.hh;
  hhh = m.hhh;
  hhhh = m.hhhh;
  hhhhh = m.hhhhh;
  pad = m.pad;
  ps = m.ps;
  banner.openBanner(*this, m, true);  // no-op where there are no web views
  stop();
  fruitMcList.clear();
  parentObject = AppRootMc::of(*this);
  maxFruitCount = 10;
  fruitTime = 1000;
  ttime = 10;
  flag2 = true;
  flag9 = false;
  chaflag = 0;
  tc = 60;
  SetUP();
  if (kare != 0) fruitTimer_ = s.setTimer(this, fruitTime, true, [this] { fruitTimerHandler(); });
  layOut(m);
  s.addResizeListener(this, [this] { layOut(ScreenMetrics::measure(stage()->screen())); });
  update_ = addEnterFrame([this] { displayListDepthOrder(); });
  subscribeButtons();
  running_ = true;
}

void GameScreenMc::layOut(const ScreenMetrics& m) {
  // A tall screen shows more above and below the stage: the HUD and the buttons go to its edges.
  bool tall = m.pad >= 1.5;
  bar1->y = tall ? kBar1Y - m.hhhh : kBar1Y;
  double buttons = (tall ? m.hhhhh : m.ssh) - kButtonsAboveBottom;
  for (Button* b : {albumBtn, setupBtn, stepBtn, lovBtn}) b->y = buttons;
  buttonStand_->y = buttons;
  link_btn1->y = tall ? kLinkY - m.hhhh : kLinkY;
}

void GameScreenMc::SetUP() {
  SaveRecord& r = stage()->record();
  count = fruitCount(r.getInt("count"));
  oldt1 = r.getInt("oldtime");
  num1 = r.getInt("num");
  expp = r.getInt("expp");
  // Stages 1 to 5 have a scene; any other would hold the bar full with nowhere to go.
  lev = std::clamp(r.getInt("lev"), 1, 5);
  cp = r.getInt("cp");
  fura = r.getInt("fura");
  kare = r.getInt("kare");
  challenge = stamina::held(r.getInt("challenge"));
  heart = r.getInt("heart");
  bar2->scaleX = 0;
  bar3->scaleX = 0;
  int now = nowSeconds();
  std::int64_t away = secondsBetween(oldt1, now);
  if (oldt1 == 0) {
    // The very first visit: a full field, and only the HUD until the bar has been filled once.
    r.setInt("oldtime", now);
    r.setReal("bsc", 0);
    r.flush();
    fruitSet(10);
    for (Button* b : {albumBtn, lovBtn, stepBtn, setupBtn}) b->visible = false;
    buttonStand_->visible = false;
    return;
  }
  if (kare != 0) {
    // A prompt just answered (cp 0) earns a full field.
    int n = cp == 0 ? maxFruitCount : num1;
    if (n >= maxFruitCount) {
      fruitSet(maxFruitCount);
    } else {
      std::int64_t sum = n + away / ttime;
      // A sum of 0 or less places none: taken on 64 bits, a stored count far below 0 must not
      // wrap into billions of fruits.
      if (sum > 0) fruitSet(sum < maxFruitCount ? int(sum) : maxFruitCount);
    }
  }
  cuSet();
}

void GameScreenMc::AddSet() {
  SaveRecord& r = stage()->record();
  count = fruitCount(r.getInt("count"));
  oldt1 = r.getInt("oldtime");
  num1 = r.getInt("num");
  if (num1 > maxFruitCount) return;
  std::int64_t k = secondsBetween(oldt1, nowSeconds()) / ttime;
  std::int64_t n = num1 + k < maxFruitCount ? k : maxFruitCount - num1;
  // An activate with no pause of this screen before it (it started while the app was away)
  // finds the count of an older pause: whatever it says, the field holds at most ten.
  n = std::min<std::int64_t>(n, maxFruitCount - std::int64_t(fruitMcList.size()));
  if (n > 0) fruitSet(int(n));
}

void GameScreenMc::fruitSet(int n) {
  for (int i = 0; i < n; ++i) {
    auto f = makeFruit(kare);
    if (!f) return;
    Random& rnd = stage()->random();
    f->x = 270 + std::floor(rnd.next() * 230);
    f->y = 350 + std::floor(rnd.next() * 500);
    fruitMcList.push_back(static_cast<FruitMc*>(addChild(std::move(f))));
  }
}

int GameScreenMc::loveToStore() const {
  // Held at the threshold, the love is stored with what came above it: the next start holds
  // it again and finds the same overflow, so leaving or a kill before the stage-up loses none.
  return flag9 ? addCapped(expp, stage()->record().getInt("exppp")) : expp;
}

void GameScreenMc::pauseControl() {
  int now = nowSeconds();
  SaveRecord& r = stage()->record();
  if (kare != 0) r.setInt("num", int(fruitMcList.size()));
  r.setInt("count", count);
  r.setInt("oldtime", now);
  r.setInt("challenge", challenge);
  r.setInt("expp", loveToStore());
  r.setInt("lev", lev);
  r.setInt("cp", cp);
  r.setInt("heart", heart);
  r.setInt("fura", fura);
  r.flush();
  if (dBox) dBox->Pause();
  if (kare != 0)
    for (FruitMc* f : fruitMcList) f->Pause();
  Pause();
}

void GameScreenMc::unPauseControl() {
  if (dBox) dBox->unPause();
  if (kare != 0) {
    AddSet();
    for (FruitMc* f : std::vector<FruitMc*>(fruitMcList)) f->unPause();
  }
  unPause();
}

void GameScreenMc::Pause() {
  removeEnterFrame(update_);
  if (kare != 0) stage()->cancelTimer(fruitTimer_);
}

void GameScreenMc::unPause() {
  cuSet();
  if (!update_) update_ = addEnterFrame([this] { displayListDepthOrder(); });
  if (kare != 0) {
    stage()->cancelTimer(fruitTimer_);
    fruitTimer_ = stage()->setTimer(this, fruitTime, true, [this] { fruitTimerHandler(); });
  }
}

void GameScreenMc::subscribeButtons() {
  link_btn1->onTap([this] {
    link_btn1->playOff();
    playClickSound();
    System& sys = stage()->system();
    sys.openUrl(landingPageUrl(isIOS(sys)));
  });
  lovBtn->onTap([this] {
    lovBtn->playOff();
    playClickSound();
    stage()->record().setInt("expp", loveToStore());  // flushed by whatever writes next
    if (cha) cha->gotoAndStop(2);
  });
  albumBtn->onTap([this] {
    albumBtn->playOff();
    playClickSound();
    leaveFor("album");
  });
  stepBtn->onTap([this] {
    stepBtn->playOff();
    playClickSound();
    leaveFor("shop");
  });
  setupBtn->onTap([this] {
    setupBtn->playOff();
    playClickSound();
    leaveFor("setup");
  });
}

void GameScreenMc::unsubscribeButtons() {
  for (Button* b : {link_btn1, stepBtn, albumBtn, setupBtn, lovBtn}) b->clearTap();
}

void GameScreenMc::leaveFor(const char* label) {
  greset();
  if (parentObject) parentObject->gotoLabel(label);
}

void GameScreenMc::greset() {
  unsubscribeButtons();
  banner.dispose();
  stage()->removeListener(onDeactivate_);
  stage()->removeListener(onActivate_);
  pauseControl();
}

void GameScreenMc::addmm() {
  Stage* s = stage();
  if (!s) return;
  // The reward may come after the player has left: it holds on to nothing that may go away.
  std::weak_ptr<Clip*> self = weak();
  s->setTimer(nullptr, kTweetRewardMs, false, [s, self] {
    GameScreenMc* screen = alive<GameScreenMc>(self);
    if (!screen)
      if (auto* root = dynamic_cast<AppRootMc*>(s->root()))
        screen = dynamic_cast<GameScreenMc*>(root->screen());
    SaveRecord& r = s->record();
    if (screen && screen->running_) {
      // A running screen writes its own count back at every pause: raise that one.
      screen->heart = addCapped(screen->heart, kTweetHearts);
      r.setInt("heart", screen->heart);
      r.flush();
      screen->cp = 1;
    } else {
      r.setInt("heart", addCapped(r.getInt("heart"), kTweetHearts));
      r.flush();
    }
  });
}

void GameScreenMc::playSe() { se::play(*stage(), se::jinSE); }

void GameScreenMc::playClickSound() { se::play(*stage(), se::ClickSE); }

void GameScreenMc::displayListDepthOrder() {
  SaveRecord& r = stage()->record();
  bsc = r.getReal("bsc");
  bar2->scaleX = bsc;

  if (kare != 0 && count == 10) {
    if (int(fruitMcList.size()) < maxFruitCount) fruitSet(1);
    count = 0;
  }

  expm = threshold(lev);
  staminaClock();

  // The love stops at the threshold; what came above it is kept once for the next stage.
  eek = 1.0 / expm;
  if (expp >= expm) {
    flag3 = false;
    if (!flag9) {
      r.setInt("exppp", expp - expm);
      flag9 = true;
    }
    expp = expm;
  } else {
    flag9 = false;
    flag3 = true;
  }
  kk = eek * expp;
  sc = toTenThousandths((bar3->scaleX - kk) / 6);
  bar3->scaleX -= sc;
  if (sc == 0) {
    bar2->scaleX = kk;
    r.setReal("bsc", kk);
    r.flush();
  }

  if (bar2->scaleX >= 1 && lev >= 1 && lev <= 5) {
    AppRootMc* root = parentObject;
    greset();
    r.setInt("expp", r.getInt("exppp"));
    r.setReal("bsc", 0);
    r.flush();
    playSe();
    if (root) {
      if (Clip* music = root->bgmc()) music->gotoAndStop(2);
      root->gotoLabel("k" + std::to_string(lev));
    }
    return;
  }

  emptyFieldCycle();
  writeHud();
  orderByDepth();
}

void GameScreenMc::staminaClock() {
  SaveRecord& r = stage()->record();
  challenge = stamina::held(r.getInt("challenge"));
  chaBtn->gotoAndStop(challenge == 3 ? 4 : challenge == 2 ? 3 : challenge == 1 ? 2 : 1);
  if (challenge >= stamina::kFull) {
    str = "00:00";
    return;
  }
  coldt = r.getInt("coldt");
  std::int64_t ctime = stamina::countdown(secondsBetween(coldt, nowSeconds()));
  // A unit on the second a minute completes; chaflag keeps that second from granting twice.
  if (ctime == tc && chaflag == 0) {
    coldt = stamina::later(coldt, tc);
    challenge += 1;
    r.setInt("coldt", coldt);
    r.setInt("challenge", challenge);
    r.flush();
    chaflag = 1;
  }
  if (ctime != tc) chaflag = 0;
  str = stamina::countdownText(ctime);
}

void GameScreenMc::cuSet() {
  SaveRecord& r = stage()->record();
  coldt = r.getInt("coldt");
  stamina::State after = stamina::catchUp({challenge, coldt}, nowSeconds());
  if (after.coldt != coldt) {
    r.setInt("coldt", after.coldt);
    // The minute that completes this second is granted here; the clock must not grant it again.
    chaflag = 1;
  }
  challenge = after.challenge;
  coldt = after.coldt;
  r.setInt("challenge", challenge);
  r.flush();
}

std::string GameScreenMc::TimeGetTimeString(int ctime) { return stamina::countdownText(ctime); }

void GameScreenMc::emptyFieldCycle() {
  if (!fruitMcList.empty()) {
    cont = true;
    return;
  }
  if (!cont || !flag3) return;
  if (AppRootMc* root = parentObject) {
    if (root->cmc == 0) {
      if (cp >= kPromptAfter) {
        if (fura <= 2)
          reb->gotoAndStop(2);
        else
          tw->gotoAndStop(2);
      } else if (Clip* ad = root->cm1()) {
        ad->gotoAndStop(2);
      }
    } else if (root->cmc >= 5) {
      root->cmc = -1;
    }
    root->cmc += 1;
  }
  cont = false;
}

void GameScreenMc::writeHud() {
  levTextField->setText(std::to_string(lev));
  scoreTextField->setText(std::to_string(expp) + "/" + std::to_string(expm));
  furaText->setText(std::to_string(fura));
  heartText->setText(std::to_string(heart));
}

void GameScreenMc::orderByDepth() {
  // Whoever stands lower on the screen is nearer: box and fruits by y, the room behind them.
  struct Item {
    double y;
    Clip* clip;
  };
  Item items[11];
  int n = 0;
  if (dBox) items[n++] = {dBox->y, dBox};
  for (FruitMc* f : fruitMcList)
    if (n < 11) items[n++] = {f->y, f};
  std::stable_sort(items, items + n, [](const Item& a, const Item& b) { return a.y < b.y; });
  for (int i = 0; i < n; ++i) setChildIndex(items[i].clip, i);
  setChildIndex(bg, 0);
}

std::vector<Clip*> GameScreenMc::fruitClips() const { return {fruitMcList.begin(), fruitMcList.end()}; }

}  // namespace lumi
