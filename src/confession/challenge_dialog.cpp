#include "confession/challenge_dialog.hpp"

#include <algorithm>

#include "app/app_root.hpp"
#include "app/music.hpp"
#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/confession_tables.hpp"
#include "game/game_screen.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "ui/pieces.hpp"
#include "ui/window_frame.hpp"

namespace lumi {

namespace {

constexpr Rect kPanel{60, 180, 520, 640};

Clip* addOpenPart(Clip& dialog, const char* name, Look look) {
  return addPiece(dialog, name, std::move(look), 2, 2);
}

Button* addOpenButton(Clip& dialog, const char* name, const char* image, const char* caption, Color ink,
                      double x) {
  auto* b = static_cast<Button*>(
      dialog.addChild(std::make_unique<Button>(name, Look::picture(image, {-115, -48, 230, 96}))));
  b->caption(caption, 36, ink);
  b->x = x;
  b->y = kPanel.y + kPanel.h - 80;
  b->showOnFrame(2);
  return b;
}

}  // namespace

ChallengeDialogMc::ChallengeDialogMc() : Clip("cha", 2) {
  // The shade of the window frame swallows every tap outside the panel while it is open.
  addWindowFrame(*this, kPanel, "告白チャレンジ", 2);
  const double x = kPanel.x, y = kPanel.y, w = kPanel.w;
  addOpenPart(*this, "letter", Look::picture("confession/letter", {x + w / 2 - 85, y + 88, 170, 150}));
  addOpenPart(
      *this, "note",
      Look::label("チャンスは1分ごとに1回ふえます（最大3回）", {x, y + 244, w, 36}, 22, palette::ink));
  addOpenPart(*this, "zanRow", Look::picture("confession/row", {x + 40, y + 292, w - 80, 96}));
  addOpenPart(*this, "zanLabel", Look::label("のこり", {x + 60, y + 304, 150, 72}, 32, palette::ink));
  addOpenPart(*this, "zan", Look::heading("", {x + 210, y + 296, 120, 88}, 64, palette::deepRose));
  addOpenPart(*this, "zanUnit", Look::label("/ 3 回", {x + 320, y + 304, 130, 72}, 32, palette::ink));
  addOpenPart(*this, "timLabel", Look::label("次の回復まで", {x, y + 398, w, 40}, 26, palette::ink));
  addOpenPart(*this, "timcount", Look::label("", {x, y + 432, w, 60}, 44, palette::deepRose));
  addOpenButton(*this, "end_btn1", "ui/button_rose", "挑戦する", palette::white, x + w / 2 - 125);
  addOpenButton(*this, "can_btn1", "ui/button_cream", "やめる", palette::deepRose, x + w / 2 + 125);
  stop();
}

GameScreenMc* ChallengeDialogMc::screen() const { return dynamic_cast<GameScreenMc*>(parent()); }

void ChallengeDialogMc::onFrame(int frame) {
  stop();
  if (frame == 2) SetUP();
}

void ChallengeDialogMc::SetUP() {
  SaveRecord& r = stage()->record();
  chlev[1] = true;
  for (int n = 2; n <= confession::kLevels; ++n) chlev[n] = r.getBool("chlev" + std::to_string(n));
  kareshi.clear();
  for (int n = 1; n <= confession::kLevels; ++n)
    if (chlev[n]) kareshi.push_back(n);
  removeEnterFrame(update_);
  update_ = addEnterFrame([this] { playListDepthOrder(); });
  // Shown at once, not a frame late; the same copy the per-frame update makes.
  playListDepthOrder();
  childAs<Button>("end_btn1")->onTap([this] { Click_end(); });
  childAs<Button>("can_btn1")->onTap([this] { Click_can(); });
}

void ChallengeDialogMc::playListDepthOrder() {
  GameScreenMc* s = screen();
  if (!s) return;
  challenge = s->challenge;
  child("timcount")->setText(s->str);
  child("zan")->setText(std::to_string(s->challenge));
}

void ChallengeDialogMc::Click_end() {
  if (challenge == 0) {
    buse();
    return;
  }
  Stage& st = *stage();
  GameScreenMc* s = screen();
  AppRootMc* root = AppRootMc::of(*this);
  SaveRecord& r = st.record();
  // The first spend from full stamina starts the regeneration clock.
  if (challenge == 3) {
    r.setInt("coldt", std::int32_t(st.clock().wallMs() / 1000));
    r.flush();
  }
  if (s) {
    s->challenge = challenge - 1;
    s->greset();
  }
  if (!root) return;
  if (Clip* music = root->bgmc()) music->gotoAndStop(2);
  int n = int(kareshi.size());
  int i = std::min(int(st.random().next() * n), n - 1);
  root->gotoLabel("cha" + std::to_string(kareshi[std::size_t(i)]));
}

void ChallengeDialogMc::Click_can() {
  auto* can = childAs<Button>("can_btn1");
  can->playOff();
  se::play(*stage(), se::ClickSE);
  childAs<Button>("end_btn1")->clearTap();
  can->clearTap();
  removeEnterFrame(update_);
  gotoAndStop(1);
}

void ChallengeDialogMc::buse() { se::play(*stage(), se::buSE); }

}  // namespace lumi
